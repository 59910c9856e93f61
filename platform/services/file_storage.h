#pragma once

// The record as one file in a folder.
//
// A write goes to a temporary file in the same folder, which is flushed to
// the disk, renamed over the record and followed by a flush of the folder.
// A rename within one folder is atomic, so a crash at any moment leaves
// either the old record or the new one on disk, never a torn mix.
//
// Temporary files carry their writer's process id; a write removes only
// those of writers that are gone. Nothing the class creates is opened
// through a symbolic link, and it reads only a regular file, of at most
// kMaxRecordBytes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/storage.h"

namespace platform {

class FileStorage final : public Storage {
 public:
  // `name` becomes a file name inside `folder`; a name that could reach
  // outside the folder (see isSafeName) throws std::invalid_argument.
  // The folder is created on the first write.
  FileStorage(std::filesystem::path folder, std::string name);
  ~FileStorage() override;
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  // Takes the folder for this program alone (an exclusive flock, held until
  // the storage goes away), creating the folder if need be. Fails when
  // another program holds it: one running game per record.
  StorageResult lockFolder();
  // True when the failure of lockFolder() was that another program holds it.
  static bool heldElsewhere(const StorageResult& locked);

  // The largest record read: far above the few kilobytes the game writes.
  static constexpr std::size_t kMaxRecordBytes = 16 * 1024 * 1024;

  // A plain file name: not empty, at most 200 bytes, no '/', '\\', NUL or
  // control characters, no "..", and not starting with '.' (names starting
  // with '.' are this class's temporary files).
  static bool isSafeName(std::string_view name);

  const std::string& name() const override { return name_; }
  const std::filesystem::path& path() const { return path_; }

  StorageResult write(const Record& record) override;
  ReadResult read() const override;
  bool isEmpty() const override;
  StorageResult clear() override;
  StorageResult quarantine(const std::string& reason) override;

  // The steps of a write, in order. A test can make one of them fail, as a
  // full disk or an I/O error would, to check that the old record survives.
  enum class WriteStep { CreateTemp, WriteTemp, SyncTemp, Rename, SyncFolder };
  void failWriteAtForTesting(std::optional<WriteStep> step) { failAt_ = step; }

 private:
  bool shouldFail(WriteStep step) const { return failAt_ == step; }
  void removeStaleTemps() const;
  StorageResult syncFolder(const char* after) const;
  std::string failure(const std::string& what, int err) const;

  std::filesystem::path folder_;
  std::string name_;
  std::filesystem::path path_;
  std::optional<WriteStep> failAt_;
  unsigned tempCounter_ = 0;
  int lock_ = -1;  // the folder, while lockFolder() holds it
};

}  // namespace platform
