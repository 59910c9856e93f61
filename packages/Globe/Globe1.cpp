#include "packages/Globe/Globe1.h"

#include <array>
#include <stdexcept>

#include "packages/Globe/PiecedFields.h"
#include "packages/Globe/ZoomCheckTable.h"

namespace game {

namespace {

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

std::vector<std::vector<int>> defaultBtnVisibleArray() {
  std::vector<std::vector<int>> v(Globe1::LEVEL_COUNT + 1, std::vector<int>(5, 0));
  v[0].clear();
  return v;
}

int flagAt(const std::vector<int>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0;
}

const PiecedFields& piecedOrThrow(int K) {
  const PiecedFields* p = findPieced(K);
  if (p == nullptr) throw std::out_of_range("object " + std::to_string(K) + " is not collected in pieces");
  return *p;
}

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
  CompleteArr = defaultCompleteArr();
  ObjectTakeArr.assign(OBJECT_COUNT + 1, 0);
  HitProcessArr.assign(PROCESS_COUNT + 1, 0);
  array.clear();
  total = OBJECT_COUNT;
  for (const PiecedFields& p : kPiecedFields) {
    this->*p.count = 0;
    this->*p.hit = 0;
    for (int s = 0; s < p.pieces; ++s) this->*p.flags[static_cast<std::size_t>(s)] = 0;
  }
  timeCnt = 0;
  score = 0;
  TopCount = 0;
  IdNum = 0;
  LEVEL11_COM = false;
  GLOBE_ARR = defaultGlobeArr();
  GLOBELOAD_ARR = defaultGlobeLoadArr();
  rebuildZoomCheckArr();
  Btn_VisibleArray = defaultBtnVisibleArray();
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
  if (K < 1 || K > ZOOM_COUNT || K >= static_cast<int>(CompleteArr.size())) return;
  const std::vector<int>& row = ZoomCheckArr[static_cast<std::size_t>(K)];
  std::size_t done = 0;
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == 1) ++done;
  }
  if (done == row.size() - 1) CompleteArr[static_cast<std::size_t>(K)] = 1;
}

}  // namespace game
