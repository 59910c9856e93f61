// Kills twelve-rooms with SIGKILL at random moments while it saves in a loop (--save-loop), a few
// hundred times, and after every kill loads the record as the game would: it must be the last
// save the program reported or the one it was writing, whole, never a torn mix or a damaged file.
//
// With `two`, each round starts two copies on the one folder at once: the one that finds the
// folder held must stop by itself, saying so, and the other is killed as before.
//
//   save_kill_test PROGRAM [ROUNDS] [SEED] [two]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/save_loop.h"
#include "app/temp_folder.h"
#include "packages/Globe/Globe1.h"
#include "platform/services/file_storage.h"
#include "platform/services/memory_storage.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int out = -1;  // the read end of its standard output
};

Child start(const std::string& program, const std::string& folder) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::execl(program.c_str(), program.c_str(), "--save-loop", folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// Reads what is there until `deadline` (or until `until` appears in what was read), without
// blocking past it. False at the end of the output.
bool readUntil(int fd, std::string& got, Clock::time_point deadline, const char* until = nullptr) {
  for (;;) {
    if (until && got.find(until) != std::string::npos) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) return true;
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return true;
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got.append(buf, static_cast<std::size_t>(n));
  }
}

platform::Record expectedRecord(std::int64_t n) {
  platform::MemoryStorage scratch;
  game::Globe1 g(scratch);
  app::fillForSave(g, n);
  return g.toRecord();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: save_kill_test PROGRAM [ROUNDS] [SEED]\n";
    return 2;
  }
  const std::string program = argv[1];
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 300;
  const unsigned seed = argc > 3 && std::strcmp(argv[3], "-") != 0
                            ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                            : std::random_device{}();
  const bool two = argc > 4 && std::string(argv[4]) == "two";
  std::mt19937 rng(seed);
  ::signal(SIGPIPE, SIG_IGN);

  std::optional<app::TempFolder> scratch;
  try {
    scratch.emplace("twelve-rooms-kill");
  } catch (const std::exception& e) {
    std::cerr << "save_kill_test: no temporary folder: " << e.what() << "\n";
    return 1;
  }
  const fs::path folder = scratch->path();
  const std::string name(game::Globe1::RECORD_NAME);
  auto fail = [&](int round, const std::string& why) {
    scratch->keep();
    std::cerr << "save_kill_test: round " << round << " of " << rounds << " (seed " << seed << "): " << why
              << "\n  the folder is kept: " << folder << "\n";
    return 1;
  };

  std::int64_t last = 0;  // the save found in the folder after the previous kill
  int midWrite = 0, afterRename = 0, beforeLoaded = 0, saves = 0, refused = 0;
  for (int round = 1; round <= rounds; ++round) {
    Child child = start(program, folder.string());
    if (two) {
      // Both race for the folder; the loser must end by itself before it loads anything.
      Child other = start(program, folder.string());
      pid_t ended = 0;
      int status = 0;
      for (auto until = Clock::now() + std::chrono::seconds(20); ended == 0 && Clock::now() < until;) {
        for (pid_t p : {child.pid, other.pid}) {
          if (ended == 0 && ::waitpid(p, &status, WNOHANG) == p) ended = p;
        }
        if (ended == 0) ::usleep(200);
      }
      if (ended == 0) {
        for (pid_t p : {child.pid, other.pid}) ::kill(p, SIGKILL), ::waitpid(p, nullptr, 0);
        return fail(round, "both copies ran on one folder");
      }
      if (!(WIFEXITED(status) && WEXITSTATUS(status) == app::kAlreadyRunning))
        return fail(round, "the second copy ended with status " + std::to_string(status) + ", not as already running");
      ++refused;
      if (ended == child.pid) {
        ::close(child.out);
        child = other;
      } else {
        ::close(other.out);
      }
    }
    std::string out;
    // Mostly a kill while saves run, now and then one while the program starts or loads.
    const bool early = !two && rng() % 10 == 0;
    if (!early && !readUntil(child.out, out, Clock::now() + std::chrono::seconds(20), "\n")) {
      ::waitpid(child.pid, nullptr, 0);
      return fail(round, "the program ended before it had loaded the record: " + out);
    }
    const auto delay = std::chrono::microseconds(early ? rng() % 3000 : rng() % 12000);
    bool open = readUntil(child.out, out, Clock::now() + delay);
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    while (open) open = readUntil(child.out, out, Clock::now() + std::chrono::seconds(5));
    ::close(child.out);
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      std::ostringstream why;
      why << "the program was not killed but ended by itself (status " << status << "); it wrote: " << out;
      return fail(round, why.str());
    }

    // What it said: "loaded N" (the record it found), then "saved N" for each save that returned.
    std::int64_t reported = last;
    bool sawLoaded = false;
    std::istringstream lines(out);
    std::string word;
    std::int64_t n = 0;
    while (lines >> word >> n) {
      if (word == "loaded") {
        sawLoaded = true;
        if (n != last)
          return fail(
              round, "the program loaded save " + std::to_string(n) + ", the folder held save " + std::to_string(last));
      } else if (word == "saved") {
        if (n != reported + 1) return fail(round, "saves out of order: " + out);
        reported = n;
        ++saves;
      }
    }
    if (!sawLoaded) ++beforeLoaded;

    // Stray temporary files say the kill came in the middle of a write.
    bool temp = false;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string file = e.path().filename().string();
      if (file == name) continue;
      if (file.rfind("." + name + ".tmp-", 0) == 0) {
        temp = true;
      } else {
        return fail(round, "an unexpected file in the folder: " + file + " (a damaged record moved aside?)");
      }
    }
    midWrite += temp;

    // The record as the game loads it at its next start.
    platform::FileStorage storage(folder, name);
    game::Globe1 globe(storage);
    game::Globe1::LoadResult loaded = globe.LOADFUN();
    if (loaded.outcome == game::Globe1::LoadOutcome::Empty) {
      if (reported != 0) return fail(round, "no record after save " + std::to_string(reported) + " was reported");
      continue;
    }
    if (!loaded.loaded()) return fail(round, "the record does not load: " + loaded.message);
    const std::int64_t found = globe.score;
    if (found != reported && found != reported + 1) {
      return fail(round, "the record is save " + std::to_string(found) + ", but the last reported save was " +
                             std::to_string(reported));
    }
    if (!(globe.toRecord() == expectedRecord(found))) {
      return fail(round, "the record has the number of save " + std::to_string(found) + " but not all of its fields");
    }
    afterRename += found == reported + 1;
    last = found;
  }

  std::cout << "save_kill_test: " << rounds << " kills (seed " << seed << "), " << saves << " saves reported, "
            << midWrite << " kills in the middle of a write, " << afterRename
            << " after the new record was in place but before it was reported, " << beforeLoaded
            << " before the record was loaded";
  if (two) std::cout << ", " << refused << " second copies refused";
  std::cout << "; every time the old record or the new one, whole, and no save lost\n";
  if (midWrite == 0) {
    std::cerr << "save_kill_test: no kill came in the middle of a write, so this run proved nothing\n";
    return 1;
  }
  return 0;
}
