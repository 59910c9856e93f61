// Good artwork loads into exactly the symbols, shapes, children, keys and sounds it describes.
#include "platform/assets/artwork_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A room in one file, the parts it uses in another.
const char* kRoomFile = R"(# the room and its stage
stage 800 480 fps 24 root Room

symbol Room frames 20
  label 1 a1
  label 20 a3
  label 10 a2          # labels may come in any order
  stop a1 a2 a3        # frames by number or by a label above
  rect * 0 0 800 480 fill #D8C8A8
  round 1-9 10 10 100 50 r 8 fill #FFFFFF stroke #000000 width 2
  ellipse 10-20 5 5 20 30 fill #FF000080
  poly * 0 0 10 0 5 8 stroke #00FF00
  line 2 0 0 10 10 20 0 stroke #0000FF width 3
  text * 10 400 200 30 size 18 color #222222 align centre bold "Say \"hi\""
  place 1-9 Lid as lid at 100 200
  place a2-a3 Lid as lid at 100 200 tween
    key 15 100 150 rot 90 alpha 0.5
    # keys need not be contiguous with comments in between
    key a3 100 150 hidden
  place * parts.Strip as content at 10 20 mask window
  place * Window as window at 10 20 scale 2 1.5 maskonly
  field * TimeTxt 600 10 120 30 size 20 color #FFFFFF align right "480"
  field 5-6 stxt 0 0 50 20
end
)";

const char* kPartsFile = R"(symbol Lid
  rect * 0 0 50 10 fill #884400
end

symbol parts.Strip frames 3
  rect * 0 0 500 60 fill #FFFFFF
end

symbol Window
  rect * 0 0 100 60 fill #000000
end

sound button
  tone 880 40 0.4 square
  tone 0 20
  tone 660 60.5 0.25
end
)";

// Loads the two files anew for each test. SetUp runs before the test's body and its fatal checks
// keep the body from running, so the tests can use the library and room() without asking again
// whether they are there.
struct GoodArtwork : ::testing::Test {
  // The room comes first, ahead of the symbols it places.
  LoadResult r = loadArtworkFiles({{"room.art", kRoomFile}, {"parts.art", kPartsFile}});
  // Dereferences both the library and the found symbol, so it may be called only after SetUp has
  // passed.
  const Symbol& room() { return *r.library->find("Room"); }
  void SetUp() override {
    ASSERT_TRUE(r.library.has_value());
    ASSERT_TRUE(r.errors.empty());
    ASSERT_NE(r.library->find("Room"), nullptr);
  }
};

TEST_F(GoodArtwork, StageAndSymbols) {
  const Library& lib = *r.library;
  EXPECT_EQ(lib.width, 800);
  EXPECT_EQ(lib.height, 480);
  // Differs from the 30 that holds without a stage line, so it must have come from the text.
  EXPECT_EQ(lib.frameRate, 24);
  EXPECT_EQ(lib.root, "Room");
  EXPECT_EQ(lib.symbols().size(), 4u);
  // Its header has no frames word, which means one frame.
  EXPECT_EQ(lib.find("Lid")->frameCount, 1);
  EXPECT_EQ(lib.find("parts.Strip")->frameCount, 3);
  EXPECT_EQ(room().frameCount, 20);
  EXPECT_EQ(room().file, "room.art");
  // Below a comment, the stage line and a blank line: comments and blank lines count.
  EXPECT_EQ(room().line, 4);
  EXPECT_EQ(lib.find("Window")->file, "parts.art");
  EXPECT_EQ(lib.find("Window")->line, 9);
}

// The text gives the labels as a1, a3, a2; they are kept by frame, 1, 10, 20.
TEST_F(GoodArtwork, LabelsAreSortedAndStopsKept) {
  const Symbol& s = room();
  ASSERT_EQ(s.labels.size(), 3u);
  EXPECT_EQ(s.labels[0].name, "a1");
  EXPECT_EQ(s.labels[1].name, "a2");
  EXPECT_EQ(s.labels[1].frame, 10);
  EXPECT_EQ(s.labels[2].frame, 20);
  EXPECT_EQ(s.frameOf("a2"), 10);
  // Frame 15 has no label of its own and takes the last one before it, a2 on frame 10; a3 starts
  // at 20.
  EXPECT_EQ(s.labelAt(15), "a2");
  // The stops were written as labels and are stored as the frames those labels stand on.
  EXPECT_EQ(s.stopFrames, (std::vector<int>{1, 10, 20}));
}

