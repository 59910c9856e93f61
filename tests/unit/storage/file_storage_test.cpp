/*
 * Checks the storage that keeps one record as a file in a folder: writing and reading it, setting
 * damaged bytes aside, holding the folder against a second copy and refusing unfit names. The
 * fixture gives its tests a fresh temporary folder with a storage on it, and they compare what the
 * storage answers with what is on disk. Damage, links and leftover temporary files are planted
 * directly in the folder. Failing writes are brought about by naming the step that is to fail, and
 * clearing that setting lets writes work again.
 */
#include "platform/services/file_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/temp_folder.h"
#include "tests/unit/storage/record_printer.h"
#include "tests/unit/support/file_text.h"

namespace {

namespace fs = std::filesystem;
using app::TempFolder;
using platform::FileStorage;
using platform::ReadResult;
using platform::Record;
using platform::RecordValue;
using testing_support::readFile;
using testing_support::writeFile;

// Records made here differ only in score, so a comparison tells which write is on disk. The real
// and the mixed array make it cover more than integers.
Record recordWith(std::int64_t n) {
  Record r;
  r.set("score", RecordValue::integer(n));
  r.set("timeCnt", RecordValue::real(477.5));
  r.set("arr", RecordValue::array({RecordValue::string(""), RecordValue::integer(1)}));
  return r;
}

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // The order of a directory listing is unspecified, so the names are sorted before they are
  // compared. Names with a leading dot are listed too, which is how a leftover temporary file
  // would show.
  std::sort(names.begin(), names.end());
  return names;
}

class FileStorageTest : public ::testing::Test {
 protected:
  // Must stay above storage: members are built in the order of declaration and storage needs this
  // path. They are destroyed in reverse, so the storage goes before its folder.
  TempFolder temp;
  FileStorage storage{temp.path(), "cvsrds20689736"};
};

// The behaviour every storage shares is in storage_contract_test.cpp; here is the file's own.

TEST_F(FileStorageTest, AWriteLeavesOnlyTheRecordInTheFolder) {
  ASSERT_TRUE(storage.write(recordWith(7)).ok);
  // The second write has an existing record to replace, which the first did not.
  ASSERT_TRUE(storage.write(recordWith(8)).ok);
  EXPECT_EQ(filesIn(temp.path()), std::vector<std::string>{"cvsrds20689736"}) << "no temporary file left";
}

TEST_F(FileStorageTest, ZeroByteFileCountsAsEmpty) {
  writeFile(storage.path(), "");
  EXPECT_TRUE(storage.isEmpty());
  EXPECT_EQ(storage.read().status, ReadResult::Status::Empty);
}

TEST_F(FileStorageTest, MissingFolderIsEmptyAndCreatedOnWrite) {
  // Neither "a" nor "b" exists yet. Asking about the record is no error then, and the write
  // creates both levels.
  FileStorage nested(temp.path() / "a" / "b", "rec");
  EXPECT_TRUE(nested.isEmpty());
  ASSERT_TRUE(nested.write(recordWith(3)).ok);
  EXPECT_EQ(nested.read().record, recordWith(3));
}

TEST_F(FileStorageTest, SomethingThatIsNotAFileIsUnreadable) {
  // A folder takes the record's name. Something is there, so it does not count as empty, and the
  // read reports Unreadable with a message instead of treating it as a new game.
  fs::create_directory(storage.path());
  EXPECT_FALSE(storage.isEmpty());
  auto read = storage.read();
  EXPECT_EQ(read.status, ReadResult::Status::Unreadable);
  EXPECT_FALSE(read.message.empty());
}

TEST_F(FileStorageTest, QuarantineMovesTheBytesAsideUnderNumberedNames) {
  const std::string first = "{ damaged one";
  const std::string second = "{ damaged two";
  writeFile(storage.path(), first);
  auto aside = storage.quarantine("line 1, column 3: expected a key");
  ASSERT_TRUE(aside.ok) << aside.message;
  // On success the message carries the new file name. The number goes up with each record set
  // aside, so the second becomes damaged-2 and the first keeps its bytes; the reason goes into a
  // file beside it, with a newline added.
  EXPECT_EQ(aside.message, "cvsrds20689736.damaged-1");
  EXPECT_TRUE(storage.isEmpty());

  writeFile(storage.path(), second);
  aside = storage.quarantine("again");
  ASSERT_TRUE(aside.ok) << aside.message;
  EXPECT_EQ(aside.message, "cvsrds20689736.damaged-2");

  EXPECT_EQ(readFile(temp.path() / "cvsrds20689736.damaged-1"), first);
  EXPECT_EQ(readFile(temp.path() / "cvsrds20689736.damaged-2"), second);
  EXPECT_EQ(readFile(temp.path() / "cvsrds20689736.damaged-1.reason"), "line 1, column 3: expected a key\n");

  // A later save neither overwrites nor disturbs what was moved aside.
  ASSERT_TRUE(storage.write(recordWith(5)).ok);
  EXPECT_EQ(readFile(temp.path() / "cvsrds20689736.damaged-1"), first);
}

