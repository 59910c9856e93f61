#pragma once

// All progress of one game, the save record that keeps it across restarts,
// and the table that decides when a zoom shot stops reacting to taps.
//
// A running game owns one Globe1; everything else holds a Globe1& and reads
// and writes the fields directly. Arrays indexed by object, process, zoom or
// level number are 1-based: entry 0 exists, is never read and is stored as ""
// in the save record. Flags are 0 or 1.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "packages/Globe/ArrowTable.h"
#include "platform/services/record_value.h"
#include "platform/services/storage.h"

namespace game {

class RecordReader;

class Globe1 {
 public:
  using Logger = std::function<void(const std::string&)>;

  // The storage handed to the constructor should be opened under this name.
  static constexpr std::string_view RECORD_NAME = "cvsrds20689736";
  static constexpr int ZOOM_COUNT = 110;     // zoom numbers 1..110
  static constexpr int OBJECT_COUNT = 112;   // object numbers 1..112
  static constexpr int PROCESS_COUNT = 226;  // process numbers 1..226
  static constexpr int LEVEL_COUNT = 12;     // levels 1..12
  static constexpr int RECORD_KEY_COUNT = 55;
  // The score never grows past this (some four years of play), so its ticker cannot overflow.
  static constexpr int SCORE_MAX = 999'999'999;

  // Every field starts at its default and ZoomCheckArr is built from them.
  // `logger` receives developer log lines (a damaged record); may be empty.
  explicit Globe1(platform::Storage& storage, Logger logger = {});
  // A copy would share the arrow table with this state: there is one state per game.
  Globe1(const Globe1&) = delete;
  Globe1& operator=(const Globe1&) = delete;

  // ---- fields, in declaration order -----------------------------------

  platform::Storage& VORNAK;  // the save record; the shell tests and empties it here

  std::vector<int> CompleteArr;    // 1..110: 1 = zoom shot exhausted or closed
  std::vector<int> ObjectTakeArr;  // 1..112: 1 = object taken
  std::vector<int> HitProcessArr;  // 1..226: 1 = process done (213..224: level finished)
  std::vector<int> array;          // inventory panel, object numbers, 0-based, front = newest
  int total = OBJECT_COUNT;        // number of objects and of item slots
  bool LEVEL11_COM = false;

  // Pieced objects: pieces held now, pieces used so far, 1 per piece taken.
  int OBJECT10COUNT = 0, OBJECT10HITCOUNT = 0, OBJECT10COUNT_1 = 0, OBJECT10COUNT_2 = 0;
  int OBJECT21COUNT = 0, OBJECT21HITCOUNT = 0, OBJECT21COUNT_1 = 0, OBJECT21COUNT_2 = 0;
  int OBJECT23COUNT = 0, OBJECT23HITCOUNT = 0, OBJECT23COUNT_1 = 0, OBJECT23COUNT_2 = 0, OBJECT23COUNT_3 = 0,
      OBJECT23COUNT_4 = 0;
  int OBJECT32COUNT = 0, OBJECT32HITCOUNT = 0, OBJECT32COUNT_1 = 0, OBJECT32COUNT_2 = 0, OBJECT32COUNT_3 = 0,
      OBJECT32COUNT_4 = 0;
  int OBJECT57COUNT = 0, OBJECT57HITCOUNT = 0, OBJECT57COUNT_1 = 0, OBJECT57COUNT_2 = 0, OBJECT57COUNT_3 = 0,
      OBJECT57COUNT_4 = 0, OBJECT57COUNT_5 = 0, OBJECT57COUNT_6 = 0;
  int OBJECT58COUNT = 0, OBJECT58HITCOUNT = 0, OBJECT58COUNT_1 = 0, OBJECT58COUNT_2 = 0, OBJECT58COUNT_3 = 0;
  int OBJECT94COUNT = 0, OBJECT94HITCOUNT = 0, OBJECT94COUNT_1 = 0, OBJECT94COUNT_2 = 0;
  int OBJECT97COUNT = 0, OBJECT97HITCOUNT = 0, OBJECT97COUNT_1 = 0, OBJECT97COUNT_2 = 0;

