#include "platform/services/memory_storage.h"

#include <gtest/gtest.h>

#include "tests/unit/storage/record_printer.h"

namespace {

using platform::MemoryStorage;
using platform::ReadResult;
using platform::Record;
using platform::RecordValue;

Record recordWith(std::int64_t n) {
  Record r;
  r.set("score", RecordValue::integer(n));
  return r;
}

// The behaviour every storage shares is in storage_contract_test.cpp; here is what the one in
// memory shows the tests that use it.

TEST(MemoryStorage, CountsOnlyTheWritesThatWorked) {
  MemoryStorage storage("rec");
  ASSERT_TRUE(storage.write(recordWith(1)).ok);
  storage.setFailWrites(true);
  EXPECT_FALSE(storage.write(recordWith(2)).ok);
  EXPECT_EQ(storage.writeCount(), 1);
}

TEST(MemoryStorage, KeepsWhatWasSetAsideWithItsReason) {
  MemoryStorage storage("rec");
  storage.setRawText("{\"score\":");
  ASSERT_TRUE(storage.quarantine("cut short").ok);
  ASSERT_EQ(storage.quarantined().size(), 1u);
  EXPECT_EQ(storage.quarantined()[0].name, "rec.damaged-1");
  EXPECT_EQ(storage.quarantined()[0].text, "{\"score\":");
  EXPECT_EQ(storage.quarantined()[0].reason, "cut short");
}

}  // namespace
