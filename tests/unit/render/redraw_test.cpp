// Drawing only what changed: after each kind of change the software canvas, redrawn in the
// rectangles of what changed alone, holds the very pixels of a whole drawing of the stage, and
// those rectangles are only part of the picture (nothing changed: none at all).
#include <gtest/gtest.h>

#if TR_HAVE_RENDER
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/draw_tree.h"
#include "platform/render/sdl/kept_target.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/render/stage_picture.h"
#include "tests/unit/render/render_scene.h"

using namespace platform;
using namespace platform::render;

namespace {

const char* kArtwork = R"(
stage 800 480 fps 30 root Main
symbol Fig
  ellipse * 0 0 60 40 fill #D02020 stroke #101010 width 4
end
symbol Box
  rect * 0 0 80 50 fill #2040D0
end
symbol Blink frames 2
  stop 1 2
  rect 1 0 0 40 40 fill #E0A000
  poly 2 0 0 50 0 25 45 fill #20A040
end
symbol Strip
  rect * 0 0 300 40 fill #8040C0
end
symbol Window
  rect * 0 0 120 40 fill #000000
end
symbol Panel
  rect * 0 0 200 100 fill #303030
end
symbol Group
  rect * 0 0 60 60 fill #40A0A0
  place * Box as inner at 70 0
end
symbol Masked
  place * Group as part at 0 0 mask hole
  place * Window as hole at 0 0 maskonly
end
symbol Main
  rect * 0 0 800 480 fill #F0EEE8
  place * Fig as fig at 100 100
  place * Box as box at 130 110
  place * Blink as blink at 400 100
  place * Strip as strip at 400 300 mask win
  place * Window as win at 450 300 maskonly
  field * score 600 20 120 30 size 20 color #000000 align right "Score 0"
  place * Fig as far at 300 380
  place * Panel as panel at 40 250
  place * Fig as top at 80 280
  place * Group as group at 560 120
  place * Masked as masked at 250 200
end
)";

struct Page : render_test::ArtworkStage {
  Page() : ArtworkStage(kArtwork, "redraw.art") {}
  ClipPtr at(const std::string& name) { return main->child(name); }
};

// The first pixel where two pictures differ, as "x,y"; empty when they are the same.
std::string firstDifference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return "sizes differ";
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!(a.at(x, y) == b.at(x, y))) return std::to_string(x) + "," + std::to_string(y);
  return "";
}

