// Pictures of the stage drawn with the software renderer: what is drawn is what the hit test
// hits, texts show, masks, transforms and the exact-fit scale hold, and PNGs read back whole.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/temp_folder.h"
#include "platform/render/picture.h"
#include "platform/render/stage_picture.h"
#include "tests/unit/render/render_scene.h"

using namespace platform;
using namespace platform::render;
using render_test::Scene;

namespace {

uint32_t rgb(Color c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// Blending rounds: a pixel under several soft edges of one colour can be a step or two off.
bool near(uint32_t a, uint32_t b) {
  for (int s = 0; s <= 16; s += 8)
    if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 4) return false;
  return true;
}

// The scene colour this pixel shows, if it shows one.
const std::vector<std::string>* sceneClipsOf(Color c) {
  for (auto& [colour, names] : render_test::sceneColours())
    if (near(rgb(c), colour)) return &names;
  return nullptr;
}

bool among(const std::vector<std::string>& names, const std::string& n) {
  return std::find(names.begin(), names.end(), n) != names.end();
}

// Pixels away from every edge: the 3x3 block around them has one colour.
bool uniformAround(const Picture& p, int x, int y) {
  Color c = p.at(x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!(p.at(x + dx, y + dy) == c)) return false;
  return true;
}

Picture draw(Scene& s, int w = 800, int h = 480) {
  std::string why;
  Picture p = drawStagePicture(*s.stage, &why, w, h);
  EXPECT_EQ(p.width, w) << why;
  // Keep a copy for a person to look at when asked to.
  if (const char* dir = std::getenv("TR_RENDER_TEST_OUT"); dir && p.width > 0) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    writePng(p, std::string(dir) + "/" + name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png", nullptr);
  }
  return p;
}

int countColour(const Picture& p, uint32_t colour, Rect area) {
  int n = 0;
  for (int y = int(area.y); y < int(area.bottom()); ++y)
    for (int x = int(area.x); x < int(area.right()); ++x)
      if (rgb(p.at(x, y)) == colour) ++n;
  return n;
}

TEST(RenderPicture, EveryDrawnPixelIsWhereTheHitTestFindsItsClip) {
  Scene s;
  Picture p = draw(s);
  ASSERT_EQ(p.height, 480);
  std::map<std::string, int> seen;
  int checked = 0;
  for (int y = 1; y < p.height - 1; y += 2) {
    for (int x = 1; x < p.width - 1; x += 2) {
      if (!uniformAround(p, x, y)) continue;
      const std::vector<std::string>* owners = sceneClipsOf(p.at(x, y));
      if (!owners) continue;
      HitResult h = s.stage->hitTest({x + 0.5, y + 0.5});
      ASSERT_NE(h.drawn, nullptr) << "drawn at " << x << "," << y << " but nothing is hit there";
      // A transparent tap area and a text's box lie over the background: taps find them, and
      // the background shows through (around the letters).
      if ((h.drawn->name() == "spot" || h.drawn->name() == "label") && among(*owners, "main")) continue;
      ASSERT_TRUE(among(*owners, h.drawn->name())) << h.drawn->name() << " is hit at " << x << "," << y;
      ++seen[h.drawn->name()];
      ++checked;
    }
  }
  // Every figure shows somewhere (a clip left out would not be caught by the loop above).
  for (auto& [colour, names] : render_test::sceneColours())
    for (auto& name : names) EXPECT_GT(seen[name], 20) << name << " is not drawn";
  EXPECT_GT(checked, 50000);
}

TEST(RenderPicture, HitAreasShowTheirClipsColour) {
  Scene s;
  Picture p = draw(s);
  // The other way round: where the hit test finds a coloured clip well inside, that colour shows.
  std::map<std::string, uint32_t> colourOf;
  for (auto& [c, names] : render_test::sceneColours())
    for (auto& n : names) colourOf[n] = c;
  int checked = 0;
  for (int y = 4; y < 476; y += 3) {
    for (int x = 4; x < 796; x += 3) {
      HitResult h = s.stage->hitTest({x + 0.5, y + 0.5});
      if (!h.drawn || !colourOf.count(h.drawn->name()) || h.drawn->name() == "main") continue;
      // Only points the hit test also finds at the neighbouring pixels (not on an edge).
      bool inside = true;
      for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
        HitResult n = s.stage->hitTest({x + dx + 0.5, y + dy + 0.5});
        inside = inside && n.drawn == h.drawn;
      }
      if (!inside) continue;
      EXPECT_TRUE(near(rgb(p.at(x, y)), colourOf[h.drawn->name()]))
          << h.drawn->name() << " at " << x << "," << y << " shows " << std::hex << rgb(p.at(x, y));
      ++checked;
    }
  }
  EXPECT_GT(checked, 3000);
}

TEST(RenderPicture, ABlankCanvasIsCaught) {
  Scene s;
  Picture p = draw(s);
  std::set<uint32_t> colours;
  for (int y = 0; y < p.height; y += 4)
    for (int x = 0; x < p.width; x += 4) colours.insert(rgb(p.at(x, y)));
  EXPECT_GT(colours.size(), 8u);
  for (int y = 0; y < p.height; y += 7)
    for (int x = 0; x < p.width; x += 7) ASSERT_EQ(p.at(x, y).a, 255) << "the stage is opaque";
}

