/*
 * Forks an X server and learns its display number through a pipe: the child has it written to
 * descriptor 3, the parent reads up to the newline and exports it, "7" becoming ":7".
 */
#include "tests/support/Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace test_support {

bool Xvfb::start(const std::string& screen) {
  if (access("/usr/bin/Xvfb", X_OK) != 0) {
    why_ = "Xvfb is not installed";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why_ = "no pipe for Xvfb";
    return false;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fds[1], 3);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten",
          "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // While the parent held this end open, a child that exits early would never give end-of-file.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The five seconds start anew for each byte; a failed fork leaves number empty.
  while (pid_ > 0 && poll(&p, 1, 5000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    why_ = "Xvfb did not start";
    stop();
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}

void Xvfb::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    // Makes a repeated stop(), as from the destructor, do nothing.
    pid_ = -1;
  }
}

}  // namespace test_support
