#pragma once
// The save record in the page's localStorage, as the same text the desktop writes to its file.
// A write either replaces the whole item or, when the browser refuses (storage full, private
// mode), leaves the old one and says why. Each save also notes which page wrote it, so that a
// tab never saves over a record another tab wrote since this one loaded it.
#include <optional>
#include <string>

#include "platform/services/storage.h"

namespace app::browser {

class LocalStorage final : public platform::Storage {
 public:
  explicit LocalStorage(std::string name);
  const std::string& name() const override { return name_; }
  platform::StorageResult write(const platform::Record& record) override;
  platform::ReadResult read() const override;
  bool isEmpty() const override;
  platform::StorageResult clear() override;
  platform::StorageResult quarantine(const std::string& reason) override;

 private:
  std::string name_;
  std::string writerKey_;                    // the item that names the last page to save
  std::string page_;                         // this page's name, new at every load
  mutable std::optional<std::string> seen_;  // the last writer this page knows of
  int writes_ = 0;
  bool persistAsked_ = false;  // the browser is asked to keep the storage after the first save
};

}  // namespace app::browser
