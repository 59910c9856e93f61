// The shape-exact overlap test samples what two clips draw once per stage pixel of their boxes'
// overlap. It finds the same answer as asking each clip whether it draws at every one of those
// pixels, for nested, turned, scaled, hidden, masked and line-drawn content.
#include "platform/display/overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/assets/artwork_loader.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {

const char* kArtwork = R"(
stage 800 480 fps 30 root Main
symbol Ball
  ellipse * 0 0 20 20 fill #D02020
end
symbol Wedge
  poly * 0 0 40 0 0 30 fill #2020D0 stroke #000000 width 2
end
symbol Arm
  place * Wedge as wedge at 10 5
  place * Ball as tip at 40 0
end
symbol Window
  rect * 0 0 30 30 fill #000000
end
symbol Peephole
  place * Ball as ball at 0 0 mask win
  place * Window as win at 5 5 maskonly
end
symbol Main
  place * Arm as a at 100 100
  place * Arm as b at 130 110
  place * Peephole as p at 300 100
end
)";

// What overlapsShapes answers, the slow way: Clip::drawsAt at every pixel centre.
bool byEveryPixel(const Clip& a, const Clip& b) {
  Rect both = a.worldBounds().intersection(b.worldBounds());
  if (both.empty()) return false;
  for (double y = std::floor(both.y) + 0.5; y < both.bottom(); y += 1)
    for (double x = std::floor(both.x) + 0.5; x < both.right(); x += 1)
      if (x >= both.x && y >= both.y && a.drawsAt({x, y}) && b.drawsAt({x, y})) return true;
  return false;
}

}  // namespace

TEST(Overlap, ShapeExactAnswersAsEveryPixelAsked) {
  LoadResult r = loadArtworkText(kArtwork, "overlap.art");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
  Stage stage(*r.library);
  ClipPtr main = stage.showMain();
  ClipPtr a = main->child("a"), b = main->child("b"), p = main->child("p");
  struct Pose {
    const char* what;
    std::function<void()> set;
  };
  const Pose poses[] = {
      {"upright", [] {}},
      {"turned and scaled",
       [&] {
         a->setRotation(33);
         b->setScale(1.4);
         b->childAt(0)->setRotation(-50);
       }},
      {"a part hidden", [&] { b->child("wedge")->setVisible(false); }},
      {"drawn lines",
       [&] {
         a->graphics().lineStyle(3, 0x00FF00);
         a->graphics().moveTo(0, 0);
         a->graphics().lineTo(60, 40);
       }},
  };
  int overlapping = 0, apart = 0;
  for (auto& pose : poses) {
    SCOPED_TRACE(pose.what);
    pose.set();
    for (double dx = -60; dx <= 60; dx += 7)
      for (double dy = -50; dy <= 50; dy += 9) {
        b->setPosition(a->x() + dx, a->y() + dy);
        bool expected = byEveryPixel(*a, *b);
        ASSERT_EQ(overlapsShapes(*a, *b), expected) << "b at " << dx << "," << dy;
        ++(expected ? overlapping : apart);
      }
  }
  // The masked ball meets the arm only where its window lets it show.
  for (double dx = -40; dx <= 40; dx += 3) {
    p->setPosition(a->x() + dx, a->y() + 5);
    bool expected = byEveryPixel(*a, *p);
    ASSERT_EQ(overlapsShapes(*a, *p), expected) << "masked ball at " << dx;
    ++(expected ? overlapping : apart);
  }
  // Both answers came up: the sweep is not all on one side.
  EXPECT_GT(overlapping, 10);
  EXPECT_GT(apart, 10);
}
