// A table with a number or a name that cannot be right fails when the level is built, naming it.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "packages/Level_Class/ScriptWords.h"

namespace {

using namespace game::script;

// Each case wraps its call in a lambda, so the exception is thrown inside the try below and not
// while the array of cases is being filled.
TEST(ScriptWords, ImpossibleNumbersAndNamesAreRefusedWhenTheTableIsBuilt) {
  struct Case {
    const char* what;
    std::function<void()> build;
    const char* message;
  } cases[] = {
      {"process 0", [] { set(0); }, "no process 0"},
      {"process past the last", [] { skip_to("a3", 227); }, "no process 227"},
      {"one of several processes",
       [] {
         // 24 is a valid process, so the message must name 500: every entry of a list is checked,
         // not just the first.
         skip_to("a3", {24, 500});
       },
       "no process 500"},
      {"object past the last", [] { target("hitMc", 113, Hit::ZoomShotSingleHit); }, "no object 113"},
      {"collectible name", [] { give("obj5"); }, "'obj5' is not a collectible name"},
      {"a single item for a list handler", [] { target("hitMc", 5, Hit::ZoomShotSingleHitMultipleMc); }, "item list"},
      {"lists of unequal length",
       [] {
         // Two processes against one item.
         target("hitMc", game::HitItemList{{25, 26}, {25}}, Hit::ZoomShotSingleHitMultipleMc);
       },
       "one process per item"},
      {"markers of an object in one piece", [] { markers(2, 13); }, "pieced"},
      {"a piece the object lacks", [] { piece_taken(10, 3); }, "no piece 3"},
      {"a zoom shot past the last", [] { open_hotspot(111); }, "no zoom shot 111"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.build();
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // A fragment is enough, so the rest of the wording may change.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
