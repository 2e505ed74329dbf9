// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/terminal_restore.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace zandorix {
namespace {

// Runs `child` in a process of its own, continues it whenever it stops, and
// gives how it ended.
template <typename Child>
int statusOfChild(Child child) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::_exit(child());
  }
  int status = 0;
  while (::waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status)) {
    ::kill(pid, SIGCONT);
  }
  return status;
}

// A stop (kill -TSTP) gives the terminal back and the game goes on after
// SIGCONT, in the middle of whatever it was doing: errno must be as the
// interrupted code left it, even when the restoring's writes fail.
TEST(TerminalRestore, AStopLeavesErrnoAsItWas) {
  const int status = statusOfChild([] {
    // Not a terminal, and not writable: the restoring fails with EBADF.
    const int readOnly = ::open("/dev/null", O_RDONLY);
    terminal_restore::saveTerminalState(readOnly);
    terminal_restore::setRestoreBytes("\x18");
    terminal_restore::installSignalHandlers();
    errno = EDOM;
    ::raise(SIGTSTP);
    return errno == EDOM ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace zandorix