// Each step of a write failing in turn, as a full disk or I/O error would.
struct FailingStep {
  const char* name;
  FileStorage::WriteStep step;
  bool newRecordInPlace;  // the step comes after the rename
};

class FileStorageFailingWrite : public FileStorageTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(FileStorageFailingWrite, OldRecordStaysWholeAndTheFailureIsReported) {
  ASSERT_TRUE(storage.write(recordWith(1)).ok);
  // The raw bytes are kept as well as the record, so even a change that still parses to the same
  // record would be noticed.
  const std::string before = readFile(storage.path());

  // Set only after the first write has worked, so that there is an old record that the failing
  // write could harm.
  storage.failWriteAtForTesting(GetParam().step);
  auto result = storage.write(recordWith(2));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("cvsrds20689736"), std::string::npos) << result.message;

  // Failure does not always mean the old record: once the rename is done the new one is in place,
  // although the write still reports that a step went wrong.
  if (GetParam().newRecordInPlace) {
    EXPECT_EQ(storage.read().record, recordWith(2));
  } else {
    EXPECT_EQ(readFile(storage.path()), before);
    EXPECT_EQ(storage.read().record, recordWith(1));
  }
  EXPECT_EQ(filesIn(temp.path()), std::vector<std::string>{"cvsrds20689736"}) << "no temporary file left";

  // With the failure cleared the same storage writes again, so the failed attempt has left nothing
  // behind that blocks the next one.
  storage.failWriteAtForTesting(std::nullopt);
  ASSERT_TRUE(storage.write(recordWith(3)).ok);
  EXPECT_EQ(storage.read().record, recordWith(3));
}

// The steps stand in the order a write takes them. Up to and including a failed rename the old
// record remains; only SyncFolder comes after it, hence the single true.
INSTANTIATE_TEST_SUITE_P(Steps, FileStorageFailingWrite,
                         ::testing::Values(FailingStep{"CreateTemp", FileStorage::WriteStep::CreateTemp, false},
                                           FailingStep{"WriteTemp", FileStorage::WriteStep::WriteTemp, false},
                                           FailingStep{"SyncTemp", FileStorage::WriteStep::SyncTemp, false},
                                           FailingStep{"Rename", FileStorage::WriteStep::Rename, false},
                                           FailingStep{"SyncFolder", FileStorage::WriteStep::SyncFolder, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// A process that has ended: its id names no running writer.
pid_t deadProcess() {
  pid_t pid = ::fork();
  // The child leaves with _exit, which skips the exit handlers and buffered output it copied from
  // the test program.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  // The wait before this collects the child. Without it the child would stay a zombie and its id
  // would still be taken.
  return pid;
}

TEST_F(FileStorageTest, TemporaryFileLeftByACrashIsIgnoredAndCleanedUp) {
  ASSERT_TRUE(storage.write(recordWith(1)).ok);
  // The name holds the record, the writer's process id and a number: for process 4242 it is
  // ".cvsrds20689736.tmp-4242-1". The id tells a crashed writer's file from one still in use.
  const fs::path torn = temp.path() / (".cvsrds20689736.tmp-" + std::to_string(deadProcess()) + "-1");
  writeFile(torn, "{\"score\":");  // a write that never finished
  EXPECT_EQ(storage.read().record, recordWith(1));
  ASSERT_TRUE(storage.write(recordWith(2)).ok);
  EXPECT_FALSE(fs::exists(torn));
  EXPECT_EQ(storage.read().record, recordWith(2));
}

// Another program in the middle of its write: its file is not pulled from under it.
TEST_F(FileStorageTest, TemporaryFileOfALivingWriterStays) {
  // The parent process is alive while the test runs, so its id stands for a writer that is still
  // at work.
  const fs::path writing = temp.path() / (".cvsrds20689736.tmp-" + std::to_string(::getppid()) + "-7");
  writeFile(writing, "{\"score\":");
  ASSERT_TRUE(storage.write(recordWith(2)).ok);
  EXPECT_EQ(readFile(writing), "{\"score\":");
  EXPECT_EQ(storage.read().record, recordWith(2));
}

// Only a regular file is read, and only so much of it: a link to a device that never ends, a
// FIFO nobody writes to and a file far larger than any save are each unreadable at once, and
// the game sets them aside.
TEST_F(FileStorageTest, OnlyARegularFileOfBoundedSizeIsRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
    const char* why;
  };
  const Case cases[] = {
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"link to /dev/urandom", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }, "not a regular file"},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
      {"17 MB file",
       [](const fs::path& p) {
         writeFile(p, "{");
         // Resizing gets the file 1 MB past the 16 MB limit without writing all those bytes.
         fs::resize_file(p, FileStorage::kMaxRecordBytes + 1024 * 1024);
       },
       "larger than 16 MB, far more than a saved game"},
  };
  for (const Case& c : cases) {
    // Every case plants its object under the same record name, so each needs a folder of its own.
    TempFolder folder;
    FileStorage record(folder.path(), "cvsrds20689736");
    c.plant(record.path());
    // Opening a FIFO for reading normally blocks until a writer comes, so a read that did so would
    // hang the test here rather than fail it.
    ReadResult read = record.read();
    EXPECT_EQ(read.status, ReadResult::Status::Unreadable) << c.name;
    EXPECT_EQ(read.message, "record " + record.path().string() + ": " + c.why) << c.name;
  }
}

