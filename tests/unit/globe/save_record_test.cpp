/*
 * Follows a game's state through SAVEFUN into a stored record and back through LOADFUN, on disk
 * and in memory. A failed save must leave the old record as it was, and a load either takes a
 * valid record or changes no field. A rejected record is moved aside under a numbered name and
 * reported in one logged line, which frees the place for a new game. The fixture opens separate
 * storages on one temporary folder, so a second game sees only what reached the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/temp_folder.h"
#include "packages/Globe/Globe1.h"
#include "platform/services/file_storage.h"
#include "platform/services/memory_storage.h"
#include "tests/unit/globe/globe_test_state.h"
#include "tests/unit/storage/record_printer.h"
#include "tests/unit/support/file_text.h"

namespace {

namespace fs = std::filesystem;
using game::Globe1;
using platform::Record;
using platform::RecordValue;
using Kind = RecordValue::Kind;
using app::TempFolder;
using testing_support::readFile;
using testing_support::writeFile;

// The round-trip test compares this as a sequence, so a saved field that is added, renamed or
// moved needs the same change here. The 41 piece counters and 14 other keys make 55.
const std::vector<std::string> kKeysInOrder = {
    "CompleteArr",
    "ObjectTakeArr",
    "HitProcessArr",
    "array",
    "total",
    "OBJECT10COUNT",
    "OBJECT10HITCOUNT",
    "OBJECT10COUNT_1",
    "OBJECT10COUNT_2",
    "OBJECT21COUNT",
    "OBJECT21HITCOUNT",
    "OBJECT21COUNT_1",
    "OBJECT21COUNT_2",
    "OBJECT23COUNT",
    "OBJECT23HITCOUNT",
    "OBJECT23COUNT_1",
    "OBJECT23COUNT_2",
    "OBJECT23COUNT_3",
    "OBJECT23COUNT_4",
    "OBJECT32COUNT",
    "OBJECT32HITCOUNT",
    "OBJECT32COUNT_1",
    "OBJECT32COUNT_2",
    "OBJECT32COUNT_3",
    "OBJECT32COUNT_4",
    "OBJECT57COUNT",
    "OBJECT57HITCOUNT",
    "OBJECT57COUNT_1",
    "OBJECT57COUNT_2",
    "OBJECT57COUNT_3",
    "OBJECT57COUNT_4",
    "OBJECT57COUNT_5",
    "OBJECT57COUNT_6",
    "OBJECT58COUNT",
    "OBJECT58HITCOUNT",
    "OBJECT58COUNT_1",
    "OBJECT58COUNT_2",
    "OBJECT58COUNT_3",
    "OBJECT94COUNT",
    "OBJECT94HITCOUNT",
    "OBJECT94COUNT_1",
    "OBJECT94COUNT_2",
    "OBJECT97COUNT",
    "OBJECT97HITCOUNT",
    "OBJECT97COUNT_1",
    "OBJECT97COUNT_2",
    "GLOBE_ARR",
    "GLOBELOAD_ARR",
    "ZoomCheckArr",
    "timeCnt",
    "score",
    "TopCount",
    "IdNum",
    "Btn_VisibleArray",
    "LEVEL11_COM",
};

// A 1-based list as stored: "" first, then integers only.
void expectOneBased(const RecordValue& v, std::size_t entries, const std::string& key) {
  // A failed ASSERT leaves only this helper, not the calling test. The kind and the size are
  // asserted first because asArray() and items[0] depend on them.
  ASSERT_TRUE(v.is(Kind::Array)) << key;
  const auto& items = v.asArray();
  ASSERT_EQ(items.size(), entries) << key;
  EXPECT_EQ(items[0], RecordValue::string("")) << key;
  for (std::size_t i = 1; i < items.size(); ++i) EXPECT_TRUE(items[i].is(Kind::Integer)) << key << "[" << i << "]";
}

// With oneBased set, the filler string goes in front, so ints({0, 1, 0}, true) has four entries.
// The expected entry counts in the damage messages include it.
RecordValue ints(std::initializer_list<std::int64_t> values, bool oneBased) {
  RecordValue::Array items;
  if (oneBased) items.push_back(RecordValue::string(""));
  for (auto v : values) items.push_back(RecordValue::integer(v));
  return RecordValue::array(items);
}

class SaveRecord : public ::testing::Test {
 protected:
  TempFolder temp;
  std::vector<std::string> logged;
  // The lambda holds the fixture's this pointer, so it must not be called after the fixture is
  // gone. Games made inside a test body end before that.
  Globe1::Logger logger = [this](const std::string& line) { logged.push_back(line); };

  // Each call makes a new storage object on the same folder and name, so it shares nothing but the
  // files with the ones opened earlier.
  std::unique_ptr<platform::FileStorage> open() {
    return std::make_unique<platform::FileStorage>(temp.path(), std::string(Globe1::RECORD_NAME));
  }
  fs::path recordPath() const { return temp.path() / std::string(Globe1::RECORD_NAME); }
};

TEST_F(SaveRecord, AllFiftyFiveKeysRoundTripWithTheirTypesThroughTheFile) {
  auto storage = open();
  Globe1 saved(*storage, logger);
  globe_test::playSomeGame(saved);
  auto written = saved.SAVEFUN();
  ASSERT_TRUE(written.ok) << written.message;

  // What is on disk, key by key, read with a storage of its own.
  auto stored = open()->read();
  ASSERT_EQ(stored.status, platform::ReadResult::Status::Data) << stored.message;
  const Record& r = stored.record;
  std::vector<std::string> keys;
  for (const auto& e : r.entries()) keys.push_back(e.key);
  // Comparing the vectors checks order as well as presence. A missing, extra or swapped key fails
  // here before the single values are looked at.
  EXPECT_EQ(keys, kKeysInOrder);
  ASSERT_EQ(r.size(), std::size_t(Globe1::RECORD_KEY_COUNT));

  // The sizes include the filler entry: 110 zooms, 112 objects, 226 processes and 12 levels are
  // each stored with one more.
  expectOneBased(*r.find("CompleteArr"), 111, "CompleteArr");
  expectOneBased(*r.find("ObjectTakeArr"), 113, "ObjectTakeArr");
  expectOneBased(*r.find("HitProcessArr"), 227, "HitProcessArr");
  expectOneBased(*r.find("GLOBE_ARR"), 13, "GLOBE_ARR");
  expectOneBased(*r.find("GLOBELOAD_ARR"), 13, "GLOBELOAD_ARR");
  // The inventory is the exception among the lists: it is counted from 0 and has no filler in
  // front.
  EXPECT_EQ(*r.find("array"),
            RecordValue::array({RecordValue::integer(13), RecordValue::integer(21), RecordValue::integer(5)}));
  for (const char* nested : {"ZoomCheckArr", "Btn_VisibleArray"}) {
    // Both levels of these tables are counted from 1, so the outer list and each row start with
    // the filler string. Each row is given its own size because rows differ in length, which
    // leaves only its shape and kinds under test.
    const auto& rows = r.find(nested)->asArray();
    EXPECT_EQ(rows[0], RecordValue::string("")) << nested;
    for (std::size_t i = 1; i < rows.size(); ++i) expectOneBased(rows[i], rows[i].asArray().size(), nested);
  }
  EXPECT_EQ(r.find("ZoomCheckArr")->asArray().size(), 111u);
  // In memory this row is {0, 1, 0, 1, 1}. Its index 0 is stored as the filler string, and only
  // the last four values appear as integers.
  EXPECT_EQ(r.find("Btn_VisibleArray")->asArray()[2], ints({1, 0, 1, 1}, true));
  EXPECT_EQ(*r.find("timeCnt"), RecordValue::real(477.5));
  EXPECT_EQ(*r.find("LEVEL11_COM"), RecordValue::boolean(true));
  for (const char* k : {"total", "score", "TopCount", "IdNum", "OBJECT57COUNT_6", "OBJECT97HITCOUNT"}) {
    EXPECT_TRUE(r.find(k)->is(Kind::Integer)) << k;
  }

  // A new game on the same folder continues exactly where this one was.
  auto again = open();
  Globe1 loaded(*again, logger);
  auto result = loaded.LOADFUN();
  ASSERT_EQ(result.outcome, Globe1::LoadOutcome::Loaded) << result.message;
  EXPECT_EQ(loaded.toRecord(), saved.toRecord());
  EXPECT_EQ(loaded.timeCnt, 477.5);
  EXPECT_EQ(loaded.array, (std::vector<int>{13, 21, 5}));
  // playSomeGame takes the odd-numbered pieces only, so piece 5 is 1 and piece 6 is 0. A load that
  // mixed up neighbouring pieces would show here.
  EXPECT_EQ(loaded.OBJECT57COUNT_5, 1);
  EXPECT_EQ(loaded.OBJECT57COUNT_6, 0);
  // Hit counts are set to the object number plus one, so 95 also tells this counter apart from the
  // piece count of 94.
  EXPECT_EQ(loaded.hitCount(94), 95);
  EXPECT_EQ(loaded.HitProcessArr[226], 1);
  EXPECT_EQ(loaded.Btn_VisibleArray[12], (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_TRUE(loaded.LEVEL11_COM);
  EXPECT_TRUE(logged.empty());
}

TEST_F(SaveRecord, WholeCountdownStaysARealAndAwkwardFractionsStayExact) {
  // 480.0 would turn into an integer if its fraction were dropped in the text. 0.1 has no exact
  // binary form, and the last value is the double just below 480, so writing too few digits would
  // round it up to 480.
  for (double t : {480.0, 0.1, 479.99999999999994}) {
    auto storage = open();
    Globe1 g(*storage);
    g.timeCnt = t;
    ASSERT_TRUE(g.SAVEFUN().ok);
    // The stored value is checked apart from the load, because a load also accepts an integer here
    // and would hide a lost kind.
    EXPECT_EQ(*storage->read().record.find("timeCnt"), RecordValue::real(t));
    Globe1 h(*storage);
    ASSERT_TRUE(h.LOADFUN().loaded());
    EXPECT_EQ(h.timeCnt, t);
  }
}

TEST_F(SaveRecord, NothingStoredLoadsNothing) {
  auto storage = open();
  Globe1 g(*storage, logger);
  // A value other than the default shows whether an empty storage leaves the game alone or resets
  // it.
  g.score = 9;
  auto result = g.LOADFUN();
  EXPECT_EQ(result.outcome, Globe1::LoadOutcome::Empty);
  EXPECT_FALSE(result.loaded());
  EXPECT_EQ(g.score, 9);
  EXPECT_TRUE(logged.empty());
}

TEST_F(SaveRecord, KeysItDoesNotKnowAreIgnored) {
  platform::MemoryStorage storage;
  Globe1 g(storage);
  globe_test::playSomeGame(g);
  Record r = g.toRecord();
  r.set("somethingElse", RecordValue::string("x"));
  ASSERT_TRUE(storage.write(r).ok);
  Globe1 h(storage);
  ASSERT_TRUE(h.LOADFUN().loaded());
  // The extra key is not carried along either: the record made from the loaded game equals the one
  // from before the key was added.
  EXPECT_EQ(h.toRecord(), g.toRecord());
}

TEST_F(SaveRecord, ScorePageResetAndEmptyingLeaveANewGame) {
  auto storage = open();
  Globe1 g(*storage);
  globe_test::playSomeGame(g);
  ASSERT_TRUE(g.SAVEFUN().ok);
  g.RESET_FUN();
  EXPECT_FALSE(g.VORNAK.isEmpty()) << "reset does not touch the record";
  // Starting over takes two steps. The reset clears memory only, and without this call the next
  // load would bring the old game back.
  ASSERT_TRUE(g.VORNAK.clear().ok);
  EXPECT_TRUE(g.VORNAK.isEmpty());
  EXPECT_FALSE(fs::exists(recordPath()));
  EXPECT_EQ(g.LOADFUN().outcome, Globe1::LoadOutcome::Empty);
}

TEST_F(SaveRecord, FailedWriteIsReportedAndKeepsTheOldRecord) {
  platform::MemoryStorage storage;
  Globe1 g(storage);
  g.score = 1;
  ASSERT_TRUE(g.SAVEFUN().ok);
  // The raw text is compared rather than the fields, so even a partly written or reformatted
  // record would be noticed.
  const auto before = storage.rawText();

  storage.setFailWrites(true);
  g.score = 2;
  auto result = g.SAVEFUN();
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(storage.rawText(), before);
  EXPECT_EQ(g.score, 2) << "play goes on from memory";
}

TEST_F(SaveRecord, CountdownThatIsNotANumberIsNotWritten) {
  auto storage = open();
  Globe1 g(*storage);
  ASSERT_TRUE(g.SAVEFUN().ok);
  const std::string before = readFile(recordPath());
  // The first save puts a good record on disk, whose bytes must survive the refused one. The
  // message has to name the key, since a countdown that is not a number cannot be stored.
  g.timeCnt = std::numeric_limits<double>::quiet_NaN();
  auto result = g.SAVEFUN();
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("timeCnt"), std::string::npos) << result.message;
  EXPECT_EQ(readFile(recordPath()), before);
}

TEST_F(SaveRecord, FailureInTheMiddleOfTheFileWriteKeepsTheOldRecordLoadable) {
  auto storage = open();
  Globe1 g(*storage);
  globe_test::playSomeGame(g);
  ASSERT_TRUE(g.SAVEFUN().ok);
  // Taken before the score changes, so a load that returned 99999 would differ from it.
  const Record good = g.toRecord();

  // The injected failure hits the step that writes the temporary file, so the record under its
  // real name must still be the previous one.
  storage->failWriteAtForTesting(platform::FileStorage::WriteStep::WriteTemp);
  g.score = 99999;
  EXPECT_FALSE(g.SAVEFUN().ok);

  // A newly opened storage reads what is on disk, free of anything the failing storage object
  // still holds.
  auto reopened = open();
  Globe1 h(*reopened);
  ASSERT_TRUE(h.LOADFUN().loaded());
  EXPECT_EQ(h.toRecord(), good);
}

// A stored record that is not a valid save: one message naming the place,
// the record moved aside whole, and not a single field loaded.
struct Damage {
  // Becomes the suffix of the test's name, so it must be unique in the list and made of characters
  // GoogleTest accepts there, such as letters and digits.
  const char* name;
  // The record is passed by value, so a case can change its copy freely.
  std::function<std::string(Record)> make;  // from a valid record to stored text
  const char* expected;                     // part of the message
};

std::string encoded(const Record& r) { return platform::encodeRecord(r).text; }

Record without(const Record& r, const std::string& key) {
  Record out;
  for (const auto& e : r.entries()) {
    if (e.key != key) out.set(e.key, e.value);
  }
  return out;
}

// The returned function runs later, when the test does, so key and value are captured by copy.
// Copying the bare pointer is enough only because the callers pass string literals.
std::function<std::string(Record)> replacing(const char* key, RecordValue value) {
  return [key, value](Record r) {
    r.set(key, value);
    return encoded(r);
  };
}

// The key must exist, hold an array and have an entry at this index, since nothing here checks it.
// The entries are copied out, changed and set again as a new array.
std::function<std::string(Record)> changingEntry(const char* key, std::size_t index, RecordValue value) {
  return [key, index, value](Record r) {
    auto items = r.find(key)->asArray();
    items[index] = value;
    r.set(key, RecordValue::array(items));
    return encoded(r);
  };
}

// SaveRecord already derives from Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class DamagedRecord : public SaveRecord, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecord, IsLoggedOnceKeptAsideAndLoadsNothing) {
  // The record on disk comes from a game far from the one in memory.
  platform::MemoryStorage scratch;
  Globe1 other(scratch);
  globe_test::playSomeGame(other);
  const std::string text = GetParam().make(other.toRecord());
  // Written straight to the file, past the storage, because several cases are text that no record
  // could be encoded to.
  writeFile(recordPath(), text);

  auto storage = open();
  Globe1 g(*storage, logger);
  // These two values differ both from the defaults and from the record on disk, so a reset and a
  // partial load would each show up in the comparison with before.
  g.score = 5;
  g.ObjectTakeArr[7] = 1;
  const Record before = g.toRecord();

  auto result = g.LOADFUN();

  EXPECT_EQ(result.outcome, Globe1::LoadOutcome::Damaged);
  EXPECT_FALSE(result.loaded());
  EXPECT_EQ(g.toRecord(), before) << "nothing half-loaded";
  // The logged line and the returned message must be the same text, and it must hold no line
  // break, so one failure stays one line in a log.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], result.message);
  EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("cvsrds20689736"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find(GetParam().expected), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("kept as cvsrds20689736.damaged-1"), std::string::npos) << result.message;

  EXPECT_EQ(readFile(temp.path() / "cvsrds20689736.damaged-1"), text) << "the damaged bytes are kept whole";
  EXPECT_TRUE(storage->isEmpty()) << "the play page offers a new game";
  // The damaged record has left its place, so a second load finds nothing there and adds no line
  // to the log.
  EXPECT_EQ(g.LOADFUN().outcome, Globe1::LoadOutcome::Empty);
  EXPECT_EQ(logged.size(), 1u);
}

// The cases go from text that does not parse, through missing keys and wrong kinds, to values out
// of range. Positions in the messages count from 0, so in {13, 113} the bad item is entry 1. The
// score of 2 to the power 40 is 1099511627776; cut down to 32 bits it would be 0 and pass, so the
// range has to be checked on the full value.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecord,
    ::testing::Values(Damage{"NotParseable", [](Record) { return std::string("this is not a record"); },
                             "line 1, column 1: expected '{'"},
                      Damage{"Truncated",
                             [](Record r) {
                               std::string text = encoded(r);
                               // Half of the text stops well before the closing brace, so the
                               // parser runs out of input instead of meeting a wrong character.
                               return text.substr(0, text.size() / 2);
                             },
                             "cut short"},
                      Damage{"BinaryJunk", [](Record) { return std::string("\x00\xff\x10", 3); }, "found byte 0x00"},
                      Damage{"MissingKey", [](Record r) { return encoded(without(r, "LEVEL11_COM")); },
                             "key \"LEVEL11_COM\" is missing"},
                      Damage{"MissingCounter", [](Record r) { return encoded(without(r, "OBJECT58COUNT_3")); },
                             "key \"OBJECT58COUNT_3\" is missing"},
                      Damage{"EmptyRecord", [](Record) { return std::string("{}"); }, "key \"CompleteArr\" is missing"},
                      Damage{"BooleanAsInteger", replacing("LEVEL11_COM", RecordValue::integer(1)),
                             "key \"LEVEL11_COM\" is an integer, expected a boolean"},
                      Damage{"CountdownAsString", replacing("timeCnt", RecordValue::string("480")),
                             "key \"timeCnt\" is a string, expected a real"},
                      Damage{"NoLevelBeingPlayed",
                             replacing("GLOBE_ARR", ints({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1}, true)),
                             "key \"GLOBE_ARR\" has no level being played"},
                      Damage{"EveryLevelLocked",
                             replacing("GLOBE_ARR", ints({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, true)),
                             "key \"GLOBE_ARR\" has no level being played"},
                      Damage{"NegativeScore", replacing("score", RecordValue::integer(-7)),
                             "key \"score\" is -7, expected 0 to 999999999"},
                      Damage{"ScoreWhoseTickerWouldOverflow", replacing("score", RecordValue::integer(2147483646)),
                             "key \"score\" is 2147483646, expected 0 to 999999999"},
                      Damage{"UnusedKeyOfTheWrongKind", replacing("GLOBELOAD_ARR", RecordValue::integer(0)),
                             "key \"GLOBELOAD_ARR\" is an integer, expected an array"},
                      Damage{"ScoreAsString", replacing("score", RecordValue::string("1234")),
                             "key \"score\" is a string, expected an integer"},
                      Damage{"ArrayAsNull", replacing("HitProcessArr", RecordValue::null()),
                             "key \"HitProcessArr\" is null, expected an array"},
                      Damage{"FlagAsReal", changingEntry("ObjectTakeArr", 5, RecordValue::real(1.0)),
                             "key \"ObjectTakeArr\", entry 5 is a real, expected an integer"},
                      Damage{"IndexZeroNotEmpty", changingEntry("CompleteArr", 0, RecordValue::integer(0)),
                             "key \"CompleteArr\", entry 0 is not \"\""},
                      Damage{"ShortArray",
                             [](Record r) {
                               auto items = r.find("ObjectTakeArr")->asArray();
                               // Dropping the last flag leaves 112 of the 113 entries, and those
                               // that remain are still valid, so only the length can give it away.
                               items.pop_back();
                               r.set("ObjectTakeArr", RecordValue::array(items));
                               return encoded(r);
                             },
                             "key \"ObjectTakeArr\" has 112 entries, expected 113"},
                      Damage{"InventoryItemOutOfRange", replacing("array", ints({13, 113}, false)),
                             "key \"array\", entry 1 is 113, expected 1 to 112"},
                      Damage{"TotalChanged", replacing("total", RecordValue::integer(500)), "key \"total\" is 500"},
                      Damage{"OpenZoomOutOfRange", replacing("TopCount", RecordValue::integer(111)),
                             "key \"TopCount\" is 111, expected 0 to 110"},
                      Damage{"ScoreTooLarge", replacing("score", RecordValue::integer(std::int64_t(1) << 40)),
                             "key \"score\" is 1099511627776"},
                      Damage{"ArrowRowTooShort", changingEntry("Btn_VisibleArray", 3, ints({0, 1, 0}, true)),
                             "key \"Btn_VisibleArray\", entry 3 has 4 entries, expected 5"},
                      Damage{"ZoomRowEntryAsString",
                             changingEntry("ZoomCheckArr", 6,
                                           RecordValue::array({RecordValue::string(""), RecordValue::string("1")})),
                             "key \"ZoomCheckArr\", entry 6, entry 1 is a string, expected an integer"},
                      Damage{"ZoomRowNotAnArray", changingEntry("ZoomCheckArr", 2, RecordValue::integer(0)),
                             "key \"ZoomCheckArr\", entry 2 is an integer, expected an array"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(SaveRecord, SecondDamagedRecordIsKeptUnderTheNextName) {
  writeFile(recordPath(), "{");
  auto storage = open();
  Globe1 g(*storage, logger);
  EXPECT_EQ(g.LOADFUN().outcome, Globe1::LoadOutcome::Damaged);
  // The first load moved its file away, which leaves the name free for a second bad record. That
  // one must get the next number and not replace the first.
  writeFile(recordPath(), "}");
  auto result = g.LOADFUN();
  EXPECT_EQ(result.outcome, Globe1::LoadOutcome::Damaged);
  EXPECT_NE(result.message.find("kept as cvsrds20689736.damaged-2"), std::string::npos) << result.message;
  EXPECT_EQ(readFile(temp.path() / "cvsrds20689736.damaged-1"), "{");
}

TEST_F(SaveRecord, UnreadableRecordIsMovedAsideBeforeTheNewGameSaves) {
  fs::create_directory(recordPath());  // something that cannot be read as a file
  // The file inside shows later that the directory was moved with its contents and not emptied or
  // recreated.
  writeFile(recordPath() / "inside", "someone's game");
  auto storage = open();
  Globe1 g(*storage, logger);
  g.score = 5;
  auto result = g.LOADFUN();
  EXPECT_EQ(result.outcome, Globe1::LoadOutcome::Unreadable);
  EXPECT_EQ(g.score, 5);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], result.message);
  EXPECT_NE(result.message.find("kept as cvsrds20689736.damaged-1"), std::string::npos) << result.message;
  EXPECT_TRUE(storage->isEmpty()) << "the play page offers a new game";

  // The save can succeed only because the load has already freed the name, which a directory was
  // occupying.
  ASSERT_TRUE(g.SAVEFUN().ok);
  EXPECT_EQ(readFile(temp.path() / "cvsrds20689736.damaged-1" / "inside"), "someone's game");
  auto reopened = open();
  Globe1 h(*reopened);
  ASSERT_TRUE(h.LOADFUN().loaded());
  EXPECT_EQ(h.score, 5);
}

// A record that reads as unreadable and, on demand, refuses to be moved aside.
class FlakyStorage final : public platform::Storage {
 public:
  // Holds the real text and the records moved aside, so a test can look at them directly whatever
  // the two switches make the outer storage answer.
  platform::MemoryStorage inner{"flaky"};
  bool unreadable = true;
  bool asideFails = true;

  const std::string& name() const override { return inner.name(); }
  platform::StorageResult write(const Record& r) override { return inner.write(r); }
  // Only reading is made to fail. isEmpty() and write() still go to inner, so a game that tried to
  // write over the record would succeed, and the test would see it.
  platform::ReadResult read() const override {
    if (!unreadable) return inner.read();
    platform::ReadResult r;
    r.status = platform::ReadResult::Status::Unreadable;
    r.message = "cannot read: Input/output error";
    return r;
  }
  bool isEmpty() const override { return inner.isEmpty(); }
  platform::StorageResult clear() override { return inner.clear(); }
  // The failure returns before inner is touched, so the record stays in its place, as with a real
  // move that was refused.
  platform::StorageResult quarantine(const std::string& reason) override {
    if (asideFails) return platform::StorageResult::failure("cannot move it aside: Input/output error");
    return inner.quarantine(reason);
  }
};

TEST_F(SaveRecord, UnreadableRecordThatCannotBeMovedAsideIsNeverWrittenOver) {
  FlakyStorage storage;
  // An empty record is enough here, because its content is never parsed while reads report an
  // error. What matters is that some text exists to be lost.
  ASSERT_TRUE(storage.inner.write(Record{}).ok);
  const auto theirs = storage.inner.rawText();
  Globe1 g(storage, logger);
  EXPECT_EQ(g.LOADFUN().outcome, Globe1::LoadOutcome::Unreadable);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("could not be moved aside"), std::string::npos) << logged[0];

  g.score = 70;
  // The game has to remember from the failed load that a record it could not read is still in
  // place. The save is refused for that reason, although the storage itself would accept the
  // write.
  auto refused = g.SAVEFUN();
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("could not be read"), std::string::npos) << refused.message;
  EXPECT_EQ(storage.inner.rawText(), theirs);

  // Once it can be moved, the next save does so and then writes.
  storage.asideFails = false;
  // The save tries the move again by itself, with no new load in between. The old text must end up
  // among the records moved aside before the new one takes its place.
  ASSERT_TRUE(g.SAVEFUN().ok);
  ASSERT_EQ(storage.inner.quarantined().size(), 1u);
  EXPECT_EQ(storage.inner.quarantined()[0].text, *theirs);
  // From here reads reach inner, which now holds the record with the score of 70.
  storage.unreadable = false;
  Globe1 h(storage);
  ASSERT_TRUE(h.LOADFUN().loaded());
  EXPECT_EQ(h.score, 70);
}

// Differences that lose nothing: a whole countdown written without its fraction, and the two keys
// that no game logic reads. Everything else is as strict as before.
TEST_F(SaveRecord, HarmlessDifferencesStillLoad) {
  platform::MemoryStorage scratch;
  Globe1 other(scratch);
  globe_test::playSomeGame(other);
  const Record good = other.toRecord();
  struct Case {
    const char* what;
    Record stored;
    double timeCnt;
  };
  Record wholeCountdown = good;
  // The played game has 477.5, so 478 shows that the integer itself was taken and not some value
  // left over from elsewhere.
  wholeCountdown.set("timeCnt", RecordValue::integer(478));
  Record both = without(without(good, "ZoomCheckArr"), "GLOBELOAD_ARR");
  both.set("timeCnt", RecordValue::integer(0));
  const Case cases[] = {
      {"countdown as an integer", wholeCountdown, 478},
      {"no ZoomCheckArr", without(good, "ZoomCheckArr"), 477.5},
      {"no GLOBELOAD_ARR", without(good, "GLOBELOAD_ARR"), 477.5},
      {"all three at once", both, 0},
  };
  for (const Case& c : cases) {
    platform::MemoryStorage storage;
    storage.setRawText(encoded(c.stored));
    Globe1 g(storage, logger);
    auto result = g.LOADFUN();
    ASSERT_EQ(result.outcome, Globe1::LoadOutcome::Loaded) << c.what << ": " << result.message;
    EXPECT_EQ(g.timeCnt, c.timeCnt) << c.what;
    EXPECT_EQ(g.score, 1234) << c.what;
    EXPECT_EQ(g.array, other.array) << c.what;
    const bool zoomKept = c.stored.find("ZoomCheckArr") != nullptr;
    // Without the key the table stays as the new game built it, all zeros, while the played game's
    // rows hold ones. The two must therefore be equal exactly when the key was stored.
    EXPECT_EQ(g.ZoomCheckArr == other.ZoomCheckArr, zoomKept) << c.what;
    // A missing list leaves the default of -1 throughout, taken here from a new game. The played
    // game differs from it at entry 4, which is 0.
    EXPECT_EQ(g.GLOBELOAD_ARR, c.stored.find("GLOBELOAD_ARR") ? other.GLOBELOAD_ARR : Globe1(scratch).GLOBELOAD_ARR)
        << c.what;
    EXPECT_TRUE(storage.quarantined().empty()) << c.what;
  }
  EXPECT_TRUE(logged.empty());
}

}  // namespace
