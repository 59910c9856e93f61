#include "app/desktop/desktop_browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app::desktop {

std::string DesktopBrowser::resolve(std::string_view address, std::string& why) const {
  platform::PageAddress page = platform::checkPageAddress(address);
  if (page.refused()) {
    why = "not an address the game may open (" + page.refusal + ")";
    return {};
  }
  if (page.kind == platform::PageAddress::Kind::Web) return page.path;
  if (gameFolder_.empty()) {
    why = "the game's pages were not found beside the program";
    return {};
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(gameFolder_) / page.path, ec)) {
    why = "no " + page.path + " in " + gameFolder_;
    return {};
  }
  return platform::fileAddress(gameFolder_, page);
}

platform::PageOpened DesktopBrowser::openInNewWindow(std::string_view address) {
  std::string why;
  std::string target = resolve(address, why);
  if (target.empty()) return platform::PageOpened::refused(why);
  // The child that fails to start the opener writes its errno here; a successful exec closes
  // the pipe (close-on-exec), so the read below ends at once either way.
  int report[2];
  if (pipe2(report, O_CLOEXEC) < 0)
    return platform::PageOpened::refused(std::string("no pipe: ") + std::strerror(errno));
  // Two forks: the opener's process is the grandchild, so it never lingers as our zombie and
  // the game goes on at once.
  pid_t child = fork();
  if (child < 0) {
    int e = errno;
    close(report[0]);
    close(report[1]);
    return platform::PageOpened::refused("cannot start " + opener_ + ": " + std::strerror(e));
  }
  if (child == 0) {
    close(report[0]);
    setsid();
    pid_t grandchild = fork();
    if (grandchild != 0) {
      if (grandchild < 0) {
        int e = errno;
        (void)!write(report[1], &e, sizeof e);
      }
      _exit(0);
    }
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
    }
    const char* argv[] = {opener_.c_str(), target.c_str(), nullptr};
    execvp(opener_.c_str(), const_cast<char* const*>(argv));
    int e = errno;
    (void)!write(report[1], &e, sizeof e);
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int failed = 0;
  ssize_t got;
  while ((got = read(report[0], &failed, sizeof failed)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (got == ssize_t(sizeof failed))
    return platform::PageOpened::refused("cannot start " + opener_ + ": " + std::strerror(failed));
  return {};
}

}  // namespace app::desktop