  double timeCnt = 0;  // seconds left on the countdown
  int score = 0;
  int TopCount = 0;  // zoom number of the open zoom shot, 0 = none
  int IdNum = 0;     // stacking index the open zoom shot had before it came to the front

  ArrowTable Btn_VisibleArray;                 // the arrow flags, one table with the shell's
  std::vector<int> GLOBE_ARR;                  // 1..12: 0 playing, 1 finished, -1 locked
  std::vector<int> GLOBELOAD_ARR;              // 1..12: carried along, read by nobody
  std::vector<std::vector<int>> ZoomCheckArr;  // 1..110, each 1..n: flag values, as last built

  // ---- pieced-object counters by number -------------------------------
  // The same 41 fields as above, for code that composes the name from the
  // object number K and the piece number s. K must be 10, 21, 23, 32, 57,
  // 58, 94 or 97 and s within its pieces; anything else throws
  // std::out_of_range.

  static int piecesOf(int K);     // number of pieces of object K, 0 if not pieced
  int& pieceCount(int K);         // OBJECT<K>COUNT
  int& hitCount(int K);           // OBJECT<K>HITCOUNT
  int& pieceTaken(int K, int s);  // OBJECT<K>COUNT_<s>
  int pieceCount(int K) const;
  int hitCount(int K) const;
  int pieceTaken(int K, int s) const;

  // ---- operations ------------------------------------------------------

  // Rebuilds ZoomCheckArr from the current flags, then sets CompleteArr[K]
  // to 1 if every flag of row K is 1 (an empty row always is). Never sets
  // an entry back to 0. A K outside 1..110 changes nothing.
  void ZoomCheckFun(int K);

  // Writes the 55 keys and returns once they are durable. On failure the
  // previously stored record is untouched and play can go on from memory;
  // the caller logs the message. A record that LOADFUN could not read and
  // could not move aside is moved aside first, or nothing is written.
  [[nodiscard]] platform::StorageResult SAVEFUN();

  enum class LoadOutcome {
    Loaded,      // every field now holds the stored value
    Empty,       // nothing stored; no field changed
    Damaged,     // stored record is not a valid save; moved aside, no field changed
    Unreadable,  // stored record could not be read; moved aside whole, no field changed
  };
  struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Empty;
    std::string message;  // for Damaged and Unreadable: the line that was logged
    bool loaded() const { return outcome == LoadOutcome::Loaded; }
  };

  // Replaces every saved field by the stored value, all or nothing: the
  // whole record is checked (every key present, of its type and shape)
  // before any field changes. When the result is not Loaded the state is
  // as before, and the play page should offer a new game. A Damaged record
  // is logged in one line and moved aside by VORNAK.quarantine, so the
  // player's old data is kept and the next save does not overwrite it.
  [[nodiscard]] LoadResult LOADFUN();

  // Every field back to its default and ZoomCheckArr rebuilt; the stored
  // record is not touched (the score page empties it through VORNAK).
  void RESET_FUN();

  // The save record as SAVEFUN writes it: 55 keys in their fixed order.
  platform::Record toRecord() const;

 private:
  // One row for each saved field, in the record's order: its default, how it is written, how it
  // is read and checked, and how a loaded state hands it over. RESET_FUN, toRecord, readRecord
  // and adoptSavedFields all walk this one table, so a field cannot be left out of one of them.
  struct Field {
    void (*reset)(Globe1&);
    void (*write)(const Globe1&, platform::Record&);
    void (*read)(RecordReader&, Globe1&);
    void (*adopt)(Globe1& into, Globe1& loaded);
  };
  static const std::vector<Field>& fields();

  void rebuildZoomCheckArr();
  void adoptSavedFields(Globe1&& loaded);
  bool readRecord(const platform::Record& record, std::string& error);

  Logger logger_;
  std::string unreadAside_;  // why the unread record still waits to be moved aside; empty when none
};

}  // namespace game
