#include "platform/terminal/printer_port.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace sss {
namespace {

constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kLineFeed = 10;

bool WriteByte(int fd, std::uint8_t byte) {
  for (;;) {
    ssize_t written = write(fd, &byte, 1);
    if (written == 1) return true;
    if (written < 0 && errno == EINTR) continue;
    return false;
  }
}

std::vector<std::string> SplitOnBlanks(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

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

bool FilePrinter::Send(std::uint8_t byte) {
  if (fd_ < 0) fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  bool written = WriteByte(fd_, byte);
  // Each page opens the file afresh, so that a file moved or removed between
  // prints is made again.
  if (!written || byte == kFormFeed) Close();
  return written;
}

void FilePrinter::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

CommandPrinter::CommandPrinter(const std::string& command) : words_(SplitOnBlanks(command)) {
  // A spooler that quits early must show as a printer error, not end the
  // program.
  signal(SIGPIPE, SIG_IGN);
}

bool CommandPrinter::Send(std::uint8_t byte) {
  if (job_ < 0 && !StartJob()) return false;
  if (!WriteByte(pipe_, byte)) {
    EndJob();
    return false;
  }
  // A page ends with a line holding only the form feed: the job ends with
  // that line's line feed, so the line end does not start a job of its own.
  if (byte == kFormFeed) page_ended_ = true;
  if (page_ended_ && byte == kLineFeed) return EndJob();
  return true;
}

void CommandPrinter::Close() {
  if (job_ >= 0) EndJob();
}

bool CommandPrinter::StartJob() {
  if (words_.empty() || !CommandFound(words_[0])) return false;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // The spooler's own messages ("request id is ...") would land on the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& word : words_) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);
  if (failed != 0) {
    close(ends[1]);
    return false;
  }
  job_ = child;
  pipe_ = ends[1];
  return true;
}

bool CommandPrinter::EndJob() {
  page_ended_ = false;
  close(pipe_);
  pipe_ = -1;
  int status = 0;
  pid_t waited;
  while ((waited = waitpid(job_, &status, 0)) < 0 && errno == EINTR) {
  }
  job_ = -1;
  return waited > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::unique_ptr<PrinterPort> MakePrinter(const std::string& print_command,
                                         const std::string& printer_file) {
  if (!print_command.empty()) return std::make_unique<CommandPrinter>(print_command);
  return std::make_unique<FilePrinter>(printer_file);
}

}  // namespace sss
