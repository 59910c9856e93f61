/*
 * Checks the children of one symbol against each other once the whole block is known. Two indexes,
 * by instance name and by mask name, hold positions in the item list, so that name clashes and
 * mask links can be looked up both ways. Findings are gathered as line and message pairs and reach
 * the error sink only at the end, sorted by line.
 */
#include "platform/assets/artwork_symbol_checks.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/assets/artwork_tokens.h"

namespace platform::artwork {

namespace {
std::string spanText(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}
// Both ends are inclusive, so frames 1-5 and 5-9 overlap on frame 5.
bool overlap(const Item& a, const Item& b) { return a.first <= b.last && b.first <= a.last; }
bool isPlacedSymbol(const Item& i) { return i.isChild() && !i.textField; }
}  // namespace

void checkSymbol(const SymbolDraft& draft, ErrorSink& errors) {
  const auto& items = draft.symbol.items;
  std::vector<std::pair<int, std::string>> found;  // line, message
  // Falls back to the symbol's own line when an item has no source entry, so the index never runs
  // past sources.
  auto lineOf = [&](size_t i) { return i < draft.sources.size() ? draft.sources[i].line : draft.symbol.line; };

  std::map<std::string, std::vector<size_t>> byName, byMask;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].name.empty()) byName[items[i].name].push_back(i);
    if (!items[i].mask.empty()) byMask[items[i].mask].push_back(i);
  }

  // Two children with one name on a common frame: code asking for that name could get either.
  for (auto& [name, group] : byName) {
    std::vector<size_t> order = group;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].first < items[b].first; });
    // Comparing with the longest-lasting child, not just the previous one, catches each child that
    // starts before an earlier one has ended. With frames 1-10, 2-3 and 5-6, the third clashes
    // with the first although the second is already over.
    size_t reach = order.front();  // of those seen so far, the one that lasts longest
    for (size_t k = 1; k < order.size(); ++k) {
      size_t cur = order[k];
      if (overlap(items[reach], items[cur])) {
        // The higher index gets the message and the lower one is cited, whichever starts on the
        // earlier frame.
        size_t later = std::max(reach, cur), earlier = std::min(reach, cur);
        const Item& a = items[earlier];
        const Item& b = items[later];
        found.push_back({lineOf(later), "instance name " + quote(name) + " is already used on frames " +
                                            spanText(std::max(a.first, b.first), std::min(a.last, b.last)) +
                                            " by line " + std::to_string(lineOf(earlier))});
      }
      if (items[cur].last > items[reach].last) reach = cur;
    }
  }

  for (auto& [mask, users] : byMask) {
    auto named = byName.find(mask);
    for (size_t j : users) {
      const Item& b = items[j];
      bool placed = false, present = false;
      if (named != byName.end()) {
        for (size_t i : named->second) {
          if (i == j || !isPlacedSymbol(items[i])) continue;
          placed = true;
          // One shared frame is enough: a mask on frames 1-5 satisfies a child on 5-20.
          if (overlap(items[i], b)) {
            present = true;
            break;
          }
        }
      }
      if (named == byName.end())
        found.push_back({lineOf(j), "unknown mask name " + quote(mask) + ": no child of this symbol is named so"});
      else if (!placed)
        found.push_back({lineOf(j), "mask " + quote(mask) + " is a text field; only a placed symbol can mask"});
      else if (!present)
        found.push_back({lineOf(j), "mask " + quote(mask) + " is not present on frames " + spanText(b.first, b.last) +
                                        " of this child"});
    }
  }

  for (size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    if (!a.isMask) continue;
    bool used = false;
    auto users = byMask.find(a.name);
    if (users != byMask.end())
      for (size_t j : users->second)
        if (overlap(a, items[j])) {
          used = true;
          break;
        }
    if (!used)
      found.push_back({lineOf(i), "maskonly child " + quote(a.name) +
                                      " masks nothing (no child on its frames says mask " + a.name + ")"});
  }

  for (size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    // A key before the last has a successor to move to, so only the last needs a look. The empty
    // test must come first because back() needs an element.
    if (a.keys.empty() || !a.keys.back().tween) continue;
    int line = i < draft.sources.size() && draft.sources[i].lastKeyLine ? draft.sources[i].lastKeyLine : lineOf(i);
    found.push_back(
        {line, "tween on the last key has nothing to move to (tween means: move smoothly from this key to the next)"});
  }

  // Stable, so findings on one line keep the order of the checks above.
  std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [line, message] : found) errors.add(draft.symbol.file, line, message);
}

}  // namespace platform::artwork
