#pragma once
// A fresh private folder under the system's temporary folder, removed with everything in it
// when this object goes. The one such helper: the headless host, the tests and the benchmarks
// all make their folders here.
#include <filesystem>
#include <string>

namespace app {

class TempFolder {
 public:
  // Throws std::runtime_error when no folder can be made.
  explicit TempFolder(const std::string& prefix = "twelve-rooms");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The folder stays when this goes: a failed check keeps what it found for a look.
  void keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

}  // namespace app
