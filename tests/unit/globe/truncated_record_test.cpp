// A save record cut short at any byte, as a full disk or a copy that stopped would leave it:
// never loaded in part. Either the cut took only what follows the record (it loads whole) or the
// record is damaged: one line naming the place, kept aside byte for byte, no field changed.
#include <gtest/gtest.h>

#include <string>

#include "packages/Globe/Globe1.h"
#include "platform/services/memory_storage.h"
#include "tests/unit/globe/globe_test_state.h"
#include "tests/unit/storage/record_printer.h"

namespace {

using game::Globe1;

TEST(TruncatedRecord, EveryCutLoadsWholeOrNothing) {
  platform::MemoryStorage source{std::string(Globe1::RECORD_NAME)};
  Globe1 played(source);
  globe_test::playSomeGame(played);
  ASSERT_TRUE(played.SAVEFUN().ok);
  const std::string text = *source.rawText();
  const platform::Record full = played.toRecord();
  const std::size_t end = text.rfind('}');
  ASSERT_NE(end, std::string::npos);

  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    platform::MemoryStorage storage{std::string(Globe1::RECORD_NAME)};
    storage.setRawText(text.substr(0, cut));
    std::vector<std::string> logged;
    Globe1 g(storage, [&](const std::string& line) { logged.push_back(line); });
    g.score = 5;
    const platform::Record before = g.toRecord();

    Globe1::LoadResult r = g.LOADFUN();
    if (cut > end) {
      ASSERT_TRUE(r.loaded()) << "cut at " << cut << ": " << r.message;
      EXPECT_EQ(g.toRecord(), full);
      continue;
    }
    ASSERT_EQ(r.outcome, Globe1::LoadOutcome::Damaged) << "cut at byte " << cut << " of " << text.size();
    EXPECT_EQ(g.toRecord(), before) << "cut at " << cut << ": half-loaded";
    ASSERT_EQ(logged.size(), 1u) << "cut at " << cut;
    EXPECT_EQ(logged[0].find('\n'), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("line "), std::string::npos) << "cut at " << cut << ": no place named: " << logged[0];
    ASSERT_EQ(storage.quarantined().size(), 1u) << "cut at " << cut;
    EXPECT_EQ(storage.quarantined()[0].text, text.substr(0, cut));
    EXPECT_TRUE(storage.isEmpty());
  }
}

}  // namespace