TEST_F(GoodArtwork, ShapesInDeclarationOrder) {
  const auto& items = room().items;
  // Shapes and children share one list in the order of the text: six shapes at 0 to 5, then six
  // children at 6 to 11. The tests below rely on these indexes.
  ASSERT_EQ(items.size(), 12u);
  // A * covers frames 1 to 20 of the room, and a lone number such as the line's 2 is both first
  // and last.
  struct Expect {
    ShapeKind kind;
    int first, last;
  } shapes[] = {{ShapeKind::Rect, 1, 20},    {ShapeKind::RoundRect, 1, 9}, {ShapeKind::Ellipse, 10, 20},
                {ShapeKind::Polygon, 1, 20}, {ShapeKind::Line, 2, 2},      {ShapeKind::Text, 1, 20}};
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_TRUE(items[i].shape) << i;
    EXPECT_EQ(items[i].shape->kind, shapes[i].kind) << i;
    EXPECT_EQ(items[i].first, shapes[i].first) << i;
    EXPECT_EQ(items[i].last, shapes[i].last) << i;
    EXPECT_TRUE(items[i].keys.empty()) << i;
  }
  const Shape& back = *items[0].shape;
  EXPECT_EQ(back.box.w, 800);
  EXPECT_EQ(back.fill, Color::fromRgb(0xD8C8A8));
  EXPECT_FALSE(back.stroke);

  const Shape& round = *items[1].shape;
  EXPECT_EQ(round.radius, 8);
  EXPECT_EQ(round.stroke, Color::fromRgb(0x000000));
  EXPECT_EQ(round.strokeWidth, 2);

  // Eight hex digits carry the alpha in the last two: FF000080 is red at 0x80.
  EXPECT_EQ(items[2].shape->fill, (Color{255, 0, 0, 0x80}));

  const Shape& poly = *items[3].shape;
  ASSERT_EQ(poly.points.size(), 3u);
  EXPECT_EQ(poly.points[2].x, 5);
  EXPECT_EQ(poly.points[2].y, 8);
  EXPECT_FALSE(poly.fill);

  const Shape& line = *items[4].shape;
  // A line may have more than two points; it stays one shape.
  EXPECT_EQ(line.points.size(), 3u);
  EXPECT_EQ(line.strokeWidth, 3);

  const Shape& text = *items[5].shape;
  // The fixture is a raw string, so the backslashes reach the loader, which turns each \" into a
  // plain quote.
  EXPECT_EQ(text.text, "Say \"hi\"");
  EXPECT_EQ(text.fontSize, 18);
  // The word color of a text ends up in the shape's fill.
  EXPECT_EQ(text.fill, Color::fromRgb(0x222222));
  EXPECT_EQ(text.align, Align::Centre);
  EXPECT_TRUE(text.bold);
  EXPECT_EQ(text.box.y, 400);
}

// The spans 1-9 and a2-a3, which is 10-20, touch without sharing a frame. They stay two items with
// their own keys.
TEST_F(GoodArtwork, OneNameMayBeReusedOnFramesThatDoNotMeet) {
  const auto& items = room().items;
  EXPECT_EQ(items[6].name, "lid");
  EXPECT_EQ(items[7].name, "lid");
  EXPECT_EQ(items[6].symbol, "Lid");
  EXPECT_EQ(items[6].last, 9);
  EXPECT_EQ(items[7].first, 10);
  // A place line without key lines still makes one key, on the first frame of its span, which
  // holds the written position.
  ASSERT_EQ(items[6].keys.size(), 1u);
  EXPECT_EQ(items[6].keys[0].frame, 1);
  EXPECT_EQ(items[6].keys[0].t.x, 100);
}

