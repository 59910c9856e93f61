/*
 * Stores one record as a file and replaces it whole: new data goes to a temporary file, is synced
 * and renamed over the record, and then the folder is synced. Reading separates nothing stored,
 * unreadable, damaged and good data, and quarantine() moves a record aside under a free name. The
 * folder lock is taken only by lockFolder(), so a caller that wants to be alone calls it before
 * the rest. shouldFail() lets single write steps fail on demand, through the same error paths as
 * real failures.
 */
#include "platform/services/file_storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor on every early return.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same number twice, and by then it might belong to another file.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Reports the close error, which on some file systems is the first sign
  // that written data did not reach the disk.
  int close() {
    int rc = ::close(fd_);
    // Given up even when close fails, so the destructor does not close the number again.
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // write may take less than asked: if 4096 of 10000 bytes go out, the loop continues with the
    // remaining 5904. A signal that interrupts it only causes another try.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int syncFd(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

// The name is joined to the folder, so separators and `..` are refused, and a leading dot is kept
// for temporary files. The limit of 200 leaves room for the suffixes added here within the 255
// bytes that common file systems allow.
bool FileStorage::isSafeName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Unsigned, so that UTF-8 bytes above 127 are not negative and taken for control characters.
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

FileStorage::FileStorage(fs::path folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {
  if (!isSafeName(name_)) {
    throw std::invalid_argument("record name \"" + name_ + "\" is not a plain file name");
  }
  path_ = folder_ / name_;
}

FileStorage::~FileStorage() {
  // Closing the descriptor also releases the lock.
  if (lock_ >= 0) ::close(lock_);
}

namespace {
// heldElsewhere() recognises this case by the prefix, so any other failure message must not begin
// with it.
constexpr const char* kHeldElsewhere = "the game is already running: ";
}

StorageResult FileStorage::lockFolder() {
  // A second open and flock would collide with our own lock, since flock belongs to the open file
  // and not to the process.
  if (lock_ >= 0) return StorageResult::success();
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return StorageResult::failure("record folder " + folder_.string() + ": cannot create it: " + ec.message());
  int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return StorageResult::failure(failure("cannot open the folder", errno));
  // Does not wait: a lock held by another copy fails at once with EWOULDBLOCK. The system drops
  // the lock when its holder dies, so a crash leaves nothing to clean up.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, as close may overwrite errno.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      return StorageResult::failure(kHeldElsewhere + ("another copy holds the record folder " + folder_.string()));
    return StorageResult::failure(failure("cannot lock the folder", err));
  }
  lock_ = fd;
  return StorageResult::success();
}

bool FileStorage::heldElsewhere(const StorageResult& locked) {
  return !locked.ok && locked.message.rfind(kHeldElsewhere, 0) == 0;
}

std::string FileStorage::failure(const std::string& what, int err) const {
  return "record " + path_.string() + ": " + what + ": " + std::strerror(err);
}

namespace {
// The writer of a temporary file ".NAME.tmp-PID-N", when the name says.
std::optional<pid_t> writerOf(const std::string& file, const std::string& prefix) {
  if (file.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  pid_t pid = 0;
  std::size_t i = prefix.size();
  // For prefix ".save.tmp-", the file ".save.tmp-123-4" gives 123. The bound keeps pid at
  // 999999999 or less, so it cannot overflow; a longer number stops at a digit where '-' is
  // expected and is rejected.
  for (; i < file.size() && file[i] >= '0' && file[i] <= '9' && pid < 100000000; ++i) pid = pid * 10 + (file[i] - '0');
  if (i == prefix.size() || i >= file.size() || file[i] != '-' || pid <= 0) return std::nullopt;
  return pid;
}

// Signal 0 only tests whether the process exists; EPERM means it does but belongs to another user.
bool alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }
}  // namespace

void FileStorage::removeStaleTemps() const {
  // Left behind by a writer that died in the middle of a write; the record
  // itself is whole, so these hold nothing worth keeping. A living writer's
  // file is in the middle of its write and stays.
  const std::string prefix = "." + name_ + ".tmp-";
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string file = it->path().filename().string();
    std::optional<pid_t> writer = writerOf(file, prefix);
    // Files with our own PID are removed too: write() calls this before creating its file, so they
    // come from an earlier attempt or a dead process that had the same number.
    if (!writer || (*writer != ::getpid() && alive(*writer))) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

// A rename or removal is a change to the folder, so syncing the file alone does not secure it. On
// failure the change has still been made, which is why the message opens with `after`.
StorageResult FileStorage::syncFolder(const char* after) const {
  Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int err = dir.valid() ? 0 : errno;
  if (err == 0) err = shouldFail(WriteStep::SyncFolder) ? EIO : syncFd(dir.get());
  if (err != 0) return StorageResult::failure(failure(std::string(after) + " but the folder could not be synced", err));
  return StorageResult::success();
}

StorageResult FileStorage::write(const Record& record) {
  // Encoded before anything on disk is touched, so a record that cannot be encoded leaves the old
  // one as it was.
  EncodeResult encoded = encodeRecord(record);
  if (!encoded.ok) return StorageResult::failure("record " + path_.string() + ": cannot encode: " + encoded.error);

  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return StorageResult::failure("record " + path_.string() + ": cannot create the folder: " + ec.message());
  removeStaleTemps();

  // In the same folder because rename cannot cross file systems. The PID lets other writers tell
  // whose file it is.
  const fs::path temp =
      folder_ / ("." + name_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter_));
  // O_EXCL refuses a name that already exists, links included. The forced failure sets errno and
  // yields -1, just as a failed open does.
  Fd fd(shouldFail(WriteStep::CreateTemp)
            ? (errno = EACCES, -1)
            : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.valid()) return StorageResult::failure(failure("cannot create the temporary file", errno));

  // Removes only the temporary file; used before the rename takes effect, so the old record is
  // still in place.
  auto abandon = [&](const std::string& what, int err) {
    if (fd.valid()) fd.close();
    std::error_code ignored;
    fs::remove(temp, ignored);
    return StorageResult::failure(failure(what, err));
  };

  const std::string& text = encoded.text;
  int err = 0;
  if (shouldFail(WriteStep::WriteTemp)) {
    // As a full disk would: part of the data lands, then the write fails.
    writeAll(fd.get(), text.data(), text.size() / 2);
    err = ENOSPC;
  } else {
    err = writeAll(fd.get(), text.data(), text.size());
  }
  if (err != 0) return abandon("cannot write the temporary file", err);

  // Must come before the rename: otherwise a power loss could leave the record's name on a file
  // whose data never reached the disk.
  err = shouldFail(WriteStep::SyncTemp) ? EIO : syncFd(fd.get());
  if (err != 0) return abandon("cannot sync the temporary file", err);
  err = fd.close();
  if (err != 0) return abandon("cannot close the temporary file", err);

  if (shouldFail(WriteStep::Rename) || ::rename(temp.c_str(), path_.c_str()) != 0) {
    return abandon("cannot replace the record", shouldFail(WriteStep::Rename) ? EIO : errno);
  }
  // The new record is in place; without the folder sync the rename itself
  // might not survive a power loss, so that is still a failure to report.
  return syncFolder("the record was replaced");
}

ReadResult FileStorage::read() const {
  ReadResult result;
  // O_NONBLOCK: a FIFO in the record's place must not hold the start-up until a writer comes.
  Fd fd(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return result;  // nothing stored
    result.status = ReadResult::Status::Unreadable;
    result.message = failure("cannot open", errno);
    return result;
  }
  struct stat st {};
  // Asks about the open descriptor and not the path, so the file checked is the one that is read.
  if (::fstat(fd.get(), &st) != 0) {
    result.status = ReadResult::Status::Unreadable;
    result.message = failure("cannot read", errno);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.status = ReadResult::Status::Unreadable;
    result.message = "record " + path_.string() + ": not a regular file";
    return result;
  }
  std::string text;
  char buf[16384];
  while (true) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadResult::Status::Unreadable;
      result.message = failure("cannot read", errno);
      return result;
    }
    if (n == 0) break;
    // Tested before appending, and on bytes actually read, so a file that grows meanwhile cannot
    // push the text past the limit.
    if (text.size() + static_cast<std::size_t>(n) > kMaxRecordBytes) {
      result.status = ReadResult::Status::Unreadable;
      result.message = "record " + path_.string() + ": larger than " + std::to_string(kMaxRecordBytes / (1024 * 1024)) +
                       " MB, far more than a saved game";
      return result;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  // An empty file counts as nothing stored, in agreement with isEmpty().
  if (text.empty()) return result;
  ParseResult parsed = parseRecord(text);
  if (!parsed.ok) {
    // Damaged means the bytes were read but do not parse; failures to get at them are Unreadable.
    result.status = ReadResult::Status::Damaged;
    result.message = path_.string() + ", " + parsed.error;
    return result;
  }
  result.status = ReadResult::Status::Data;
  result.record = std::move(parsed.record);
  return result;
}

bool FileStorage::isEmpty() const {
  struct stat st {};
  // Other errors, such as a folder that may not be searched, answer false: not knowing is not the
  // same as empty.
  if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
  return S_ISREG(st.st_mode) && st.st_size == 0;
}

StorageResult FileStorage::clear() {
  if (::unlink(path_.c_str()) != 0) {
    // A record that is already gone counts as cleared.
    if (errno == ENOENT || errno == ENOTDIR) return StorageResult::success();
    return StorageResult::failure(failure("cannot remove", errno));
  }
  return syncFolder("the record was removed");
}

StorageResult FileStorage::quarantine(const std::string& reason) {
  if (isEmpty()) return StorageResult::failure("record " + path_.string() + " is empty; nothing to move aside");
  std::string asideName;
  fs::path aside;
  for (int n = 1;; ++n) {
    asideName = name_ + ".damaged-" + std::to_string(n);
    aside = folder_ / asideName;
    std::error_code ec;
    // Both the file and its note must be free: with .damaged-1 and a lone .damaged-2.reason
    // present, 3 is chosen. symlink_status does not follow links, so a dangling link also counts
    // as taken.
    if (!fs::exists(fs::symlink_status(aside, ec)) &&
        !fs::exists(fs::symlink_status(folder_ / (asideName + ".reason"), ec)))
      break;
    if (n >= 100000) return StorageResult::failure("record " + path_.string() + ": no free name to move it aside");
  }
  if (::rename(path_.c_str(), aside.c_str()) != 0) {
    return StorageResult::failure(failure("cannot move the record aside to " + asideName, errno));
  }
  // The note helps whoever looks at the damaged file later; losing it
  // loses nothing of the record itself, so its failure is not reported.
  if (!reason.empty()) {
    const fs::path note = folder_ / (asideName + ".reason");
    // Created new: a file or link already there under that name stays untouched.
    Fd fd(::open(note.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.valid()) {
      const std::string line = reason + "\n";
      writeAll(fd.get(), line.data(), line.size());
      syncFd(fd.get());
    }
  }
  // Comes after the note is created, so one sync covers the rename and the note's entry.
  StorageResult synced = syncFolder(("the record was moved aside to " + asideName).c_str());
  if (!synced) return synced;
  // On success the message carries the new file name instead of an error.
  return {true, asideName};
}

}  // namespace platform
