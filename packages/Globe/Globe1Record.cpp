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

std::vector<int> defaultCompleteArr() {
  // Closed when a game begins; the level scripts open them.
  std::vector<int> v(Globe1::ZOOM_COUNT + 1, 0);
  for (int k : {5, 15, 47, 77, 78, 89}) v[k] = 1;
  for (int k = 94; k <= 103; ++k) v[k] = 1;
  return v;
}

std::vector<int> defaultGlobeArr() {
  std::vector<int> v(Globe1::LEVEL_COUNT + 1, -1);
  v[0] = 0;
  v[1] = 0;
  return v;
}

std::vector<int> defaultGlobeLoadArr() {
  std::vector<int> v(Globe1::LEVEL_COUNT + 1, -1);
  v[0] = 0;
  return v;
}

RecordValue oneBasedRows(const std::vector<std::vector<int>>& rows) {
  RecordValue::Array items;
  items.reserve(rows.size() + 1);
  items.push_back(RecordValue::string(""));
  for (std::size_t r = 1; r < rows.size(); ++r) items.push_back(oneBasedList(rows[r]));
  return RecordValue::array(std::move(items));
}

}  // namespace

const std::vector<Globe1::Field>& Globe1::fields() {
  using G = Globe1;
  static const std::vector<Field> table = {
      {[](G& g) { g.CompleteArr = defaultCompleteArr(); },
       [](const G& g, Record& r) { r.set("CompleteArr", oneBasedList(g.CompleteArr)); },
       [](RecordReader& in, G& g) { in.oneBased("CompleteArr", g.CompleteArr, ZOOM_COUNT); },
       [](G& g, G& from) { g.CompleteArr = std::move(from.CompleteArr); }},
      {[](G& g) { g.ObjectTakeArr.assign(OBJECT_COUNT + 1, 0); },
       [](const G& g, Record& r) { r.set("ObjectTakeArr", oneBasedList(g.ObjectTakeArr)); },
       [](RecordReader& in, G& g) { in.oneBased("ObjectTakeArr", g.ObjectTakeArr, OBJECT_COUNT); },
       [](G& g, G& from) { g.ObjectTakeArr = std::move(from.ObjectTakeArr); }},
      {[](G& g) { g.HitProcessArr.assign(PROCESS_COUNT + 1, 0); },
       [](const G& g, Record& r) { r.set("HitProcessArr", oneBasedList(g.HitProcessArr)); },
       [](RecordReader& in, G& g) { in.oneBased("HitProcessArr", g.HitProcessArr, PROCESS_COUNT); },
       [](G& g, G& from) { g.HitProcessArr = std::move(from.HitProcessArr); }},
      {[](G& g) { g.array.clear(); }, [](const G& g, Record& r) { r.set("array", integerList(g.array)); },
       [](RecordReader& in, G& g) { in.integers("array", g.array, 1, OBJECT_COUNT); },
       [](G& g, G& from) { g.array = std::move(from.array); }},
      {[](G& g) { g.total = OBJECT_COUNT; },
       [](const G& g, Record& r) { r.set("total", RecordValue::integer(g.total)); },
       [](RecordReader& in, G& g) { in.integer("total", g.total, OBJECT_COUNT, OBJECT_COUNT); },
       [](G& g, G& from) { g.total = from.total; }},
      // The pieced objects' counters, each object's keys together.
      {[](G& g) {
         for (const PiecedFields& p : kPiecedFields) {
           g.*p.count = 0;
           g.*p.hit = 0;
           for (int s = 0; s < p.pieces; ++s) g.*p.flags[static_cast<std::size_t>(s)] = 0;
         }
       },
       [](const G& g, Record& r) {
         for (const PiecedFields& p : kPiecedFields) {
           r.set(countKey(p), RecordValue::integer(g.*p.count));
           r.set(hitKey(p), RecordValue::integer(g.*p.hit));
           for (int s = 1; s <= p.pieces; ++s)
             r.set(pieceKey(p, s), RecordValue::integer(g.*p.flags[static_cast<std::size_t>(s - 1)]));
         }
       },
       [](RecordReader& in, G& g) {
         for (const PiecedFields& p : kPiecedFields) {
           in.integer(countKey(p), g.*p.count);
           in.integer(hitKey(p), g.*p.hit);
           for (int s = 1; s <= p.pieces; ++s) in.integer(pieceKey(p, s), g.*p.flags[static_cast<std::size_t>(s - 1)]);
         }
       },
       [](G& g, G& from) {
         for (const PiecedFields& p : kPiecedFields) {
           g.*p.count = from.*p.count;
           g.*p.hit = from.*p.hit;
           for (int s = 0; s < p.pieces; ++s)
             g.*p.flags[static_cast<std::size_t>(s)] = from.*p.flags[static_cast<std::size_t>(s)];
         }
       }},
      {[](G& g) { g.GLOBE_ARR = defaultGlobeArr(); },
       [](const G& g, Record& r) { r.set("GLOBE_ARR", oneBasedList(g.GLOBE_ARR)); },
       [](RecordReader& in, G& g) {
         if (in.oneBased("GLOBE_ARR", g.GLOBE_ARR, LEVEL_COUNT) &&
             std::find(g.GLOBE_ARR.begin() + 1, g.GLOBE_ARR.end(), 0) == g.GLOBE_ARR.end()) {
           // With no level at 0 the level runner finds nothing to play: the game page would stay dead.
           in.fail("key \"GLOBE_ARR\" has no level being played (no 0 among levels 1 to 12)");
         }
       },
       [](G& g, G& from) { g.GLOBE_ARR = std::move(from.GLOBE_ARR); }},
      // Nothing reads GLOBELOAD_ARR and ZoomCheckArr, and a fresh state's defaults are as good as
      // what was stored: a record without them loads.
      {[](G& g) { g.GLOBELOAD_ARR = defaultGlobeLoadArr(); },
       [](const G& g, Record& r) { r.set("GLOBELOAD_ARR", oneBasedList(g.GLOBELOAD_ARR)); },
       [](RecordReader& in, G& g) {
         if (in.has("GLOBELOAD_ARR")) in.oneBased("GLOBELOAD_ARR", g.GLOBELOAD_ARR, LEVEL_COUNT);
       },
       [](G& g, G& from) { g.GLOBELOAD_ARR = std::move(from.GLOBELOAD_ARR); }},
      // Rebuilt from the flags above, which are reset first.
      {[](G& g) { g.rebuildZoomCheckArr(); },
       [](const G& g, Record& r) { r.set("ZoomCheckArr", oneBasedRows(g.ZoomCheckArr)); },
       [](RecordReader& in, G& g) {
         if (in.has("ZoomCheckArr")) in.oneBasedRows("ZoomCheckArr", g.ZoomCheckArr, ZOOM_COUNT, -1);
       },
       [](G& g, G& from) { g.ZoomCheckArr = std::move(from.ZoomCheckArr); }},
      {[](G& g) { g.timeCnt = 0; }, [](const G& g, Record& r) { r.set("timeCnt", RecordValue::real(g.timeCnt)); },
       [](RecordReader& in, G& g) { in.real("timeCnt", g.timeCnt); }, [](G& g, G& from) { g.timeCnt = from.timeCnt; }},
      {[](G& g) { g.score = 0; }, [](const G& g, Record& r) { r.set("score", RecordValue::integer(g.score)); },
       [](RecordReader& in, G& g) { in.integer("score", g.score, 0, SCORE_MAX); },
       [](G& g, G& from) { g.score = from.score; }},
      {[](G& g) { g.TopCount = 0; }, [](const G& g, Record& r) { r.set("TopCount", RecordValue::integer(g.TopCount)); },
       [](RecordReader& in, G& g) { in.integer("TopCount", g.TopCount, 0, ZOOM_COUNT); },
       [](G& g, G& from) { g.TopCount = from.TopCount; }},
      {[](G& g) { g.IdNum = 0; }, [](const G& g, Record& r) { r.set("IdNum", RecordValue::integer(g.IdNum)); },
       [](RecordReader& in, G& g) { in.integer("IdNum", g.IdNum, 0, INT_MAX); },
       [](G& g, G& from) { g.IdNum = from.IdNum; }},
      // A reset and a load give the state a table of its own; the shell's arrows keep theirs.
      {[](G& g) { g.Btn_VisibleArray = ArrowTable::allHidden(LEVEL_COUNT); },
       [](const G& g, Record& r) { r.set("Btn_VisibleArray", oneBasedRows(g.Btn_VisibleArray.rows())); },
       [](RecordReader& in, G& g) { in.oneBasedRows("Btn_VisibleArray", g.Btn_VisibleArray.rows(), LEVEL_COUNT, 4); },
       [](G& g, G& from) { g.Btn_VisibleArray = from.Btn_VisibleArray; }},
      {[](G& g) { g.LEVEL11_COM = false; },
       [](const G& g, Record& r) { r.set("LEVEL11_COM", RecordValue::boolean(g.LEVEL11_COM)); },
       [](RecordReader& in, G& g) { in.boolean("LEVEL11_COM", g.LEVEL11_COM); },
       [](G& g, G& from) { g.LEVEL11_COM = from.LEVEL11_COM; }},
  };
  return table;
}

Record Globe1::toRecord() const {
  Record r;
  for (const Field& f : fields()) f.write(*this, r);
  return r;
}

// Fills this (fresh) state from the record. Besides kinds and lengths it
// checks the values that other code uses as indices or loop bounds, so that
// a damaged record cannot send them out of range later.
bool Globe1::readRecord(const Record& record, std::string& error) {
  RecordReader in(record);
  for (const Field& f : fields()) f.read(in, *this);
  if (!in.ok()) error = in.error();
  return in.ok();
}

void Globe1::adoptSavedFields(Globe1&& loaded) {
  for (const Field& f : fields()) f.adopt(*this, loaded);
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
