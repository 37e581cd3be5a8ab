#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/launch.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_sequences.h"

namespace sss {
namespace {

// The one copy of the terminal's state, reachable from signal handlers; only
// async-signal-safe calls touch it there.
struct SavedTerminal {
  termios modes{};
  char restore_bytes[160] = {};
  std::size_t restore_length = 0;
  int wake_read = -1;
  int wake_write = -1;
  int restore_fd = -1;  // the terminal once more, non-blocking, for the restore only
  int saved_stderr = -1;
  int stderr_buffer = -1;
  std::atomic<bool> active{false};
  std::atomic<bool> gone{false};
  std::atomic<bool> given_back{
      false};  // the shell's since a stop, until taken back in the foreground
  std::atomic<int> ending{0};
  std::atomic<bool> resized{false};
  std::atomic<bool> stop_asked{false};
  std::atomic<bool> continued{false};
};

SavedTerminal saved;

constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// Every signal whose default action ends the process. Those sent from outside
// end the run from the read loop; those raised by a fault (or sent as if by
// one) cannot wait for it.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU,   SIGXFSZ,
                                  SIGIO,   SIGPWR,  SIGPROF, SIGVTALRM, SIGSTKFLT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// The dispositions found at the start, by signal number, put back at the end.
struct sigaction previous_actions[NSIG];

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// The restore goes out even after a hang-up signal, since the terminal often
// still exists (a multiplexer, a manual kill), but it must never block on one
// that is gone or stuck: a non-blocking descriptor of its own, a short wait
// for room, and whatever does not fit is dropped.
void WriteWithoutBlocking(const char* bytes, std::size_t length) {
  constexpr int kWaitMilliseconds = 100;
  const int fd = saved.restore_fd >= 0 ? saved.restore_fd : STDOUT_FILENO;
  while (length > 0) {
    pollfd room{fd, POLLOUT, 0};
    const int ready = poll(&room, 1, kWaitMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (room.revents & (POLLERR | POLLHUP | POLLNVAL))) return;
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// A second description of the terminal, so that O_NONBLOCK does not reach the
// standard output shared with the shell.
void OpenRestoreDescriptor() {
  if (saved.restore_fd >= 0) return;
  saved.restore_fd = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Whether this process group has the terminal. From the background a write
// or a change of modes would stop it (SIGTTOU) instead of ending it.
bool InForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

// Async-signal-safe: tcgetpgrp, getpgrp, poll, write(2), tcsetattr and dup2
// only. A terminal given back at a stop, or held by another job, is the
// shell's: nothing is sent to it.
void EmergencyRestore() {
  if (!saved.active.exchange(false)) return;
  if (!saved.given_back && InForeground()) {
    if (!saved.gone) WriteWithoutBlocking(saved.restore_bytes, saved.restore_length);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved.modes);
  }
  if (saved.saved_stderr >= 0) dup2(saved.saved_stderr, STDERR_FILENO);
}

void Wake() {
  int saved_errno = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = write(saved.wake_write, &byte, 1);
  errno = saved_errno;
}

// Ends the process as the signal's default action does, so that whoever
// waits for it sees which signal it was (a core dump included). Also from a
// handler: sigaction, sigprocmask and raise are async-signal-safe.
[[noreturn]] void EndBySignal(int signal_number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

// Ending signals only note themselves and wake the read loop, which ends the
// run without touching the data files. A second one while the first waits
// means the program is not listening: give the terminal back and go.
void OnEndingSignal(int signal_number) {
  int expected = 0;
  if (!saved.ending.compare_exchange_strong(expected, signal_number)) {
    EmergencyRestore();
    EndBySignal(signal_number);
  }
  Wake();
}

void OnResize(int) {
  saved.resized = true;
  Wake();
}

// A stop is taken in the read loop, which gives the terminal back first.
void OnStop(int) {
  saved.stop_asked = true;
  Wake();
}

// Also after a stop that could not be caught (SIGSTOP): the shell has drawn
// over the screen and may have changed the modes.
void OnContinue(int) {
  saved.continued = true;
  Wake();
}

void OnCrash(int signal_number) {
  EmergencyRestore();
  EndBySignal(signal_number);
}

void Install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

// A signal the program was started with ignored (nohup, a background job)
// stays ignored.
void InstallUnlessIgnored(int signal_number, void (*handler)(int), int flags) {
  sigaction(signal_number, nullptr, &previous_actions[signal_number]);
  if (previous_actions[signal_number].sa_handler != SIG_IGN) Install(signal_number, handler, flags);
}

// The real-time signals end a process too.
std::vector<int> EndingSignals() {
  std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
    signals.push_back(signal_number);
  return signals;
}

void InstallHandlers() {
  for (int signal_number : EndingSignals())
    InstallUnlessIgnored(signal_number, OnEndingSignal, SA_RESTART);
  for (int signal_number : kCrashSignals)
    InstallUnlessIgnored(signal_number, OnCrash, SA_RESETHAND);
  InstallUnlessIgnored(SIGTSTP, OnStop, SA_RESTART);
  InstallUnlessIgnored(SIGWINCH, OnResize, SA_RESTART);
  InstallUnlessIgnored(SIGCONT, OnContinue, SA_RESTART);
}

void PutBack(int signal_number) {
  sigaction(signal_number, &previous_actions[signal_number], nullptr);
}

void RemoveHandlers() {
  for (int signal_number : EndingSignals()) PutBack(signal_number);
  for (int signal_number : kCrashSignals) PutBack(signal_number);
  for (int signal_number : {SIGTSTP, SIGWINCH, SIGCONT}) PutBack(signal_number);
}

void PrepareRestoreBytes(bool mouse, std::string_view give_back) {
  std::string bytes = mouse ? kMouseOff : "";
  bytes += give_back;
  bytes.copy(saved.restore_bytes, sizeof saved.restore_bytes - 1);
  saved.restore_length = bytes.size();
}

std::string TakeOverBytes(bool mouse, std::string_view take_over) {
  return std::string(take_over) + (mouse ? kMouseOn : "");
}

// Messages written to standard error while the screen is up would scramble
// it: they wait in a file and are shown after the terminal is given back.
void HoldStandardError() {
  FILE* buffer = std::tmpfile();
  if (buffer == nullptr) return;
  saved.stderr_buffer = dup(fileno(buffer));
  std::fclose(buffer);
  saved.saved_stderr = dup(STDERR_FILENO);
  if (saved.stderr_buffer >= 0 && saved.saved_stderr >= 0) dup2(saved.stderr_buffer, STDERR_FILENO);
}

void ReplayStandardError() {
  if (saved.stderr_buffer < 0) return;
  lseek(saved.stderr_buffer, 0, SEEK_SET);
  char chunk[4096];
  for (ssize_t got; (got = read(saved.stderr_buffer, chunk, sizeof chunk)) > 0;)
    WriteAll(STDERR_FILENO, chunk, static_cast<std::size_t>(got));
  close(saved.stderr_buffer);
  saved.stderr_buffer = -1;
}

void RestoreAtExit() { EmergencyRestore(); }

// The shell gets the terminal as it was, and the stop is the real one (the
// shell reports it as such); the run goes on from here when continued.
void StopWithTerminalGivenBack() {
  if (InForeground()) {
    if (!saved.gone) WriteWithoutBlocking(saved.restore_bytes, saved.restore_length);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved.modes);  // no wait on a terminal that is not reading
  }
  saved.given_back = true;
  Install(SIGTSTP, SIG_DFL, 0);
  raise(SIGTSTP);
  Install(SIGTSTP, OnStop, SA_RESTART);
}

}  // namespace

termios ProgramModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  // Bytes go out as written: a line feed only moves down, as the renderer
  // counts it.
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Ctrl-Z suspends and the terminal's quit key ends the run, as its
  // settings say. Ctrl-C comes in as a key, read as F10, so that it takes
  // the program's own way out and asks before unsaved work is dropped.
  modes.c_lflag |= ISIG;
  if (modes.c_cc[VINTR] == 0x03) modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

void RequireUsableTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw LaunchError("standard input and output must be a terminal (or run with --headless)");
  ReadTerminfo(std::getenv("TERM"));  // refuses a kind unknown or unable to place the cursor
}

TerminalSession::TerminalSession(bool mouse, std::string_view take_over,
                                 std::string_view give_back) {
  RequireUsableTerminal();
  if (saved.active) throw LaunchError("the terminal is already in use");
  if (tcgetattr(STDIN_FILENO, &saved.modes) != 0)
    throw LaunchError("cannot read the terminal's settings");
  int pipe_ends[2];
  if (saved.wake_read < 0) {
    if (pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) throw LaunchError("cannot make a pipe");
    saved.wake_read = pipe_ends[0];
    saved.wake_write = pipe_ends[1];
  }
  PrepareRestoreBytes(mouse, give_back);
  take_over_bytes_ = TakeOverBytes(mouse, take_over);
  OpenRestoreDescriptor();
  saved.gone = false;
  saved.ending = 0;
  saved.resized = false;
  saved.stop_asked = false;
  saved.continued = false;
  saved.given_back = false;
  termios raw = ProgramModes(saved.modes);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  saved.active = true;
  InstallHandlers();
  static bool exit_hook = std::atexit(RestoreAtExit) == 0;
  (void)exit_hook;
  HoldStandardError();
  Write(take_over_bytes_);
}

int TerminalSession::InputFd() const { return STDIN_FILENO; }
int TerminalSession::WakeFd() const { return saved.wake_read; }

TerminalSession::Signals TerminalSession::TakeSignals() {
  char drain[64];
  while (read(saved.wake_read, drain, sizeof drain) > 0) {
  }
  Signals signals;
  bool taken_back = false;
  if (saved.stop_asked.exchange(false) && saved.active && saved.ending == 0) {
    StopWithTerminalGivenBack();
    taken_back = true;
  }
  if (saved.continued.exchange(false)) taken_back = true;
  // Continued in the background (bg, or a kill that continues the job): the
  // terminal stays the shell's until the program is in the foreground again.
  taken_back = taken_back && saved.active && saved.ending == 0 && InForeground();
  if (taken_back) TakeBack();
  signals.resized = saved.resized.exchange(false) || taken_back;
  signals.ending = saved.ending.load();
  return signals;
}

void TerminalSession::TakeBack() {
  saved.given_back = false;
  termios raw = ProgramModes(saved.modes);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  Write(take_over_bytes_);
}

TerminalSize TerminalSession::Size() const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_row, size.ws_col};
}

bool TerminalSession::Present() const { return !saved.gone; }

void TerminalSession::Write(std::string_view bytes) {
  if (saved.gone || saved.given_back || bytes.empty()) return;
  const char* data = bytes.data();
  std::size_t length = bytes.size();
  while (length > 0) {
    ssize_t written = write(STDOUT_FILENO, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) continue;
    if (written <= 0) {
      saved.gone = true;  // the terminal went away
      return;
    }
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

void TerminalSession::Restore() {
  if (!saved.active) return;
  // After an ending signal the terminal may not be reading: no waiting on it.
  if (!saved.gone && !saved.given_back && saved.ending == 0) tcdrain(STDOUT_FILENO);
  EmergencyRestore();
  RemoveHandlers();
  ReplayStandardError();
  if (saved.saved_stderr >= 0) {
    close(saved.saved_stderr);
    saved.saved_stderr = -1;
  }
}

void TerminalSession::EndAsTheEndingSignal() {
  const int signal_number = saved.ending;
  if (signal_number == 0) return;
  std::fflush(nullptr);
  EndBySignal(signal_number);
}

}  // namespace sss
