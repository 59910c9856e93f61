#include "app/desktop/desktop_browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app::desktop {

bool DesktopBrowser::isWebAddress(std::string_view a) {
  if (!(a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0)) return false;
  for (char c : a)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return a.size() < 4096;
}

void DesktopBrowser::openInNewWindow(std::string_view address) {
  if (!isWebAddress(address)) {
    log_.write("browser: not a web address, not opened: " + std::string(address.substr(0, 200)));
    return;
  }
  std::string addr(address);
  // Two forks: the opener's process is the grandchild, so it never lingers as our zombie and
  // the game goes on at once.
  pid_t child = fork();
  if (child < 0) {
    log_.write(std::string("browser: cannot start ") + opener_ + ": " + std::strerror(errno));
    return;
  }
  if (child == 0) {
    setsid();
    pid_t grandchild = fork();
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
    }
    const char* argv[] = {opener_.c_str(), addr.c_str(), nullptr};
    execvp(opener_.c_str(), const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace app::desktop
