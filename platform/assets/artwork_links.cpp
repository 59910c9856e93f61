#include "platform/assets/artwork_links.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/assets/artwork_tokens.h"

namespace platform::artwork {

namespace {
// Gathered first so that the messages come out in file and line order.
struct Found {
  std::string file;
  int line;
  std::string message;
};

struct Edge {
  size_t to;
  int line;  // of the place statement
};

// A cycle as `A -> B -> A`, shortened in the middle when long.
std::string cyclePath(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names.size() > 12 && i == 5) {
      out += " -> ...";
      i = names.size() - 6;
      continue;
    }
    if (i) out += " -> ";
    out += names[i];
  }
  return out;
}

void checkCycles(const Drafts& drafts, std::vector<Found>& found) {
  std::vector<const SymbolDraft*> nodes;
  std::map<std::string, size_t> index;
  for (auto& [name, d] : drafts.symbols) {
    index[name] = nodes.size();
    nodes.push_back(&d);
  }
  std::vector<std::vector<Edge>> edges(nodes.size());
  for (size_t n = 0; n < nodes.size(); ++n) {
    const auto& items = nodes[n]->symbol.items;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i].isChild() || items[i].textField) continue;
      auto it = index.find(items[i].symbol);
      if (it == index.end()) continue;
      int line = i < nodes[n]->sources.size() ? nodes[n]->sources[i].line : nodes[n]->symbol.line;
      edges[n].push_back({it->second, line});
    }
  }
  // Depth-first with an explicit stack: a long chain of symbols must not exhaust the call stack.
  enum : char { White, Grey, Black };
  bool cycles = false;
  std::vector<char> colour(nodes.size(), White);
  std::vector<size_t> depth(nodes.size(), 1);  // symbols in the longest chain of places from each
  struct Frame {
    size_t node;
    size_t next = 0;
  };
  for (size_t start = 0; start < nodes.size(); ++start) {
    if (colour[start] != White) continue;
    std::vector<Frame> stack{{start}};
    colour[start] = Grey;
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next == edges[top.node].size()) {
        colour[top.node] = Black;
        for (const Edge& e : edges[top.node]) depth[top.node] = std::max(depth[top.node], depth[e.to] + 1);
        stack.pop_back();
        continue;
      }
      const Edge e = edges[top.node][top.next++];
      size_t from = top.node;
      if (colour[e.to] == White) {
        colour[e.to] = Grey;
        stack.push_back({e.to});
      } else if (colour[e.to] == Grey) {
        std::vector<std::string> path;
        size_t k = 0;
        while (stack[k].node != e.to) ++k;
        for (; k < stack.size(); ++k) path.push_back(nodes[stack[k].node]->symbol.name);
        path.push_back(nodes[e.to]->symbol.name);
        found.push_back({nodes[from]->symbol.file, e.line,
                         "symbol " + quote(nodes[e.to]->symbol.name) + " would contain itself: " + cyclePath(path)});
        cycles = true;
      }
    }
  }
  if (cycles) return;
  // Clips are built, drawn and hit-tested down the chain of places; a chain far deeper than any
  // artwork needs is refused here rather than met on the stage. One message per chain: at the
  // symbol where it first grows past the limit.
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (depth[n] != kMaxPlaceDepth + 1) continue;
    for (const Edge& e : edges[n]) {
      if (depth[e.to] != kMaxPlaceDepth) continue;
      found.push_back({nodes[n]->symbol.file, e.line,
                       "symbol " + quote(nodes[n]->symbol.name) +
                           " starts a chain of symbols placed one inside another " + std::to_string(depth[n]) +
                           " deep; at most " + std::to_string(kMaxPlaceDepth) + " are allowed"});
      break;
    }
  }
}
}  // namespace

void checkLinks(const Drafts& drafts, ErrorSink& errors) {
  std::vector<Found> found;
  for (auto& [name, d] : drafts.symbols) {
    const auto& items = d.symbol.items;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i].isChild() || items[i].textField) continue;
      if (drafts.symbols.count(items[i].symbol)) continue;
      int line = i < d.sources.size() ? d.sources[i].line : d.symbol.line;
      found.push_back({d.symbol.file, line, "unknown symbol " + quote(items[i].symbol)});
    }
  }
  checkCycles(drafts, found);
  const StageDraft& s = drafts.stage;
  if (s.given && !drafts.symbols.count(s.root))
    found.push_back({s.file, s.line, "the root symbol " + quote(s.root) + " is not declared in any file"});
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
  for (const Found& f : found) errors.add(f.file, f.line, f.message);
}

}  // namespace platform::artwork
