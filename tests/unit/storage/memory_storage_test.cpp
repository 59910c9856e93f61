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

TEST(MemoryStorage, BehavesLikeAStoredRecord) {
  MemoryStorage storage("rec");
  EXPECT_TRUE(storage.isEmpty());
  EXPECT_EQ(storage.read().status, ReadResult::Status::Empty);
  ASSERT_TRUE(storage.write(recordWith(1)).ok);
  EXPECT_FALSE(storage.isEmpty());
  EXPECT_EQ(storage.read().record, recordWith(1));
  ASSERT_TRUE(storage.clear().ok);
  EXPECT_TRUE(storage.isEmpty());
}

TEST(MemoryStorage, FailingWritesReportFailureAndKeepTheOldRecord) {
  MemoryStorage storage("rec");
  ASSERT_TRUE(storage.write(recordWith(1)).ok);
  storage.setFailWrites(true);
  auto result = storage.write(recordWith(2));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("rec"), std::string::npos);
  EXPECT_EQ(storage.read().record, recordWith(1));
  EXPECT_EQ(storage.writeCount(), 1);
}

TEST(MemoryStorage, RawTextGoesThroughTheParserAndCanBeQuarantined) {
  MemoryStorage storage("rec");
  storage.setRawText("{\"score\":");
  auto read = storage.read();
  EXPECT_EQ(read.status, ReadResult::Status::Damaged);
  EXPECT_NE(read.message.find("line 1, column 10"), std::string::npos) << read.message;

  auto aside = storage.quarantine("cut short");
  ASSERT_TRUE(aside.ok);
  EXPECT_EQ(aside.message, "rec.damaged-1");
  EXPECT_TRUE(storage.isEmpty());
  ASSERT_EQ(storage.quarantined().size(), 1u);
  EXPECT_EQ(storage.quarantined()[0].text, "{\"score\":");
  EXPECT_EQ(storage.quarantined()[0].reason, "cut short");
  EXPECT_FALSE(storage.quarantine("nothing there").ok);
}

}  // namespace