TEST_F(GoodArtwork, KeysCarryOverWhatTheyDoNotSayAndTweenBetweenLabels) {
  const Item& lid = room().items[7];
  // The place line gives the first key, on frame 10; the two key lines give those on 15 and 20.
  ASSERT_EQ(lid.keys.size(), 3u);
  EXPECT_EQ(lid.keys[0].frame, 10);
  EXPECT_TRUE(lid.keys[0].tween);
  EXPECT_EQ(lid.keys[1].frame, 15);
  EXPECT_FALSE(lid.keys[1].tween);
  EXPECT_EQ(lid.keys[1].t.rotation, 90);
  EXPECT_EQ(lid.keys[1].t.alpha, 0.5);
  EXPECT_EQ(lid.keys[2].frame, 20);
  EXPECT_EQ(lid.keys[2].t.rotation, 90);  // carried from the key before
  EXPECT_EQ(lid.keys[2].t.alpha, 0.5);
  EXPECT_FALSE(lid.keys[2].t.visible);
  EXPECT_TRUE(lid.keys[1].t.visible);

  // The lid visibly moves between "a2" (frame 10) and frame 15, then holds.
  Transform mid = lid.transformAt(12);
  // Two of the five frames from 10 to 15 have passed, so y has gone 2/5 of the way from 200 to
  // 150: 200 - 20 = 180. The turn is 2/5 of 90, which is 36.
  EXPECT_DOUBLE_EQ(mid.y, 180);
  EXPECT_DOUBLE_EQ(mid.rotation, 36);
  // The key on 15 has no tween, so its values hold until the key on 20.
  EXPECT_DOUBLE_EQ(lid.transformAt(17).y, 150);
  EXPECT_FALSE(lid.transformAt(20).visible);
}

TEST_F(GoodArtwork, MasksFieldsAndCrossFileSymbols) {
  const auto& items = room().items;
  const Item& content = items[8];
  EXPECT_EQ(content.symbol, "parts.Strip");
  // The mask is declared one line below the child that uses it, so the name cannot be settled
  // while that line is read.
  EXPECT_EQ(content.mask, "window");
  EXPECT_FALSE(content.isMask);

  const Item& window = items[9];
  EXPECT_TRUE(window.isMask);
  // Two numbers after scale are taken as x and y apart.
  EXPECT_EQ(window.keys[0].t.scaleX, 2);
  EXPECT_EQ(window.keys[0].t.scaleY, 1.5);

  const Item& time = items[10];
  ASSERT_TRUE(time.textField);
  // A text field is a child like a placed symbol, and can be named and moved.
  EXPECT_TRUE(time.isChild());
  EXPECT_EQ(time.name, "TimeTxt");
  EXPECT_EQ(time.textField->text, "480");
  EXPECT_EQ(time.textField->width, 120);
  EXPECT_EQ(time.textField->height, 30);
  EXPECT_EQ(time.textField->fontSize, 20);
  EXPECT_EQ(time.textField->color, Color::fromRgb(0xFFFFFF));
  EXPECT_EQ(time.textField->align, Align::Right);
  // Where a field stands is kept in its key, as for other children; the text field itself holds
  // the size and the style.
  EXPECT_EQ(time.transformAt(1).x, 600);
  EXPECT_EQ(time.transformAt(1).y, 10);

  const Item& stxt = items[11];
  ASSERT_TRUE(stxt.textField);
  EXPECT_EQ(stxt.first, 5);
  EXPECT_EQ(stxt.last, 6);
  EXPECT_EQ(stxt.textField->text, "");
  // Without a color word a field is opaque black.
  EXPECT_EQ(stxt.textField->color, (Color{0, 0, 0, 255}));
}

TEST_F(GoodArtwork, SoundsAreToneSequences) {
  const SoundDef* s = r.library->findSound("button");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->tones.size(), 3u);
  EXPECT_EQ(s->tones[0].freq, 880);
  EXPECT_EQ(s->tones[0].ms, 40);
  EXPECT_EQ(s->tones[0].volume, 0.4);
  EXPECT_EQ(s->tones[0].wave, "square");
  EXPECT_EQ(s->tones[1].freq, 0);  // a rest
  // Left out of the text, so this is the volume a tone gets by default; the wave is sine in the
  // same way.
  EXPECT_EQ(s->tones[1].volume, 0.5);
  EXPECT_EQ(s->tones[1].wave, "sine");
  EXPECT_EQ(s->tones[2].ms, 60.5);
  EXPECT_EQ(s->tones[2].wave, "sine");
}

