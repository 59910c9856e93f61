#pragma once

// Lets test failures show records and values in their text form.

#include <ostream>

#include "platform/services/record_value.h"

namespace platform {

inline void PrintTo(const Record& record, std::ostream* os) {
  auto e = encodeRecord(record);
  *os << (e.ok ? e.text : "<" + e.error + ">");
}

inline void PrintTo(const RecordValue& value, std::ostream* os) {
  Record r;
  r.set("value", value);
  PrintTo(r, os);
}

}  // namespace platform
