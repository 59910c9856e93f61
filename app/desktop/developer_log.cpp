/*
 * Sends each line to stderr or appends it to a file that the first write opens, flushing every
 * time so that lines already written outlast a crash.
 */
#include "app/desktop/developer_log.h"

#include <filesystem>
#include <iostream>

#include "app/desktop/data_folder.h"

namespace app::desktop {

DeveloperLog::DeveloperLog(bool toTerminal, std::optional<std::string> file)
    : toTerminal_(toTerminal), file_(std::move(file)) {}

void DeveloperLog::write(std::string_view line) {
  if (toTerminal_) {
    std::cerr << line << '\n' << std::flush;
    return;
  }
  // Set before the attempt, so a failed open is not repeated and later lines are dropped.
  if (!tried_) {
    tried_ = true;
    std::optional<std::string> file = file_;
    if (!file)
      if (auto folder = stateFolder()) file = *folder + "/twelve-rooms.log";
    if (file) {
      std::error_code ec;
      // Opening creates the file but not its folders. Errors land in ec unread, so a bare file
      // name, whose parent path is empty, still goes on to open.
      std::filesystem::create_directories(std::filesystem::path(*file).parent_path(), ec);
      out_.open(*file, std::ios::app);
      if (out_) path_ = *file;
    }
  }
  if (out_) out_ << line << '\n' << std::flush;
}

}  // namespace app::desktop
