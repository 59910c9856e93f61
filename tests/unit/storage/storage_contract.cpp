/*
 * Drives a storage through its public calls and notes where it breaks a promise. A case opens a
 * storage from the Subject it is given, acts on it, then checks what it reports or reads back.
 * Records are known by a number: written and holdsRecord both build theirs with recordWith, so a
 * case only has to name the same number twice. A failed check is noted in Checks and the case goes
 * on, so one run can report several failures.
 */
#include "tests/unit/storage/storage_contract.h"

#include <limits>

namespace storage_contract {

namespace {

using platform::ReadResult;
using platform::Record;
using platform::RecordValue;
using platform::Storage;

// The cases all open this one name, so each needs a Subject with an unused backing: a record left
// by another case would break those that expect an empty start.
const std::string kName = "cvsrds20689736";

// A record of every kind a save holds: an integer, a real with a fraction, a boolean, the ""
// at index 0 of a one-based array, and an array of arrays.
Record recordWith(std::int64_t n) {
  Record r;
  r.set("score", RecordValue::integer(n));
  r.set("timeCnt", RecordValue::real(477.5));
  // Odd numbers give true and even ones false, so records 7 and 8 differ here as well as in the
  // score. A negative odd number would give false, since -1 % 2 is -1.
  r.set("LEVEL11_COM", RecordValue::boolean(n % 2 == 1));
  r.set("array", RecordValue::array({RecordValue::string(""), RecordValue::integer(1), RecordValue::integer(-1)}));
  r.set("Btn_VisibleArray", RecordValue::array({RecordValue::string(""),
                                                RecordValue::array({RecordValue::string(""), RecordValue::integer(0),
                                                                    RecordValue::integer(1)}),
                                                RecordValue::array({})}));
  return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string said(const std::string& message) { return " (it said \"" + message + "\")"; }

// What reading finds, in words, for a failure message.
std::string found(const ReadResult& read) {
  switch (read.status) {
    case ReadResult::Status::Empty:
      return "nothing";
    case ReadResult::Status::Data:
      return "a record";
    case ReadResult::Status::Damaged:
      return "a damaged record" + said(read.message);
    case ReadResult::Status::Unreadable:
      return "an unreadable record" + said(read.message);
  }
  return "?";
}

// Both checks run whatever the first one finds, so one bad read can give two failures: the wrong
// status, and a record that does not match.
void holdsRecord(Checks& check, const Storage& storage, std::int64_t n, const std::string& when) {
  ReadResult read = storage.read();
  check.that(read.status == ReadResult::Status::Data, when + ": reading finds " + found(read) + ", not a record");
  check.that(read.record == recordWith(n), when + ": reading gives another record than record " + std::to_string(n));
}

void written(Checks& check, Storage& storage, std::int64_t n) {
  platform::StorageResult r = storage.write(recordWith(n));
  check.that(r.ok, "writing record " + std::to_string(n) + " fails" + said(r.message));
}

// The second line is ten characters long, counting the quotes and the colon, so the text ends
// where column 11 would begin: the place the message must give.
const std::string kDamaged = "{\"score\":1,\n\"timeCnt\":";  // cut short after the second key

}  // namespace

// Built on the first call and kept until the program ends, so a caller may hold pointers to the
// cases. Their functions capture nothing, so each works only on the Subject and Checks it is
// handed.
const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"StartsEmptyUnderItsName", false,
       [](Subject& kind, Checks& check) {
         auto s = kind.open(kName);
         check.that(s->name() == kName, "the name is \"" + s->name() + "\", not the one it was opened with");
         check.that(s->isEmpty(), "a new record is not empty");
         check.that(s->read().status == ReadResult::Status::Empty, "reading a new record finds " + found(s->read()));
       }},
      {"WriteThenReadGivesTheRecordBackWithItsKinds", false,
       [](Subject& kind, Checks& check) {
         auto s = kind.open(kName);
         written(check, *s, 7);
         check.that(!s->isEmpty(), "empty after a write");
         holdsRecord(check, *s, 7, "after a write");
       }},
      {"AWriteReplacesTheRecordWhole", false,
       [](Subject& kind, Checks& check) {
         auto s = kind.open(kName);
         written(check, *s, 7);
         written(check, *s, 8);
         holdsRecord(check, *s, 8, "after a second write");
       }},
      {"ClearEmptiesAndIsHarmlessWhenEmpty", false,
       [](Subject& kind, Checks& check) {
         auto s = kind.open(kName);
         written(check, *s, 1);
         platform::StorageResult cleared = s->clear();
         check.that(cleared.ok, "clearing fails" + said(cleared.message));
         check.that(s->isEmpty(), "not empty after clearing");
         check.that(s->read().status == ReadResult::Status::Empty, "reading after clearing finds " + found(s->read()));
         check.that(s->clear().ok, "clearing an empty record fails");
         // Record 2, not 1 again, so that an old record that survived the clearing could not pass
         // for the new one.
         written(check, *s, 2);
         holdsRecord(check, *s, 2, "written after clearing");
       }},
      {"ARecordOpenedAgainHoldsWhatWasWritten", true,
       [](Subject& kind, Checks& check) {
         {
           // The inner block destroys the first storage before the next is opened, so record 5 has
           // to come from what outlives that object.
           auto first = kind.open(kName);
           written(check, *first, 5);
         }
         auto again = kind.open(kName);
         check.that(!again->isEmpty(), "the record opened again is empty");
         holdsRecord(check, *again, 5, "opened again");
         written(check, *again, 6);
         // Opened while the second storage is still alive, so its write must be visible without
         // closing it. The temporary storage lasts until the whole call is done.
         holdsRecord(check, *kind.open(kName), 6, "opened a third time");
       }},
      {"ADamagedRecordIsNotEmptyAndSaysWhere", false,
       [](Subject& kind, Checks& check) {
         auto s = kind.open(kName);
         kind.plant(*s, kDamaged);
         check.that(!s->isEmpty(), "a damaged record counts as empty: someone's game would be lost");
         ReadResult read = s->read();
         check.that(read.status == ReadResult::Status::Damaged, "reading a damaged record finds " + found(read));
         check.that(contains(read.message, "line 2, column 11"),
                    "the message does not give the place, line 2, column 11" + said(read.message));
       }},
      {"ADamagedRecordIsSetAsideUnderNumberedNames", false,
       [](Subject& kind, Checks& check) {
         auto s = kind.open(kName);
         // Setting aside leaves the record empty, so each round plants the damage anew. The first
         // must go to "cvsrds20689736.damaged-1" and the second to "cvsrds20689736.damaged-2"; a
         // storage that used the first name again would fail the second round. On success the
         // result's message carries that name.
         for (int n = 1; n <= 2; ++n) {
           kind.plant(*s, kDamaged);
           platform::StorageResult aside = s->quarantine("cut short");
           const std::string expected = kName + ".damaged-" + std::to_string(n);
           check.that(aside.ok, "setting damaged record " + std::to_string(n) + " aside fails" + said(aside.message));
           check.that(aside.message == expected, "set aside as \"" + aside.message + "\", not as " + expected);
           check.that(s->isEmpty(), "not empty after setting the record aside");
         }
         written(check, *s, 3);
         holdsRecord(check, *s, 3, "written after two were set aside");
       }},
      {"SettingNothingAsideFails", false,
       [](Subject& kind, Checks& check) {
         auto s = kind.open(kName);
         platform::StorageResult aside = s->quarantine("why");
         check.that(!aside.ok, "setting an empty record aside reports success" + said(aside.message));
         check.that(!aside.message.empty(), "the failure gives no reason");
       }},
      {"ARefusedWriteKeepsTheOldRecordAndSaysWhich", false,
       [](Subject& kind, Checks& check) {
         auto s = kind.open(kName);
         written(check, *s, 1);
         // Writes are refused for this one call only and allowed again before the checks, because
         // record 3 has to go through later. Trying record 2 over record 1 lets the read show
         // which of them was kept.
         kind.failWrites(*s, true);
         platform::StorageResult refused = s->write(recordWith(2));
         kind.failWrites(*s, false);
         check.that(!refused.ok, "a write the backing refused reports success");
         check.that(contains(refused.message, kName), "the failure does not name the record" + said(refused.message));
         holdsRecord(check, *s, 1, "after a refused write");
         written(check, *s, 3);
         holdsRecord(check, *s, 3, "written once writes work again");
       }},
      {"ARecordThatCannotBeWrittenIsRefusedAndTheOldOneKept", false,
       [](Subject& kind, Checks& check) {
         auto s = kind.open(kName);
         written(check, *s, 1);
         Record bad;
         // Here the backing is willing and the value itself is the obstacle, so the storage must
         // refuse before it gives up record 1.
         bad.set("timeCnt", RecordValue::real(std::numeric_limits<double>::quiet_NaN()));
         platform::StorageResult r = s->write(bad);
         check.that(!r.ok, "a record with a value that is not a number is written");
         check.that(contains(r.message, "timeCnt"), "the failure does not name the key" + said(r.message));
         holdsRecord(check, *s, 1, "after the refused record");
       }},
  };
  return table;
}

}  // namespace storage_contract
