#include "platform/printer_port.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/cp437.h"

extern char** environ;

namespace sss {
namespace {

constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;
// How long a job told to end may take before it is killed.
constexpr std::chrono::milliseconds kEndingGrace{500};

bool WriteByte(int fd, std::uint8_t byte) {
  for (;;) {
    ssize_t written = write(fd, &byte, 1);
    if (written == 1) return true;
    if (written < 0 && errno == EINTR) continue;
    return false;
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  for (char byte : bytes)
    if (!WriteByte(fd, static_cast<std::uint8_t>(byte))) return false;
  return true;
}

std::string ExitTrouble(const std::string& command, const siginfo_t& end) {
  if (end.si_code == CLD_EXITED && end.si_status == 0) return "";
  if (end.si_code == CLD_EXITED)
    return command + " ended with exit status " + std::to_string(end.si_status);
  if (end.si_code == CLD_KILLED || end.si_code == CLD_DUMPED)
    return command + " was ended by signal " + std::to_string(end.si_status);
  return command + " ended abnormally";
}

// How the job's leader ended, once it has, without reaping it: while it is
// not reaped its number stays its group's, and cannot pass to another
// process. A leader that cannot be waited for counts as ended.
std::optional<siginfo_t> LeaderEnd(pid_t job) {
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(job), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    if (errno == EINTR) return std::nullopt;
    info.si_code = CLD_EXITED;
    return info;
  }
  if (info.si_pid != job) return std::nullopt;
  return info;
}

bool LeaderEnded(pid_t job) { return LeaderEnd(job).has_value(); }

bool EndsWithin(pid_t job, std::chrono::milliseconds grace) {
  const auto deadline = std::chrono::steady_clock::now() + grace;
  while (!LeaderEnded(job)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A job runs in a process group of its own, so that what it started ends
// with it, whether or not its leader has ended: the group is told to end (a
// stopped one continued to hear it), killed after a short grace, and only
// then the leader reaped.
void EndJobGroup(pid_t job) {
  kill(-job, SIGTERM);
  kill(-job, SIGCONT);
  EndsWithin(job, kEndingGrace);
  kill(-job, SIGKILL);
  while (waitpid(job, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::string EncodeForPrinter(std::uint8_t byte, PrintEncoding encoding) {
  if (encoding == PrintEncoding::kCp437 || byte < 0x7F)
    return std::string(1, static_cast<char>(byte));
  return Cp437ToUtf8(byte);
}

bool ProbePrinter(bool ready, PrintEncoding encoding,
                  const std::function<bool(std::uint8_t)>& send) {
  if (!ready) return false;
  return encoding == PrintEncoding::kUtf8 || (send(' ') && send('\b'));
}

std::vector<std::string> SplitCommandWords(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    char ch = command[i];
    if (ch == ' ' || ch == '\t') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (ch == '\'') {
      std::size_t close = command.find('\'', i + 1);
      if (close == std::string::npos) throw std::invalid_argument("a single quote is not closed");
      word.append(command, i + 1, close - i - 1);
      i = close;
    } else if (ch == '"') {
      for (++i;; ++i) {
        if (i >= command.size()) throw std::invalid_argument("a double quote is not closed");
        if (command[i] == '"') break;
        if (command[i] == '\\' && i + 1 < command.size() &&
            (command[i + 1] == '"' || command[i + 1] == '\\'))
          ++i;
        word += command[i];
      }
    } else if (ch == '\\') {
      if (++i >= command.size()) throw std::invalid_argument("a backslash ends the command");
      word += command[i];
    } else {
      word += ch;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

bool CommandFound(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

bool FilePrinter::Open() {
  if (fd_ >= 0) return true;
  // A FIFO that no program reads is a printer that is not ready, not a wait
  // without end; once open, the page is written as to any file.
  fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ >= 0) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return fd_ >= 0;
}

bool FilePrinter::Ready() { return Open(); }

bool FilePrinter::Send(std::string_view bytes) {
  if (!Open()) return false;
  bool written = WriteAll(fd_, bytes);
  // Each page opens the file afresh, so that a file moved or removed between
  // prints is made again.
  if (!written || bytes.find(static_cast<char>(kFormFeed)) != std::string_view::npos) Close();
  return written;
}

void FilePrinter::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

CommandPrinter::CommandPrinter(const std::string& command, std::chrono::milliseconds patience)
    : command_(command), words_(SplitCommandWords(command)), patience_(patience) {
  // A spooler that quits early must show as a printer error, not end the
  // program.
  signal(SIGPIPE, SIG_IGN);
}

// A command that cannot be started is the page's failure, reported as any
// other job's: the printer itself is always ready.
bool CommandPrinter::Ready() {
  // Only the probe asks, and it comes before a page: what is left of a page
  // that was never finished is given up.
  if (pipe_ >= 0 || page_failed_) {
    StopFeeding();
    LeaveRunning(job_);
    job_ = -1;
    page_failed_ = cut_short_ = false;
    start_failure_.clear();
  }
  after_form_feed_ = false;
  return true;
}

bool CommandPrinter::Send(std::string_view bytes) {
  bool taken = true;
  for (char byte : bytes) taken = TakeByte(byte) && taken;
  return taken;
}

bool CommandPrinter::TakeByte(char byte) {
  // The line end after the form feed is not part of the page: a spooler
  // would print it on a sheet of its own.
  if (after_form_feed_ &&
      (byte == static_cast<char>(kCarriageReturn) || byte == static_cast<char>(kLineFeed))) {
    after_form_feed_ = byte != static_cast<char>(kLineFeed);
    return true;
  }
  after_form_feed_ = false;
  bool taken = false;
  if (!page_failed_) {
    if (job_ < 0 && !StartJob()) {
      page_failed_ = true;
    } else if (!WriteByte(pipe_, static_cast<std::uint8_t>(byte))) {
      StopFeeding();
      cut_short_ = page_failed_ = true;
    } else {
      taken = true;
    }
  }
  if (byte == static_cast<char>(kFormFeed)) {
    EndPage();
    after_form_feed_ = true;
  }
  return taken;
}

void CommandPrinter::EndPage() {
  StopFeeding();
  if (outcome_due_) LeaveRunning(awaited_);  // its outcome was never asked for
  awaited_ = job_;
  awaited_trouble_ = !start_failure_.empty() ? start_failure_
                     : cut_short_            ? command_ + " stopped before the end of the page"
                                             : "";
  outcome_due_ = true;
  ended_at_ = std::chrono::steady_clock::now();
  job_ = -1;
  page_failed_ = cut_short_ = false;
  start_failure_.clear();
}

std::optional<std::string> CommandPrinter::JobOutcome() {
  if (!outcome_due_) return "";
  std::string trouble = awaited_trouble_;
  if (awaited_ >= 0) {
    const std::optional<siginfo_t> end = LeaderEnd(awaited_);
    if (!end) {
      if (std::chrono::steady_clock::now() - ended_at_ < patience_) return std::nullopt;
      EndJobGroup(awaited_);
      trouble =
          command_ + " did not finish within " +
          std::to_string(std::chrono::duration_cast<std::chrono::seconds>(patience_).count()) +
          " seconds";
    } else {
      std::string failed = ExitTrouble(command_, *end);
      if (!failed.empty()) trouble = failed;
      LeaveRunning(awaited_);  // what it started may run on, in its group
    }
  }
  awaited_ = -1;
  outcome_due_ = false;
  return trouble;
}

// No job outlives the program: those still running at the end are ended.
void CommandPrinter::Close() {
  StopFeeding();
  LeaveRunning(job_);
  if (outcome_due_) LeaveRunning(awaited_);
  job_ = awaited_ = -1;
  outcome_due_ = false;
  for (pid_t job : left_running_) EndJobGroup(job);
  left_running_.clear();
}

// A job given up on, or whose leader has ended, may still have processes
// in its group: the group is ended at the end of the run. Until then the
// leader is not reaped (one zombie a page at most), so that the group's
// number cannot pass to another process.
void CommandPrinter::LeaveRunning(pid_t job) {
  if (job >= 0) left_running_.push_back(job);
}

void CommandPrinter::StopFeeding() {
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
}

bool CommandPrinter::StartJob() {
  if (words_.empty() || !CommandFound(words_[0])) {
    start_failure_ = command_ + " could not be started (not found)";
    return false;
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    start_failure_ = command_ + " could not be started (" + std::strerror(errno) + ")";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // The spooler's own messages ("request id is ...") would land on the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // A group of its own, ended whole; SIGPIPE as a command expects it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  std::vector<char*> argv;
  for (std::string& word : words_) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  int failed = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);
  if (failed != 0) {
    close(ends[1]);
    start_failure_ = command_ + " could not be started (" + std::strerror(failed) + ")";
    return false;
  }
  job_ = child;
  pipe_ = ends[1];
  return true;
}

std::unique_ptr<PrinterPort> MakePrinter(const std::string& print_command,
                                         const std::string& printer_file) {
  if (!print_command.empty()) return std::make_unique<CommandPrinter>(print_command);
  return std::make_unique<FilePrinter>(printer_file);
}

}  // namespace sss
