#pragma once
// What the parser has read so far, with the source lines that later checks need for their
// messages. Becomes a Library only when every file is read and no error was found.
#include <map>
#include <string>
#include <vector>

#include "platform/display/symbol.h"

namespace platform::artwork {

// Collects `file:line: message` lines; stops recording after a limit so that a binary file
// given by mistake does not bury the first, useful messages.
class ErrorSink {
 public:
  static constexpr size_t kLimit = 100;
  void add(const std::string& file, int line, const std::string& message);
  bool any() const { return count_ > 0; }
  size_t count() const { return count_; }
  std::vector<std::string> take();

 private:
  std::vector<std::string> lines_;
  size_t count_ = 0;
};

struct ItemSource {
  int line = 0;         // the place, field or shape line
  int lastKeyLine = 0;  // the last key line of a placement (0 = none below it)
};

struct SymbolDraft {
  Symbol symbol;                    // file and line say where it was declared
  std::vector<ItemSource> sources;  // parallel to symbol.items
};

struct SoundDraft {
  SoundDef sound;
  std::string file;
  int line = 0;
};

struct StageDraft {
  bool given = false;
  std::string file;
  int line = 0;
  int width = 800, height = 480;
  double frameRate = 30;
  std::string root;  // empty: the artwork names no main clip
};

struct Drafts {
  std::map<std::string, SymbolDraft> symbols;
  std::map<std::string, SoundDraft> sounds;
  StageDraft stage;
};

}  // namespace platform::artwork
