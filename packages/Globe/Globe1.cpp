/*
 * Turns the progress flags into finished zoom shots and gives access by number to the counters of
 * objects collected in pieces. The accessors share two lookups that throw for an unknown object or
 * piece, while piecesOf answers 0 instead. ZoomCheckFun first copies the current flags into
 * ZoomCheckArr, then judges one row of that copy, so a flag changed later counts from the next
 * call on.
 */
#include "packages/Globe/Globe1.h"

#include <array>
#include <stdexcept>

#include "packages/Globe/PiecedFields.h"
#include "packages/Globe/ZoomCheckTable.h"

namespace game {

namespace {

// An index outside the list reads as 0, so such a need stays unmet instead of reading past the
// end.
int flagAt(const std::vector<int>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0;
}

const PiecedFields& piecedOrThrow(int K) {
  const PiecedFields* p = findPieced(K);
  if (p == nullptr) throw std::out_of_range("object " + std::to_string(K) + " is not collected in pieces");
  return *p;
}

// Returns a member pointer, not a reference, so the const and non-const accessors can share it.
// Pieces count from 1 but slots from 0: object 10, piece 2 is flags[1], OBJECT10COUNT_2.
int Globe1::*pieceFlagOrThrow(int K, int s) {
  const PiecedFields& p = piecedOrThrow(K);
  if (s < 1 || s > p.pieces) {
    throw std::out_of_range("object " + std::to_string(K) + " has no piece " + std::to_string(s));
  }
  return p.flags[static_cast<std::size_t>(s - 1)];
}

}  // namespace

Globe1::Globe1(platform::Storage& storage, Logger logger) : VORNAK(storage), logger_(std::move(logger)) { RESET_FUN(); }

void Globe1::RESET_FUN() {
  for (const Field& f : fields()) f.reset(*this);
}

int Globe1::piecesOf(int K) {
  const PiecedFields* p = findPieced(K);
  return p == nullptr ? 0 : p->pieces;
}

int& Globe1::pieceCount(int K) { return this->*piecedOrThrow(K).count; }
int& Globe1::hitCount(int K) { return this->*piecedOrThrow(K).hit; }
int& Globe1::pieceTaken(int K, int s) { return this->*pieceFlagOrThrow(K, s); }
int Globe1::pieceCount(int K) const { return this->*piecedOrThrow(K).count; }
int Globe1::hitCount(int K) const { return this->*piecedOrThrow(K).hit; }
int Globe1::pieceTaken(int K, int s) const { return this->*pieceFlagOrThrow(K, s); }

void Globe1::rebuildZoomCheckArr() {
  // Values, not references: the table is a snapshot of the flags now.
  ZoomCheckArr.assign(ZOOM_COUNT + 1, {});
  for (int K = 1; K <= ZOOM_COUNT; ++K) {
    std::vector<int>& row = ZoomCheckArr[static_cast<std::size_t>(K)];
    row.push_back(0);  // index 0, stored as ""
    for (const ZoomNeed& need : zoomNeeds(K)) {
      switch (need.kind) {
        case ZoomNeed::Kind::Object:
          row.push_back(flagAt(ObjectTakeArr, need.number));
          break;
        case ZoomNeed::Kind::Process:
          row.push_back(flagAt(HitProcessArr, need.number));
          break;
        case ZoomNeed::Kind::Piece:
          row.push_back(pieceTaken(need.number, need.piece));
          break;
      }
    }
  }
}

void Globe1::ZoomCheckFun(int K) {
  rebuildZoomCheckArr();
  // Comes after the rebuild, so ZoomCheckArr is refreshed even when K is out of range.
  if (K < 1 || K > ZOOM_COUNT || K >= static_cast<int>(CompleteArr.size())) return;
  const std::vector<int>& row = ZoomCheckArr[static_cast<std::size_t>(K)];
  std::size_t done = 0;
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == 1) ++done;
  }
  // Index 0 is no need, hence the minus 1: with two needs the row has size 3 and done must reach
  // 2.
  if (done == row.size() - 1) CompleteArr[static_cast<std::size_t>(K)] = 1;
}

}  // namespace game
