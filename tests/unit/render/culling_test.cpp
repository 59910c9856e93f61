// The tree walk hands a painter only figures that can show: nothing reaching only outside the
// stage (the inventory's parked slots), no tap areas, nothing inside a mask that lies off the
// stage; a figure, line or text reaching onto the stage by a pixel, a stroke or a glow still goes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/assets/artwork_loader.h"
#include "platform/render/draw_tree.h"
#include "tests/unit/render/render_scene.h"

using namespace platform;
using namespace platform::render;

namespace {

const char* kArtwork = R"(
stage 800 480 fps 30 root Main
symbol Fig
  rect * 0 0 40 40 fill #D02020
end
symbol Tap
  rect * 0 0 60 60 fill #00000000
end
symbol Outline
  rect * 0 0 60 60 stroke #101010 width 6
end
symbol Label
  text * 0 0 100 20 size 16 color #101010 "Room key"
end
symbol Window
  rect * 0 0 50 50 fill #000000
end
symbol Masked
  place * Fig as fig at 0 0 mask win
  place * Window as win at 0 0 maskonly
end
symbol Main
  place * Fig as fig at 100 100
  place * Tap as tap at 300 100
  place * Outline as outline at 500 100
  place * Label as label at 100 300
  place * Masked as masked at 300 300
  place * Fig as lines at 0 0 hidden
end
)";

struct Page : render_test::ArtworkStage {
  Page() : ArtworkStage(kArtwork, "culling.art") {}
  ClipPtr at(const std::string& name) { return main->child(name); }
};

// Counts what reaches the painter, by kind.
struct Recorder final : Painter {
  std::map<std::string, int> n;
  void shape(const Shape& s, const Matrix&, double) override { ++n[s.fill ? "fill" : "stroke"]; }
  void text(const TextRun&, const Matrix&, double) override { ++n["text"]; }
  void lines(const Graphics&, const Matrix&, double) override { ++n["lines"]; }
  void pushMask(const std::vector<MaskPart>&) override { ++n["mask"]; }
  void popMask() override {}
  void beginHalo(const Glow&, double) override { ++n["halo"]; }
  void endHalo() override {}
};

std::map<std::string, int> handed(Page& page, bool skipHidden) {
  Recorder rec;
  drawStage(*page.stage, rec, Matrix{}, skipHidden);
  return rec.n;
}

}  // namespace

TEST(Culling, OnlyWhatCanShowReachesThePainter) {
  using Counts = std::map<std::string, int>;
  struct Case {
    const char* what;
    std::function<void(Page&)> change;
    Counts expected;
  };
  // As loaded: the red figure, the masked one, the outline and the label; the tap area never.
  const Counts all{{"fill", 2}, {"stroke", 1}, {"text", 1}, {"mask", 1}};
  const Case cases[] = {
      {"as loaded", [](Page&) {}, all},
      {"a figure parked far off",
       [](Page& p) { p.at("fig")->setPosition(-500, -100); },
       {{"fill", 1}, {"stroke", 1}, {"text", 1}, {"mask", 1}}},
      {"a figure below the stage",
       [](Page& p) { p.at("fig")->setY(3132); },
       {{"fill", 1}, {"stroke", 1}, {"text", 1}, {"mask", 1}}},
      {"a figure one pixel onto the stage", [](Page& p) { p.at("fig")->setX(-39); }, all},
      {"a figure off the stage whose glow reaches onto it",
       [](Page& p) {
         p.at("fig")->setX(-45);
         p.at("fig")->glow = Glow{0xFFFF00, 1, 12, 12, 2, 2};
       },
       {{"fill", 2}, {"stroke", 1}, {"text", 1}, {"mask", 1}, {"halo", 1}}},
      {"an outline whose stroke alone reaches onto the stage", [](Page& p) { p.at("outline")->setX(-62); }, all},
      {"a tap area in plain view, with a glow",
       [](Page& p) { p.at("tap")->glow = Glow{}; },
       {{"fill", 2}, {"stroke", 1}, {"text", 1}, {"mask", 1}, {"halo", 1}}},
      {"a text box just off the stage, whose words may overflow it", [](Page& p) { p.at("label")->setX(-110); }, all},
      {"a text far off", [](Page& p) { p.at("label")->setY(3132); }, {{"fill", 2}, {"stroke", 1}, {"mask", 1}}},
      {"a masked clip whose mask lies off the stage",
       [](Page& p) { p.at("masked")->setX(900); },
       {{"fill", 1}, {"stroke", 1}, {"text", 1}}},
      {"drawn lines on the stage and off it",
       [](Page& p) {
         ClipPtr l = p.at("lines");
         l->setVisible(true);
         l->setX(-1000);  // its square and its lines all lie off the stage
         l->graphics().lineStyle(4, 0x00FF00);
         l->graphics().moveTo(-10, 0);
         l->graphics().lineTo(-900, 0);
       },
       all},
      {"drawn lines reaching onto the stage",
       [](Page& p) {
         ClipPtr l = p.at("lines");
         l->setVisible(true);
         l->setX(-1000);
         l->graphics().lineStyle(4, 0x00FF00);
         l->graphics().moveTo(900, 50);
         l->graphics().lineTo(1100, 50);
       },
       {{"fill", 2}, {"stroke", 1}, {"text", 1}, {"mask", 1}, {"lines", 1}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Page page;
    c.change(page);
    // The same with or without leaving out what a cover hides: there is no cover here.
    EXPECT_EQ(handed(page, false), c.expected);
    EXPECT_EQ(handed(page, true), c.expected);
  }
}

TEST(Culling, TheStageIsWhatTheViewShows) {
  // A view scaled to a phone's canvas: the stage's right edge is at 1600 output pixels, so a
  // figure at stage x 790 is seen and one at 810 is not.
  Page page;
  Matrix view = exactFit(800, 480, 1600, 960);
  for (double x : {790.0, 810.0}) {
    page.at("fig")->setX(x);
    Recorder rec;
    drawStage(*page.stage, rec, view);
    EXPECT_EQ(rec.n["fill"], x < 800 ? 2 : 1) << "figure at " << x;
  }
}