TEST(ArtworkLoader, GradientStopsCurvesAndShadowsAreRead) {
  LoadResult r = loadArtworkText(
      "symbol S\n"
      "  rect * 0 0 10 10 fill linear 0 0 10 0 #000000 #80808080 #FFFFFF 0.8 #FF0000 shadow 2 3 4 #00000040\n"
      "  curve * 0 0 q 50 100 100 0 stroke radial 5 5 20 #FFFFFF 0.2 #000000\n"
      "  path * 0 0 100 0 c 100 50 0 50 0 0 fill #FFFFFF\n"
      "end\n",
      "s.art");
  ASSERT_TRUE(r.library) << r.errors.front();
  const auto& items = r.library->find("S")->items;
  const Shape& rect = *items[0].shape;
  ASSERT_TRUE(rect.fillGradient);
  std::vector<double> places;
  for (auto& st : rect.fillGradient->stops) places.push_back(st.offset);
  // Only the third stop has its place written, 0.8. The first falls to 0, the last to 1, and the
  // second halfway between 0 and 0.8, at 0.4.
  EXPECT_EQ(places, (std::vector<double>{0, 0.4, 0.8, 1})) << "a stop without its place lies between its neighbours";
  // Of the four stops the second has the lowest alpha, 0x80 = 128, and the fill takes that stop's
  // whole colour.
  EXPECT_EQ(rect.fill, (Color{128, 128, 128, 128})) << "the fill says how opaque the gradient is at least";
  ASSERT_TRUE(rect.shadow);
  EXPECT_EQ(rect.shadow->dy, 3);
  EXPECT_EQ(rect.shadow->color.a, 0x40);

  const Shape& curve = *items[1].shape;
  // A curve has no kind of its own: it is cut into points and kept as a line, as a path is kept as
  // a polygon.
  EXPECT_EQ(curve.kind, ShapeKind::Line);
  ASSERT_TRUE(curve.strokeGradient);
  EXPECT_TRUE(curve.strokeGradient->radial);
  EXPECT_EQ(curve.strokeGradient->stops[0].offset, 0.2);
  // Cut into many pieces, every one on the curve: its middle at 50 50, its ends where written.
  ASSERT_GT(curve.points.size(), 10u);
  EXPECT_EQ(curve.points.back().x, 100);
  bool middle = false;
  for (auto& p : curve.points) {
    // With start 0 0, control point 50 100 and end 100 0, x is 100t, so t can be had back from x.
    // The height is then 2t(1 - t) times the control point's 100; at t = 0.5 that is 50.
    double t = p.x / 100, y = 2 * t * (1 - t) * 100;
    EXPECT_NEAR(p.y, y, 1e-9);
    // Compared exactly, so one of the cuts must fall on t = 0.5 itself.
    middle |= p.x == 50 && p.y == 50;
  }
  EXPECT_TRUE(middle);

  const Shape& path = *items[2].shape;
  EXPECT_EQ(path.kind, ShapeKind::Polygon);
  // Both control points are at y 50, but the cubic reaches only 3/4 of that, 37.5 at x 50. So y 30
  // is inside and y 45 is outside.
  EXPECT_TRUE(path.contains({50, 30})) << "inside the bulge of the cubic";
  EXPECT_FALSE(path.contains({50, 45})) << "between the bulge and its control points";
}

TEST(ArtworkLoader, WithoutAStageLineTheDefaultsHold) {
  LoadResult r = loadArtworkText("symbol Icon\n  ellipse * 0 0 10 10 fill #000000\nend\n", "icon.art");
  ASSERT_TRUE(r.library) << (r.errors.empty() ? "" : r.errors[0]);
  EXPECT_EQ(r.library->width, 800);
  EXPECT_EQ(r.library->height, 480);
  EXPECT_EQ(r.library->frameRate, 30);
  EXPECT_EQ(r.library->root, "");  // no main clip named: the game takes its own
}

