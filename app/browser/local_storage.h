#pragma once
// The save record in the page's localStorage, as the same text the desktop writes to its file.
// A write either replaces the whole item or, when the browser refuses (storage full, private
// mode), leaves the old one and says why.
#include "platform/services/storage.h"

namespace app::browser {

class LocalStorage final : public platform::Storage {
 public:
  explicit LocalStorage(std::string name) : name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  platform::StorageResult write(const platform::Record& record) override;
  platform::ReadResult read() const override;
  bool isEmpty() const override;
  platform::StorageResult clear() override;
  platform::StorageResult quarantine(const std::string& reason) override;

 private:
  std::string name_;
  bool persistAsked_ = false;  // the browser is asked to keep the storage after the first save
};

}  // namespace app::browser