// A planted link where the damaged record's note would go is left alone, and so is its target.
TEST_F(FileStorageTest, SettingARecordAsideWritesThroughNoLink) {
  const fs::path target = temp.path() / "someone-elses-file";
  writeFile(target, "precious");
  for (const char* planted : {"cvsrds20689736.damaged-1.reason", "cvsrds20689736.damaged-2.reason"})
    fs::create_symlink(target, temp.path() / planted);
  writeFile(storage.path(), "{ damaged");
  auto aside = storage.quarantine("line 1, column 3: expected a key");
  ASSERT_TRUE(aside.ok) << aside.message;
  // No damaged-1 or damaged-2 exists, but their note names are taken by the links. A number is
  // used only if the note's name is free too, so both files get 3.
  EXPECT_EQ(aside.message, "cvsrds20689736.damaged-3");
  EXPECT_EQ(readFile(target), "precious");
  EXPECT_TRUE(fs::is_symlink(temp.path() / "cvsrds20689736.damaged-1.reason"));
  EXPECT_EQ(readFile(temp.path() / "cvsrds20689736.damaged-3.reason"), "line 1, column 3: expected a key\n");
}

// One running game per record folder: the second copy is told, and takes over once the first
// has gone.
TEST_F(FileStorageTest, TheFolderIsHeldByOneCopyAtATime) {
  ASSERT_TRUE(storage.lockFolder().ok);
  EXPECT_TRUE(storage.lockFolder().ok) << "holding it again is no conflict";
  {
    // The refusal holds between two storages in one process as well, which lets the test do
    // without a second program.
    FileStorage second(temp.path(), "cvsrds20689736");
    platform::StorageResult locked = second.lockFolder();
    EXPECT_FALSE(locked.ok);
    EXPECT_TRUE(FileStorage::heldElsewhere(locked));
    EXPECT_EQ(locked.message,
              "the game is already running: another copy holds the record folder " + temp.path().string());
  }
  // A folder of its own, because the fixture's storage still holds the outer one.
  auto first = std::make_unique<FileStorage>(temp.path() / "sub", "rec");
  ASSERT_TRUE(first->lockFolder().ok) << "the folder is created for the lock";
  // Destroying the storage gives up its hold, so the next one on the same folder succeeds.
  first.reset();
  FileStorage after(temp.path() / "sub", "rec");
  EXPECT_TRUE(after.lockFolder().ok);
}

TEST_F(FileStorageTest, WriteIntoAFolderThatIsAFileFails) {
  writeFile(temp.path() / "plain", "x");
  FileStorage blocked(temp.path() / "plain", "rec");
  auto result = blocked.write(recordWith(1));
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(readFile(temp.path() / "plain"), "x");
}

// isSafeName and the constructor have to agree: a name the first refuses makes the second throw.
// The table marks the edges: 200 characters pass and 201 do not, and one dot inside a name passes
// while two in a row or a leading one do not.
TEST(FileStorageName, OnlyPlainFileNamesAreAccepted) {
  struct Case {
    // A std::string and not a C string, so that a name can hold a zero byte; the case "a\0b" gives
    // its length, 3, for that reason.
    std::string name;
    bool safe;
  };
  const Case cases[] = {
      {"cvsrds20689736", true},
      {"save-1.rec", true},
      {"a.b", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../x", false},
      {"a/b", false},
      {"/etc/passwd", false},
      {"a\\b", false},
      {"x..y", false},
      {".hidden", false},
      {std::string("a\0b", 3), false},
      {"tab\tname", false},
      {std::string(201, 'a'), false},
      {std::string(200, 'a'), true},
  };
  TempFolder temp;
  for (const Case& c : cases) {
    EXPECT_EQ(FileStorage::isSafeName(c.name), c.safe) << "name \"" << c.name << "\"";
    if (c.safe) {
      EXPECT_NO_THROW(FileStorage(temp.path(), c.name));
    } else {
      EXPECT_THROW(FileStorage(temp.path(), c.name), std::invalid_argument) << "name \"" << c.name << "\"";
    }
  }
}

}  // namespace
