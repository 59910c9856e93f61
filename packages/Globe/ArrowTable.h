#pragma once
// The arrow flags: per level 1..12 (row 0 is empty), whether the right, left, up and down arrows
// (1..4) show while no zoom shot is open.
//
// The shell's table and the state's saved field are one table from start-up on: a copy of an
// ArrowTable is a second name for the same flags, not a second set of them, so there is nothing
// to copy back and forth. Loading a record or resetting the state puts a new table into the
// state's field (the shell's arrows keep following the table they had); the exit check makes
// the state's field the shell's table again.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace game {

class ArrowTable {
 public:
  using Rows = std::vector<std::vector<int>>;

  explicit ArrowTable(Rows rows = {}) : rows_(std::make_shared<Rows>(std::move(rows))) {}
  // A new table for the twelve levels, every arrow hidden.
  static ArrowTable allHidden(std::size_t levels);

  std::vector<int>& operator[](std::size_t level) { return (*rows_)[level]; }
  const std::vector<int>& operator[](std::size_t level) const { return (*rows_)[level]; }
  std::size_t size() const { return rows_->size(); }
  Rows::iterator begin() { return rows_->begin(); }
  Rows::iterator end() { return rows_->end(); }
  Rows::const_iterator begin() const { return rows_->begin(); }
  Rows::const_iterator end() const { return rows_->end(); }
  Rows& rows() { return *rows_; }
  const Rows& rows() const { return *rows_; }

  // Whether the two name one table, so that a flag set through one is seen through the other.
  bool sameTableAs(const ArrowTable& other) const { return rows_ == other.rows_; }
  // Equal flags, whether one table or two.
  friend bool operator==(const ArrowTable& a, const ArrowTable& b) { return a.rows() == b.rows(); }
  friend bool operator!=(const ArrowTable& a, const ArrowTable& b) { return !(a == b); }

 private:
  std::shared_ptr<Rows> rows_;
};

inline ArrowTable ArrowTable::allHidden(std::size_t levels) {
  Rows rows(levels + 1, std::vector<int>(5, 0));
  rows[0].clear();
  return ArrowTable(std::move(rows));
}

}  // namespace game
