#pragma once
// Whether every text a player sees can be read: drawn at least 14 px high on the stage, at a
// contrast of at least 4.5:1 (the WCAG formula) against the pixels under it, apart from every
// other text and from figures drawn over it, and whole (not cut by its box, a mask or the stage's
// edge). Each problem names the file and line that declares the text.
#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "platform/render/sdl/software_canvas.h"

namespace app::desktop {

struct TextProblem {
  std::string place;  // "levels/level1.art:412", or the clip's name for a text that code made
  std::string text;   // the words, as they stand
  std::string kind;   // size, contrast, overlap or cut
  std::string detail;
  std::string view;  // where it was seen first
  // One line for a message: "place: kind: 'text' in view: detail".
  std::string message() const;
  // What a list of known problems names: "place-file | text | kind" (lines move, texts do not).
  std::string key() const;
};

struct ReadabilityReport {
  int textsChecked = 0;  // different texts (place and words) seen in some view
  std::vector<TextProblem> problems;
  std::string error;  // set when the check could not run
};

// The texts of the stage as it shows now, drawn on `canvas`; `view` names it in the problems.
// Each text is counted once in `seen` (by place and words).
void checkViewTexts(platform::Stage& stage, platform::render::SoftwareCanvas& canvas, const std::string& view,
                    ReadabilityReport& report, std::vector<std::string>& seen);

// Why the canvas cannot draw the pictures that a check reads (no renderer, no font), or "".
std::string unusable(const platform::render::SoftwareCanvas& canvas);

// Every view of the game as the routes in `routesFolder` play it (view_walk.h), each problem once.
ReadabilityReport checkReadability(const platform::Library& library, const std::string& routesFolder);

}  // namespace app::desktop
