#pragma once

// A storage that lives in memory, for tests. It keeps the encoded text, so a
// read goes through the same parser as the file backend, and a test can plant
// raw (damaged) text or make writes fail.

#include <optional>
#include <string>
#include <vector>

#include "platform/services/storage.h"

namespace platform {

class MemoryStorage final : public Storage {
 public:
  explicit MemoryStorage(std::string name = "record");

  const std::string& name() const override { return name_; }
  StorageResult write(const Record& record) override;
  ReadResult read() const override;
  bool isEmpty() const override;
  StorageResult clear() override;
  StorageResult quarantine(const std::string& reason) override;

  // While set, every write fails and leaves the stored text as it was.
  void setFailWrites(bool fail) { failWrites_ = fail; }
  // Stores text as it stands, bypassing the encoder.
  void setRawText(std::string text) { text_ = std::move(text); }
  const std::optional<std::string>& rawText() const { return text_; }
  int writeCount() const { return writes_; }

  struct Quarantined {
    std::string name;
    std::string text;
    std::string reason;
  };
  const std::vector<Quarantined>& quarantined() const { return quarantined_; }

 private:
  std::string name_;
  std::optional<std::string> text_;
  std::vector<Quarantined> quarantined_;
  bool failWrites_ = false;
  int writes_ = 0;
};

}  // namespace platform
