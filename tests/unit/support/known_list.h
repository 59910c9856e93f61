#pragma once
// A check of the whole game held against the list of what is known to fail it today (one key a
// line; `#` lines are the list's heading): a problem not listed fails the test, and so does a
// listed one that is gone, so that the list only gets shorter. The keys found are written to the
// file that the environment variable `outVariable` names, when it is set, to make the list anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace support {

struct Finding {
  std::string key;      // as the list names it
  std::string message;  // what a failure says of it
};

// Returns the number of different keys found.
inline size_t expectOnlyKnown(const std::string& listFile, const std::vector<Finding>& found, const char* outVariable,
                              const std::string& newOne, const std::string& goneOne) {
  std::ifstream in(listFile);
  EXPECT_TRUE(in.good()) << "no list at " << listFile;
  std::set<std::string> known;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') known.insert(line);
  std::set<std::string> failing;
  for (const Finding& f : found) {
    failing.insert(f.key);
    EXPECT_TRUE(known.count(f.key)) << newOne << ": " << f.message << "\n  (key: " << f.key << ")";
  }
  for (auto& k : known) EXPECT_TRUE(failing.count(k)) << goneOne << ": " << k;
  if (const char* out = std::getenv(outVariable)) {
    std::ofstream o(out);
    for (auto& k : failing) o << k << "\n";
  }
  return failing.size();
}

}  // namespace support
