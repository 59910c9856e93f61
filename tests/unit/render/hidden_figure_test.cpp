// Figures that an opaque upright rectangle drawn later paints over entirely are left out of the
// frame (a close-up's panel over the room), and the picture stays the same to the byte; a cover
// that is partly off the figure, see-through, turned or masked hides nothing.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER
#include <functional>
#include <memory>

#include "platform/assets/artwork_loader.h"
#include "platform/render/draw_tree.h"
#include "platform/render/sdl/software_canvas.h"
#include "tests/unit/render/render_scene.h"

using namespace platform;
using namespace platform::render;

namespace {

const char* kArtwork = R"(
stage 800 480 fps 30 root Main
symbol Fig
  ellipse * 0 0 60 40 fill #D02020 stroke #101010 width 4
end
symbol Sheet
  rect * 0 0 300 200 fill #303030
end
symbol Glass
  rect * 0 0 300 200 fill #303030F0
end
symbol Window
  rect * 0 0 400 300 fill #000000
end
symbol Panel
  place * Sheet as sheet at 0 0
  place * Glass as glass at 0 0
  place * Sheet as masked at 0 0 mask win
  place * Window as win at -20 -20 maskonly
end
symbol Main
  rect * 0 0 800 480 fill #F0EEE8
  place * Fig as fig at 100 100
  place * Panel as panel at 50 50
end
)";

struct Page : render_test::ArtworkStage {
  Page() : ArtworkStage(kArtwork, "hidden_figure.art") {
    // The panel's other covers are shown by the cases that need them.
    panel()->child("glass")->setVisible(false);
    panel()->child("masked")->setVisible(false);
  }
  ClipPtr fig() { return main->child("fig"); }
  ClipPtr panel() { return main->child("panel"); }
};

// Notes which fills reach the painter, and whether as a halo.
struct Recorder final : Painter {
  bool halo = false;
  int figures = 0, figureHalos = 0;
  void shape(const Shape& s, const Matrix&, double) override {
    if (s.fill && s.fill->r == 0xD0 && s.fill->g == 0x20) ++(halo ? figureHalos : figures);
  }
  void text(const TextRun&, const Matrix&, double) override {}
  void lines(const Graphics&, const Matrix&, double) override {}
  void pushMask(const std::vector<MaskPart>&) override {}
  void popMask() override {}
  void beginHalo(const Glow&, double) override { halo = true; }
  void endHalo() override { halo = false; }
};

struct Frame {
  size_t triangles = 0;
  Picture picture;
};
Frame drawn(Page& page) {
  SoftwareCanvas canvas(800, 480);
  EXPECT_TRUE(canvas.ok()) << canvas.error();
  canvas.draw(*page.stage);
  return {canvas.painter().trianglesLastFrame(), canvas.picture()};
}

}  // namespace

TEST(HiddenFigures, OnlyAnOpaqueUprightUnmaskedCoverDrawnLaterHidesAFigure) {
  struct Case {
    const char* what;
    std::function<void(Page&)> change;
    bool hidden;      // the figure itself is left out
    bool haloHidden;  // its glow, when it has one, is left out too
  };
  const Case cases[] = {
      {"well inside the cover", [](Page&) {}, true, true},
      {"with a small glow, all inside", [](Page& p) { p.fig()->glow = Glow{0xFFFF00, 1, 4, 4, 2, 2}; }, true, true},
      {"with a glow reaching past the cover", [](Page& p) { p.fig()->glow = Glow{0xFFFF00, 1, 40, 40, 2, 2}; }, true,
       false},
      {"partly off the cover", [](Page& p) { p.fig()->setX(320); }, false, false},
      // The ellipse's box ends 2 short of the cover's edge; its stroke and soft rim do not.
      {"stroke and rim crossing the edge", [](Page& p) { p.fig()->setX(288); }, false, false},
      {"cover see-through",
       [](Page& p) {
         p.panel()->child("sheet")->setVisible(false);
         p.panel()->child("glass")->setVisible(true);
       },
       false, false},
      {"cover's parent not fully opaque", [](Page& p) { p.panel()->setAlpha(0.99); }, false, false},
      {"cover turned", [](Page& p) { p.panel()->setRotation(1); }, false, false},
      // Masked by a window larger than itself: it would hide the figure, but is not trusted to.
      {"cover masked",
       [](Page& p) {
         p.panel()->child("sheet")->setVisible(false);
         p.panel()->child("masked")->setVisible(true);
       },
       false, false},
      {"cover drawn first", [](Page& p) { p.main->setChildIndex(p.panel().get(), p.main->childIndex(p.fig().get())); },
       false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Page page;
    c.change(page);
    bool glows = page.fig()->glow.has_value();

    Recorder rec;
    drawStage(*page.stage, rec, Matrix{}, true);
    EXPECT_EQ(rec.figures, c.hidden ? 0 : 1);
    if (glows) {
      EXPECT_EQ(rec.figureHalos, c.haloHidden ? 0 : 1);
    }
    Recorder all;
    drawStage(*page.stage, all, Matrix{}, false);
    EXPECT_EQ(all.figures, 1) << "without skipping, every figure is drawn";

    // On the software canvas: a hidden figure costs no triangles and changes no pixel.
    Frame with = drawn(page);
    page.fig()->setVisible(false);
    Frame without = drawn(page);
    if (c.hidden && (!glows || c.haloHidden)) {
      EXPECT_EQ(with.triangles, without.triangles);
    } else {
      EXPECT_GT(with.triangles, without.triangles);
    }
    if (c.hidden && c.haloHidden) {
      EXPECT_TRUE(with.picture.rgba == without.picture.rgba);
    }
  }
}

TEST(HiddenFigures, SkippingChangesNoPixelWhereTheFigureShowsThroughOrAround) {
  // The figures that do show are drawn as before: the stroke past the cover's edge and the see-
  // through cover both leave the figure's colours in the picture.
  Page edge;
  edge.fig()->setX(288);
  Frame e = drawn(edge);
  Color past = e.picture.at(350, 120);  // just right of the cover, where the stroke ends
  EXPECT_NE(past.r, 0xF0) << "the stroke past the cover's edge is missing";

  Page glass;
  glass.panel()->child("sheet")->setVisible(false);
  glass.panel()->child("glass")->setVisible(true);
  Frame g = drawn(glass);
  Color through = g.picture.at(130, 120);
  EXPECT_GT(int(through.r), int(through.g) + 4) << "the figure does not tint the see-through cover";
}

#else
TEST(HiddenFigures, NeedsSdl2) { GTEST_SKIP() << "built without SDL2: no pictures"; }
#endif
