#pragma once
// Children that tests fork and end outright.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace sss::testing {

// Kills the child with SIGKILL and reaps it, so that no zombie outlives the
// test; a pid already ended (or never started) is left alone.
inline void KillAndReap(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace sss::testing