// A window's renderer as the desktop has it without a graphics device: SDL's software renderer,
// here on a surface in memory, with the kept picture copied onto it as a window's back buffer.
struct RendererOutput {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<SdlPainter> painter;
  std::unique_ptr<KeptTarget> target;
  RendererOutput(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {
    if (!renderer) return;
    painter = std::make_unique<SdlPainter>(renderer);
    target = std::make_unique<KeptTarget>(renderer, *painter);
  }
  ~RendererOutput() {
    target.reset();
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // Draws what changed and shows the kept picture, a back buffer scribbled over first (what a
  // window holds after a present is undefined).
  std::vector<Rect> frame(Stage& stage) {
    std::vector<Rect> area = target->draw(stage, surface->w, surface->h);
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    SDL_RenderClear(renderer);
    target->show();
    SDL_RenderFlush(renderer);
    return area;
  }
  Picture picture() const {
    Picture p;
    p.width = surface->w;
    p.height = surface->h;
    p.rgba.resize(size_t(p.width) * size_t(p.height) * 4);
    for (int y = 0; y < p.height; ++y)
      std::memcpy(&p.rgba[size_t(y) * size_t(p.width) * 4], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                  size_t(p.width) * 4);
    return p;
  }
};

double areaOf(const std::vector<Rect>& rects) {
  double n = 0;
  for (auto& r : rects) n += r.w * r.h;
  return n;
}

struct Change {
  const char* what;
  std::function<void(Page&)> change;
};
// Every kind of change the stage lists, each on its own page.
const std::vector<Change>& changes() {
  static const std::vector<Change> cases = {
      {"a clip moved", [](Page& p) { p.at("fig")->setPosition(160, 140); }},
      {"a clip moved twice", [](Page& p) { p.at("fig")->setX(20), p.at("fig")->setX(60); }},
      {"a clip hidden", [](Page& p) { p.at("box")->setVisible(false); }},
      {"a clip faded", [](Page& p) { p.at("box")->setAlpha(0.4); }},
      {"a clip turned and scaled", [](Page& p) { p.at("box")->setRotation(25), p.at("box")->setScale(1.3); }},
      {"a text changed", [](Page& p) { p.at("score")->setText("Score 12"); }},
      {"a text grown past its box", [](Page& p) { p.at("score")->setText("Score 123456789012345678901234"); }},
      {"a frame that draws otherwise", [](Page& p) { p.at("blink")->gotoAndStop(2); }},
      {"a child removed", [](Page& p) { p.main->removeChild(p.at("fig").get()); }},
      {"a child added",
       [](Page& p) {
         ClipPtr c = p.stage->create("Box", "added");
         c->setPosition(250, 200);
         p.main->addChild(c);
       }},
      {"a child restacked", [](Page& p) { p.main->setChildIndex(p.at("fig").get(), p.main->numChildren() - 1); }},
      {"a glow set", [](Page& p) { p.at("box")->glow = Glow{0x99FF00, 1, 8, 8, 2, 2}; }},
      {"a mask moved", [](Page& p) { p.at("win")->setX(520); }},
      {"lines drawn",
       [](Page& p) {
         auto& g = p.at("blink")->graphics();
         g.lineStyle(3, 0x101010);
         g.moveTo(0, 0);
         g.lineTo(60, 30);
       }},
      // Figures below an opaque panel are left out; those drawn after it, over it, are not.
      {"a figure over an opaque panel moved", [](Page& p) { p.at("top")->setX(90); }},
      {"two clips apart", [](Page& p) { p.at("fig")->setX(90), p.at("far")->setX(310); }},
  };
  return cases;
}

}  // namespace

TEST(Redraw, OnlyTheChangedRectanglesAndThePixelsOfAWholeDrawing) {
  // A scale that puts the stage's edges between pixels, as a phone's screen does.
  const int w = 700, h = 420;
  for (auto& c : changes()) {
    SCOPED_TRACE(c.what);
    Page page;
    SoftwareCanvas canvas(w, h);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    Redraw last;
    std::vector<Rect> first = canvas.drawChanges(*page.stage, last);
    ASSERT_EQ(areaOf(first), double(w) * h) << "a first drawing is whole";
    EXPECT_TRUE(canvas.drawChanges(*page.stage, last).empty()) << "nothing changed, nothing drawn";

    page.stage->handleEvent([&] { c.change(page); });
    std::vector<Rect> area = canvas.drawChanges(*page.stage, last);
    EXPECT_GT(areaOf(area), 0);
    EXPECT_LT(areaOf(area), 0.5 * w * h) << "only part of the picture is drawn again";
    std::string why;
    Picture whole = drawStagePicture(*page.stage, &why, w, h);
    EXPECT_EQ(firstDifference(canvas.picture(), whole), "") << "the partial drawing differs there";
  }
}

// What the last drawings found of each subtree is kept and only the changed ones are walked
// again: changes one drawing after another, above, below and beside each other, while a part
// is hidden, faded out or masked off the output, must still give the pixels of a whole drawing.
TEST(Redraw, ChangeAfterChangeKeepsThePixelsOfAWholeDrawing) {
  struct Step {
    const char* what;
    std::function<void(Page&)> change;
  };
  auto inner = [](Page& p) { return p.at("group")->child("inner"); };
  auto part = [](Page& p) { return p.at("masked")->child("part"); };
  const Step steps[] = {
      {"a child moved", [&](Page& p) { inner(p)->setX(100); }},
      {"its parent moved", [](Page& p) { p.at("group")->setPosition(600, 60); }},
      {"the child moved again", [&](Page& p) { inner(p)->setY(40); }},
      {"a sibling moved", [](Page& p) { p.at("fig")->setX(140); }},
      {"the parent hidden", [](Page& p) { p.at("group")->setVisible(false); }},
      {"the hidden child moved", [&](Page& p) { inner(p)->setX(-40); }},
      {"the parent moved while hidden", [](Page& p) { p.at("group")->setX(500); }},
      {"the parent shown", [](Page& p) { p.at("group")->setVisible(true); }},
      {"the parent faded out", [](Page& p) { p.at("group")->setAlpha(0); }},
      {"the child moved while faded out", [&](Page& p) { inner(p)->setY(-30); }},
      {"the parent faded in", [](Page& p) { p.at("group")->setAlpha(1); }},
      {"a mask moved off the output", [](Page& p) { p.at("masked")->child("hole")->setX(5000); }},
      {"the masked clip's parent moved far", [](Page& p) { p.at("masked")->setPosition(560, 330); }},
      {"the mask back", [](Page& p) { p.at("masked")->child("hole")->setX(20); }},
      {"the masked clip's child moved", [&](Page& p) { part(p)->child("inner")->setX(-50); }},
      {"a clip taken out", [](Page& p) { p.main->removeChild(p.at("group").get()); }},
      {"a new clip where it was",
       [](Page& p) {
         ClipPtr c = p.stage->create("Group", "again");
         c->setPosition(500, 60);
         p.main->addChild(c);
       }},
      {"a clip put under another parent",
       [](Page& p) {
         ClipPtr c = p.at("box");
         p.at("again")->addChild(c);
         c->setPosition(-100, 150);
       }},
      {"a glow on the new parent", [](Page& p) { p.at("again")->glow = Glow{0x99FF00, 1, 8, 8, 2, 2}; }},
      {"a child restacked below", [](Page& p) { p.main->setChildIndex(p.at("again").get(), 1); }},
      // Clips come and go by hundreds: what was kept of the gone ones is let go at the next
      // drawing, which must still clear where they were.
      {"many clips added",
       [](Page& p) {
         for (int i = 0; i < 400; ++i) {
           ClipPtr c = p.stage->create("Box", "many" + std::to_string(i));
           c->setPosition(20 + (i % 20) * 30, 20 + (i / 20) * 20);
           c->setScale(0.3);
           p.main->addChild(c);
         }
       }},
      {"and all taken out again",
       [](Page& p) {
         for (int i = 0; i < 400; ++i) p.main->removeChild(p.at("many" + std::to_string(i)).get());
       }},
      {"a clip moved after them", [](Page& p) { p.at("fig")->setX(40); }},
  };
  const int w = 700, h = 420;
  Page page;
  SoftwareCanvas canvas(w, h);
  ASSERT_TRUE(canvas.ok()) << canvas.error();
  Redraw last;
  canvas.drawChanges(*page.stage, last);
  for (auto& step : steps) {
    SCOPED_TRACE(step.what);
    page.stage->handleEvent([&] { step.change(page); });
    canvas.drawChanges(*page.stage, last);
    std::string why;
    Picture whole = drawStagePicture(*page.stage, &why, w, h);
    ASSERT_EQ(firstDifference(canvas.picture(), whole), "") << "the partial drawing differs there";
  }
}

TEST(Redraw, ChangesNobodyCanSeeDrawNothingAndANewOutputIsDrawnWhole) {
  Page page;
  SoftwareCanvas canvas(800, 480);
  ASSERT_TRUE(canvas.ok()) << canvas.error();
  Redraw last;
  canvas.drawChanges(*page.stage, last);
  // Off the stage, or inside a hidden clip.
  page.stage->handleEvent([&] {
    page.at("far")->setPosition(2000, 2000);
    page.at("box")->setVisible(false);
  });
  canvas.drawChanges(*page.stage, last);
  page.stage->handleEvent([&] {
    page.at("far")->setX(2100);
    page.at("box")->setX(10);
  });
  EXPECT_TRUE(canvas.drawChanges(*page.stage, last).empty());

  last.wholeNext();
  EXPECT_EQ(areaOf(canvas.drawChanges(*page.stage, last)), 800.0 * 480);
}

// The window's kept picture: drawn again only in the changed rectangles, through the renderer,
// it shows what the same renderer draws of the stage whole; a lost picture is drawn whole.
TEST(Redraw, TheWindowsKeptPictureRedrawnInPartsIsTheWholeDrawing) {
  const int w = 700, h = 420;
  for (auto& c : changes()) {
    SCOPED_TRACE(c.what);
    Page page;
    RendererOutput window(w, h);
    ASSERT_TRUE(window.target && window.target->supported()) << SDL_GetError();
    ASSERT_EQ(areaOf(window.frame(*page.stage)), double(w) * h) << "a first drawing is whole";
    EXPECT_TRUE(window.frame(*page.stage).empty()) << "nothing changed, nothing drawn";
    Picture unchanged = window.picture();

    page.stage->handleEvent([&] { c.change(page); });
    std::vector<Rect> area = window.frame(*page.stage);
    EXPECT_GT(areaOf(area), 0);
    EXPECT_LT(areaOf(area), 0.5 * w * h) << "only part of the picture is drawn again";
    RendererOutput whole(w, h);
    ASSERT_TRUE(whole.target) << SDL_GetError();
    whole.frame(*page.stage);
    EXPECT_EQ(firstDifference(window.picture(), whole.picture()), "") << "the partial drawing differs there";
    EXPECT_NE(firstDifference(window.picture(), unchanged), "") << "the change is not shown";

    window.target->lost();
    EXPECT_EQ(areaOf(window.frame(*page.stage)), double(w) * h);
    window.target->remake();
    EXPECT_EQ(areaOf(window.frame(*page.stage)), double(w) * h);
    EXPECT_EQ(firstDifference(window.picture(), whole.picture()), "");
  }
}

#endif