TEST(RenderPicture, TextsShowInTheirBoxAndFollowTheirField) {
  Scene s;
  Rect labelBox{550, 400, 220, 40}, fieldBox{20, 420, 200, 40};
  auto darkIn = [](const Picture& p, Rect r) {
    int n = 0;
    for (int y = int(r.y); y < int(r.bottom()); ++y)
      for (int x = int(r.x); x < int(r.right()); ++x) {
        Color c = p.at(x, y);
        if (c.r < 90 && c.g < 90 && c.b < 90) ++n;
      }
    return n;
  };
  Picture before = draw(s);
  EXPECT_GT(darkIn(before, labelBox), 150) << "the artwork's text is missing";
  EXPECT_GT(darkIn(before, fieldBox), 100) << "the field's first text is missing";
  // Nothing dark lies outside the texts (the text is not drawn in the wrong place).
  EXPECT_EQ(darkIn(before, {0, 0, 800, 390}), 0);

  s.main->child("score")->setText("Score 12345678");
  Picture longer = draw(s);
  EXPECT_GT(darkIn(longer, fieldBox), darkIn(before, fieldBox) + 40) << "a new text was not drawn";
  s.main->child("score")->setText("");
  EXPECT_EQ(darkIn(draw(s), fieldBox), 0) << "an emptied field still shows text";
}

TEST(RenderPicture, MasksTransformsAlphaAndVisibility) {
  Scene s;
  Picture p = draw(s);
  // The strip (450..850) shows only through its window (500..650).
  EXPECT_EQ(countColour(p, 0x8040C0, {450, 300, 48, 50}), 0);
  EXPECT_GT(countColour(p, 0x8040C0, {502, 302, 146, 46}), 146 * 46 - 10);
  EXPECT_EQ(countColour(p, 0x8040C0, {652, 300, 148, 50}), 0);
  // The turned rectangle covers a point left of its origin, which only the rotation reaches.
  Point inside = s.main->child("turned")->localToGlobal({10, 50});
  ASSERT_LT(inside.x, 240);
  EXPECT_EQ(rgb(p.at(int(inside.x), int(inside.y))), 0xD02020u);

  s.main->child("blue")->setAlpha(0.5);
  s.main->child("red")->setVisible(false);
  Picture q = draw(s);
  Color half = q.at(560, 80);
  EXPECT_NEAR(half.r, (0x20 + 0xF0) / 2, 3);
  EXPECT_NEAR(half.b, (0xD0 + 0xE8) / 2, 3);
  EXPECT_EQ(rgb(q.at(90, 70)), 0xF0EEE8u) << "a hidden clip is drawn";
  EXPECT_EQ(countColour(q, 0xF0EEE8, {680, 20, 60, 60}), 60 * 60) << "a transparent tap area shows";
}

TEST(RenderPicture, GlowAndDrawnLinesShow) {
  Scene s;
  platform::ClipPtr star = s.main->child("star");
  star->glow = Glow{0xFFFF00, 1, 12, 12, 2, 2};
  star->graphics().lineStyle(6, 0x0000FF);
  star->graphics().moveTo(-60, 60);
  star->graphics().lineTo(60, 60);
  Picture p = draw(s);
  // The halo tints the background just outside the star's tip (0,-50 in the star's frame).
  Color above = p.at(120, 300 - 50 - 3);
  EXPECT_GT(int(above.r) + above.g - 2 * int(above.b), 40) << "no yellow halo above the star";
  // The line is drawn 6 wide where the hit test finds it.
  EXPECT_EQ(rgb(p.at(120, 360)), 0x0000FFu);
  HitResult h = s.stage->hitTest({120.5, 360.5});
  ASSERT_NE(h.drawn, nullptr);
  EXPECT_EQ(h.drawn->name(), "star");
  star->graphics().clear();
  EXPECT_NE(rgb(draw(s).at(120, 360)), 0x0000FFu) << "cleared lines still show";
}

TEST(RenderPicture, TheStageFillsThePictureExactlyInBothDirections) {
  Scene s;
  // A quarter-width, double-height output: the stage is stretched, not letterboxed.
  Picture p = draw(s, 200, 960);
  ASSERT_EQ(p.height, 960);
  // The red clip (40..140, 40..100) lands at (10..35, 80..200).
  EXPECT_GT(countColour(p, 0xD02020, {12, 84, 21, 112}), 21 * 112 - 5);
  EXPECT_EQ(countColour(p, 0xD02020, {0, 0, 200, 70}), 0);
  // The background reaches the far corner.
  EXPECT_EQ(rgb(p.at(199, 959)), 0xF0EEE8u);
}

TEST(RenderPicture, PngsReadBackWholeAndBadPathsAreNamed) {
  Scene s;
  Picture p = draw(s);
  app::TempFolder folder("tr-render");
  const std::filesystem::path& dir = folder.path();
  std::string file = (dir / "scene.png").string();
  std::string why;
  ASSERT_TRUE(saveStagePng(*s.stage, file, &why)) << why;
  Picture back;
  ASSERT_TRUE(readPng(file, back, &why)) << why;
  EXPECT_EQ(back.width, 800);
  EXPECT_EQ(back.height, 480);
  EXPECT_TRUE(back.rgba == p.rgba);
  EXPECT_FALSE(std::filesystem::exists(file + ".part"));

  std::string bad = (dir / "no-such-folder" / "x.png").string();
  EXPECT_FALSE(saveStagePng(*s.stage, bad, &why));
  EXPECT_NE(why.find(bad), std::string::npos) << why;
  // A damaged file is refused with its name, not read as a picture.
  {
    std::ofstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(40);
    f.put('\x7f');
  }
  EXPECT_FALSE(readPng(file, back, &why));
  EXPECT_NE(why.find("scene.png"), std::string::npos) << why;
}

}  // namespace

#else
TEST(RenderPicture, NeedsSdl2) { GTEST_SKIP() << "built without SDL2: no pictures (tools/setup.sh installs it)"; }
#endif
