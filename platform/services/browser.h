#pragma once
// The device's web browser. The game opens a page and goes on at once.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void openInNewWindow(std::string_view address) = 0;
};

// Opens nothing; keeps the addresses in the order asked.
class HeadlessBrowser final : public Browser {
 public:
  void openInNewWindow(std::string_view address) override { opened_.emplace_back(address); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace platform
