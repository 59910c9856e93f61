#pragma once
// Reads the statements of one artwork file into the drafts. Checks everything that one file
// can tell on its own; references between symbols are checked once all files are read.
#include <string>
#include <string_view>

#include "platform/assets/artwork_cursor.h"
#include "platform/assets/artwork_draft.h"

namespace platform::artwork {

class FileParser {
 public:
  FileParser(Drafts& drafts, ErrorSink& errors, std::string file)
      : drafts_(drafts), errors_(errors), file_(std::move(file)) {}
  void parse(std::string_view text);

 private:
  enum class Block { None, Symbol, Sound };
  // Keys belong to the placement right above them; a broken placement swallows its keys so
  // that one typo gives one message.
  static constexpr int kNoKeyTarget = -1, kBrokenKeyTarget = -2;

  void statement(const std::vector<Token>& tokens);
  void error(const std::string& message) { errors_.add(file_, line_, message); }
  void errorAt(int line, const std::string& message) { errors_.add(file_, line, message); }

  void stage(Cursor& c);
  void openSymbol(Cursor& c);
  void openSound(Cursor& c);
  void closeBlock();
  void abandonOpenBlock(const std::string& why);

  void label(Cursor& c);
  void stop(Cursor& c);
  void box(Cursor& c, ShapeKind kind);
  void path(Cursor& c, ShapeKind kind);
  void curvedPath(Cursor& c, ShapeKind kind);
  void text(Cursor& c);
  void place(Cursor& c);
  void field(Cursor& c);
  void key(Cursor& c);
  void tone(Cursor& c);

  void addItem(Item item);
  int frameCount() const { return symbol_.symbol.frameCount; }

  Drafts& drafts_;
  ErrorSink& errors_;
  std::string file_;
  int line_ = 0;

  Block block_ = Block::None;
  int blockLine_ = 0;
  bool blockIsDuplicate_ = false;
  size_t errorsBeforeBlock_ = 0;  // a block with bad lines skips the whole-block checks
  int toneLines_ = 0;
  SymbolDraft symbol_;
  SoundDraft sound_;
  int keyTarget_ = kNoKeyTarget;
};

}  // namespace platform::artwork
