// Globe1's save record: the 55 keys written by SAVEFUN and read by LOADFUN.

#include <algorithm>
#include <climits>

#include "packages/Globe/Globe1.h"
#include "packages/Globe/PiecedFields.h"
#include "packages/Globe/RecordReader.h"

namespace game {

using platform::Record;
using platform::RecordValue;

namespace {

RecordValue integerList(const std::vector<int>& v) {
  RecordValue::Array items;
  items.reserve(v.size());
  for (int x : v) items.push_back(RecordValue::integer(x));
  return RecordValue::array(std::move(items));
}

// Entry 0 of a 1-based list is stored as "" whatever memory holds there.
RecordValue oneBasedList(const std::vector<int>& v) {
  RecordValue::Array items;
  items.reserve(v.size() + 1);
  items.push_back(RecordValue::string(""));
  for (std::size_t i = 1; i < v.size(); ++i) items.push_back(RecordValue::integer(v[i]));
  return RecordValue::array(std::move(items));
}

RecordValue oneBasedRows(const std::vector<std::vector<int>>& rows) {
  RecordValue::Array items;
  items.reserve(rows.size() + 1);
  items.push_back(RecordValue::string(""));
  for (std::size_t r = 1; r < rows.size(); ++r) items.push_back(oneBasedList(rows[r]));
  return RecordValue::array(std::move(items));
}

}  // namespace

Record Globe1::toRecord() const {
  Record r;
  r.set("CompleteArr", oneBasedList(CompleteArr));
  r.set("ObjectTakeArr", oneBasedList(ObjectTakeArr));
  r.set("HitProcessArr", oneBasedList(HitProcessArr));
  r.set("array", integerList(array));
  r.set("total", RecordValue::integer(total));
  for (const PiecedFields& p : kPiecedFields) {
    r.set(countKey(p), RecordValue::integer(this->*p.count));
    r.set(hitKey(p), RecordValue::integer(this->*p.hit));
    for (int s = 1; s <= p.pieces; ++s) {
      r.set(pieceKey(p, s), RecordValue::integer(this->*p.flags[static_cast<std::size_t>(s - 1)]));
    }
  }
  r.set("GLOBE_ARR", oneBasedList(GLOBE_ARR));
  r.set("GLOBELOAD_ARR", oneBasedList(GLOBELOAD_ARR));
  r.set("ZoomCheckArr", oneBasedRows(ZoomCheckArr));
  r.set("timeCnt", RecordValue::real(timeCnt));
  r.set("score", RecordValue::integer(score));
  r.set("TopCount", RecordValue::integer(TopCount));
  r.set("IdNum", RecordValue::integer(IdNum));
  r.set("Btn_VisibleArray", oneBasedRows(Btn_VisibleArray));
  r.set("LEVEL11_COM", RecordValue::boolean(LEVEL11_COM));
  return r;
}

// Fills this (fresh) state from the record. Besides kinds and lengths it
// checks the values that other code uses as indices or loop bounds, so that
// a damaged record cannot send them out of range later.
bool Globe1::readRecord(const Record& record, std::string& error) {
  RecordReader in(record);
  in.oneBased("CompleteArr", CompleteArr, ZOOM_COUNT);
  in.oneBased("ObjectTakeArr", ObjectTakeArr, OBJECT_COUNT);
  in.oneBased("HitProcessArr", HitProcessArr, PROCESS_COUNT);
  in.integers("array", array, 1, OBJECT_COUNT);
  in.integer("total", total, OBJECT_COUNT, OBJECT_COUNT);
  for (const PiecedFields& p : kPiecedFields) {
    in.integer(countKey(p), this->*p.count);
    in.integer(hitKey(p), this->*p.hit);
    for (int s = 1; s <= p.pieces; ++s) in.integer(pieceKey(p, s), this->*p.flags[static_cast<std::size_t>(s - 1)]);
  }
  if (in.oneBased("GLOBE_ARR", GLOBE_ARR, LEVEL_COUNT) &&
      std::find(GLOBE_ARR.begin() + 1, GLOBE_ARR.end(), 0) == GLOBE_ARR.end()) {
    // With no level at 0 the level runner finds nothing to play: the game page would stay dead.
    in.fail("key \"GLOBE_ARR\" has no level being played (no 0 among levels 1 to 12)");
  }
  // Nothing reads these two, and a fresh state's defaults are as good as what was stored.
  if (in.has("GLOBELOAD_ARR")) in.oneBased("GLOBELOAD_ARR", GLOBELOAD_ARR, LEVEL_COUNT);
  if (in.has("ZoomCheckArr")) in.oneBasedRows("ZoomCheckArr", ZoomCheckArr, ZOOM_COUNT, -1);
  in.real("timeCnt", timeCnt);
  in.integer("score", score, 0, SCORE_MAX);
  in.integer("TopCount", TopCount, 0, ZOOM_COUNT);
  in.integer("IdNum", IdNum, 0, INT_MAX);
  in.oneBasedRows("Btn_VisibleArray", Btn_VisibleArray, LEVEL_COUNT, 4);
  in.boolean("LEVEL11_COM", LEVEL11_COM);
  if (!in.ok()) error = in.error();
  return in.ok();
}

void Globe1::adoptSavedFields(Globe1&& loaded) {
  CompleteArr = std::move(loaded.CompleteArr);
  ObjectTakeArr = std::move(loaded.ObjectTakeArr);
  HitProcessArr = std::move(loaded.HitProcessArr);
  array = std::move(loaded.array);
  total = loaded.total;
  for (const PiecedFields& p : kPiecedFields) {
    this->*p.count = loaded.*p.count;
    this->*p.hit = loaded.*p.hit;
    for (int s = 0; s < p.pieces; ++s)
      this->*p.flags[static_cast<std::size_t>(s)] = loaded.*p.flags[static_cast<std::size_t>(s)];
  }
  GLOBE_ARR = std::move(loaded.GLOBE_ARR);
  GLOBELOAD_ARR = std::move(loaded.GLOBELOAD_ARR);
  ZoomCheckArr = std::move(loaded.ZoomCheckArr);
  timeCnt = loaded.timeCnt;
  score = loaded.score;
  TopCount = loaded.TopCount;
  IdNum = loaded.IdNum;
  Btn_VisibleArray = std::move(loaded.Btn_VisibleArray);
  LEVEL11_COM = loaded.LEVEL11_COM;
}

platform::StorageResult Globe1::SAVEFUN() {
  if (!unreadAside_.empty()) {
    // A record that could not be read is someone's game: it goes aside before anything replaces it.
    platform::StorageResult aside = VORNAK.quarantine(unreadAside_);
    if (!aside)
      return platform::StorageResult::failure("not written over the record that could not be read (" + unreadAside_ +
                                              "): " + aside.message);
    unreadAside_.clear();
  }
  return VORNAK.write(toRecord());
}

Globe1::LoadResult Globe1::LOADFUN() {
  using Status = platform::ReadResult::Status;
  platform::ReadResult stored = VORNAK.read();
  const std::string head = "save record " + VORNAK.name() + " not loaded: ";

  if (stored.status != Status::Unreadable) unreadAside_.clear();  // what is there now was read
  if (stored.status == Status::Empty) return {LoadOutcome::Empty, {}};
  if (stored.status == Status::Unreadable) {
    // The bytes may be fine; only reading failed. They go aside whole, as a damaged record does,
    // so that the new game's first save cannot replace them; when even that fails, SAVEFUN tries
    // again and writes nothing until it works.
    platform::StorageResult aside = VORNAK.quarantine(stored.message);
    if (!aside) unreadAside_ = stored.message;
    LoadResult result{LoadOutcome::Unreadable,
                      head + stored.message +
                          (aside.ok ? "; kept as " + aside.message : "; could not be moved aside: " + aside.message)};
    if (logger_) logger_(result.message);
    return result;
  }

  std::string problem = stored.message;
  if (stored.status == Status::Data) {
    Globe1 loaded(VORNAK);
    if (loaded.readRecord(stored.record, problem)) {
      adoptSavedFields(std::move(loaded));
      return {LoadOutcome::Loaded, {}};
    }
  }

  platform::StorageResult aside = VORNAK.quarantine(problem);
  LoadResult result{
      LoadOutcome::Damaged,
      head + problem + (aside.ok ? "; kept as " + aside.message : "; could not be moved aside: " + aside.message)};
  if (logger_) logger_(result.message);
  return result;
}

}  // namespace game