TEST(ArtworkLoader, WindowsLineEndsAndAByteOrderMarkAreAccepted) {
  LoadResult r = loadArtworkText("\xEF\xBB\xBFsymbol A frames 2\r\n  label 2 a2\r\nend\r\n", "a.art");
  ASSERT_TRUE(r.library) << (r.errors.empty() ? "" : r.errors[0]);
  // Finding a2 shows that the carriage return did not become part of the label's name.
  EXPECT_EQ(r.library->find("A")->frameOf("a2"), 2);
}

TEST(ArtworkLoader, ASymbolIsReusedInManyPlaces) {
  LoadResult r = loadArtworkFiles({{"a.art", "symbol Icon13\n  rect * 0 0 40 40 fill #336699\nend\n"},
                                   {"b.art",
                                    "symbol Panel frames 2\n  place 1 Icon13 as md13 at 10 0\n"
                                    "  place * Icon13 as obj13_0 at 60 0 scale 0.5\nend\n"
                                    "symbol Called\n  place * Icon13\nend\n"}});
  // Icon13 is placed three times from another file, under two names and once without a name.
  ASSERT_TRUE(r.library);
  EXPECT_EQ(r.library->find("Panel")->items.size(), 2u);
  EXPECT_EQ(r.library->find("Called")->items[0].symbol, "Icon13");
  EXPECT_EQ(r.library->find("Called")->items[0].name, "");
}

TEST(ArtworkLoader, TheDocumentedExampleLoads) {
  std::ifstream in(std::string(TR_SOURCE_DIR) + "/docs/artwork-format.md");
  std::stringstream doc;
  doc << in.rdbuf();
  std::string text = doc.str();
  // The search for the fence starts at the heading, so earlier snippets are passed over. If the
  // heading or the page is missing, the result is npos and the next check stops the test.
  size_t start = text.find("```art\n", text.find("## A complete example"));
  ASSERT_NE(start, std::string::npos);
  // The length of the opening fence with its line break.
  start += 7;
  size_t end = text.find("\n```", start);
  ASSERT_NE(end, std::string::npos);
  // The 1 keeps the line break before the closing fence, so the last line is complete.
  LoadResult r = loadArtworkText(text.substr(start, end - start + 1), "artwork-format.md");
  ASSERT_TRUE(r.library) << (r.errors.empty() ? "" : r.errors[0]);
  const Symbol* cabinet = r.library->find("Cabinet");
  ASSERT_NE(cabinet, nullptr);
  EXPECT_EQ(cabinet->frameOf("a4"), 30);
  EXPECT_NE(r.library->findSound("button"), nullptr);
}

// The snippets of figures that the artwork pages offer for copying load as they stand.
TEST(ArtworkLoader, TheDocumentedSnippetsLoadInsideASymbol) {
  int snippets = 0;
  for (const char* page : {"/docs/artwork-format.md", "/docs/art-direction.md"}) {
    std::ifstream in(std::string(TR_SOURCE_DIR) + page);
    std::stringstream doc;
    doc << in.rdbuf();
    std::string text = doc.str();
    // The step searches on from at, which the body has already moved past the fence it found;
    // without that move the same snippet would be found for ever, also after continue.
    for (size_t at = text.find("```art\n"); at != std::string::npos; at = text.find("```art\n", at)) {
      at += 7;
      size_t end = text.find("\n```", at);
      ASSERT_NE(end, std::string::npos) << page;
      std::string body = text.substr(at, end - at + 1);
      if (body.find("symbol ") != std::string::npos) continue;  // a whole file, loaded above
      ++snippets;
      // Snippet has one frame, so a snippet must not use later frames. The kept line break puts
      // end on a line of its own.
      LoadResult r = loadArtworkText("symbol Snippet\n" + body + "end\n", page);
      EXPECT_TRUE(r.library) << page << " snippet at " << at << ": " << (r.errors.empty() ? "" : r.errors[0]);
    }
  }
  // Without this, pages whose fences are no longer found would pass with nothing loaded.
  EXPECT_GT(snippets, 8);
}

}  // namespace
