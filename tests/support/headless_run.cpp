/*
 * Runs the sss program as a child process and gathers what it leaves behind for tests to inspect.
 * A run writes the key script to a temporary folder, builds the arguments and environment, forks,
 * and starts the program with the season folder as its working directory. The parent then either
 * waits for the end or steps the child through its system calls with ptrace to kill it at a chosen
 * one. Screen, attributes, sounds, printer bytes and stderr come back through files in that
 * temporary folder, which are read after the child has been reaped and then deleted.
 */
#include "tests/support/headless_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace sss::testing {
namespace {

namespace fs = std::filesystem;

// A hung program would hold up the whole suite: the alarm survives exec and
// ends it.
constexpr unsigned kRunSecondsAllowed = 90;

// mkdtemp replaces the six X's in place, so `pattern` must be a writable string and holds the real
// name afterwards.
fs::path MakeTemporaryFolder(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder from " + pattern);
  return pattern;
}

// A file that cannot be opened reads as empty rather than failing. A run killed before it wrote
// its screen therefore yields no lines instead of an exception.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A final newline does not add an empty line: "a\nb\n" gives two entries.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Byte offsets of each code point's start in a UTF-8 line.
std::vector<std::size_t> CharacterStarts(const std::string& line) {
  // UTF-8 continuation bytes have the form 10xxxxxx, and any other byte starts a character. "│" is
  // E2 94 82, so "│0" gives the starts 0 and 3.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

// The keys file is written before the run, stderr is redirected by the child, and sss is told to
// write the remaining ones by option.
struct RunFiles {
  fs::path keys, screen, attrs, sounds, printer, errors;
  explicit RunFiles(const fs::path& folder)
      : keys(folder / "keys.txt"),
        screen(folder / "screen.txt"),
        attrs(folder / "attrs.txt"),
        sounds(folder / "sounds.txt"),
        printer(folder / "printer.bin"),
        errors(folder / "stderr.txt") {}
};

std::vector<std::string> CommandLine(const RunFiles& files, const HeadlessSetup& setup) {
  // The launcher comes first, so its first word becomes argv[0] and is what execve starts; that
  // call does not search PATH, hence the need for a full path.
  std::vector<std::string> args = setup.launcher;
  const std::vector<std::string> sss = {SssProgram().string(),
                                        "--headless",
                                        "--keys",
                                        files.keys.string(),
                                        "--date",
                                        setup.date,
                                        "--time",
                                        setup.time,
                                        "--screen",
                                        files.screen.string(),
                                        "--attrs",
                                        files.attrs.string(),
                                        "--sound-log",
                                        files.sounds.string(),
                                        "--printer",
                                        files.printer.string()};
  args.insert(args.end(), sss.begin(), sss.end());
  if (!setup.mouse) args.push_back("--no-mouse");
  args.insert(args.end(), setup.extra_options.begin(), setup.extra_options.end());
  // The program's own arguments go last because a closing /S is recognised by its position at the
  // end.
  args.insert(args.end(), setup.arguments.begin(), setup.arguments.end());
  return args;
}

// Without an "=" find gives npos and substr returns the whole entry, so a bare NAME and NAME=VALUE
// compare as the same variable.
std::string VariableName(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The test's environment with the setup's entries in place: NAME=VALUE sets,
// a bare NAME removes. A run never makes a season folder in the tester's home.
std::vector<std::string> RunEnvironment(const HeadlessSetup& setup, const fs::path& run_folder) {
  std::vector<std::string> changes = setup.environment;
  auto changed = [&](const std::string& entry) {
    return std::any_of(changes.begin(), changes.end(), [&](const std::string& change) {
      return VariableName(change) == VariableName(entry);
    });
  };
  // Applied unless the setup mentions the variable itself, even to remove it. `changed` sees the
  // list by reference, so the entry added here also keeps the tester's own value out of the loop
  // below.
  if (!changed("XDG_DATA_HOME"))
    changes.push_back("XDG_DATA_HOME=" + (run_folder / "data").string());
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (!changed(*entry)) entries.push_back(*entry);
  // Bare names end here: they have already kept the inherited entry out and must not reach the
  // child as entries themselves.
  for (const std::string& change : changes)
    if (change.find('=') != std::string::npos) entries.push_back(change);
  return entries;
}

// The pointers lead into the strings' own buffers, so `words` must outlive the result and stay
// unchanged. Both lists are built before the fork because allocating memory in the child would not
// be async-signal-safe.
std::vector<char*> NullEnded(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void RunChild(const fs::path& folder, const std::vector<char*>& argv,
                           const std::vector<char*>& envp, const char* errors_path, bool traced) {
  int null_fd = open("/dev/null", O_RDWR);
  int errors_fd = open(errors_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // _exit skips the exit handlers and stdio buffers inherited from the test process, which would
  // otherwise run or be flushed twice. 127 is the shell's status for a command that could not be
  // run.
  if (null_fd < 0 || errors_fd < 0 || chdir(folder.c_str()) != 0) _exit(127);
  dup2(null_fd, STDIN_FILENO);
  dup2(null_fd, STDOUT_FILENO);
  dup2(errors_fd, STDERR_FILENO);
  alarm(kRunSecondsAllowed);
  // The child stops itself before exec so that the parent can set its tracing options before the
  // program makes its first call.
  if (traced && (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || raise(SIGSTOP) != 0))
    _exit(127);
  // execve returns just when it fails, so reaching the next line means the program was not
  // started.
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

int WaitForExit(pid_t child) {
  int status = 0;
  // A signal to the test process can interrupt the wait, which is then simply repeated; any other
  // failure gives -1.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Follows the shell's convention: a run ended by the alarm (SIGALRM, 14) reports 142.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

bool OpensForWriting(unsigned long long flags) {
  // O_RDONLY is zero and has no bit to test, so the flags that can write, create or cut are looked
  // for instead. A read-only open that may create the file counts as well.
  return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// The system calls by which a program changes what is on the disk.
bool ChangesAFile(const __ptrace_syscall_info& call) {
  const unsigned long long number = call.entry.nr;
  const auto* args = call.entry.args;
  // openat takes a directory descriptor before the path, so its flags are the third argument; for
  // open they are the second.
  if (number == SYS_openat) return OpensForWriting(args[2]);
#ifdef SYS_open
  if (number == SYS_open) return OpensForWriting(args[1]);
#endif
  // These count by number alone, whatever descriptor or path they are given. The older calls under
  // the #ifdef do not exist on some architectures, such as arm64.
  static const long kChanging[] = {
      SYS_write,    SYS_pwrite64, SYS_writev,   SYS_fsync,     SYS_fdatasync, SYS_renameat2,
      SYS_renameat, SYS_unlinkat, SYS_truncate, SYS_ftruncate, SYS_linkat,    SYS_mkdirat,
#ifdef SYS_rename
      SYS_rename,   SYS_unlink,   SYS_link,     SYS_creat,
#endif
  };
  return std::find(std::begin(kChanging), std::end(kChanging), static_cast<long>(number)) !=
         std::end(kChanging);
}

// Runs the traced child to its end, or kills it at its nth changing call.
int TraceUntilChange(pid_t child, int change, bool& killed) {
  int status = 0;
  if (waitpid(child, &status, 0) < 0 || !WIFSTOPPED(status)) return -1;  // its own SIGSTOP
  // TRACESYSGOOD marks system-call stops with 0x80, which tells them from a real SIGTRAP: 5 | 0x80
  // is 133. EXITKILL ends the child if the test process dies.
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int seen = 0;
  int deliver = 0;
  for (;;) {
    // Resumes up to the next entry to or exit from a system call, handing over the signal held
    // from the previous stop, which is then cleared so that it arrives once.
    ptrace(PTRACE_SYSCALL, child, nullptr, deliver);
    deliver = 0;
    if (waitpid(child, &status, 0) < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    const int signal = WSTOPSIG(status);
    if (signal == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info call{};
      ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call);
      // A call stops the child on entry and again on exit, so counting entries avoids counting it
      // twice. With `change` at 3, two changing calls complete and the child dies before the third
      // takes effect. If the program ends sooner, `killed` stays false and its own status is
      // returned.
      if (call.op == PTRACE_SYSCALL_INFO_ENTRY && ChangesAFile(call) && ++seen == change) {
        killed = true;
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return 128 + SIGKILL;
      }
    } else if (signal != SIGTRAP) {
      // Held signals must reach the child; without this the alarm could not end a hung traced run.
      deliver = signal;  // the exec's own SIGTRAP is not passed on
    }
  }
}

}  // namespace

SeasonFolder::SeasonFolder() : path_(MakeTemporaryFolder("sss-season")) {
  fs::path shipped = SSS_SEASON_DIR;
  for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.92", "1991STAT.DAT"}) {
    std::error_code error;
    fs::copy_file(shipped / name, path_ / name, error);
    if (error) {
      // A constructor that throws gets no destructor call, so the half-filled folder is removed
      // here.
      fs::remove_all(path_, error);
      throw std::runtime_error("the shipped season file " + (shipped / name).string() +
                               " is missing: build the season_files target");
    }
  }
}

SeasonFolder::~SeasonFolder() {
  std::error_code error;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, error);
}

std::vector<std::uint8_t> SeasonFolder::Bytes(const std::string& name) const {
  // A missing file gives an empty vector, the same as an empty one.
  std::string text = ReadText(File(name));
  return {text.begin(), text.end()};
}

void SeasonFolder::WriteBytes(const std::string& name,
                              const std::vector<std::uint8_t>& bytes) const {
  WriteText(File(name), std::string(bytes.begin(), bytes.end()));
}

std::string HeadlessResult::Text(int row, int column, int length) const {
  // Positions off the screen give an empty string, so a comparison in a test fails instead of
  // reading out of bounds.
  if (row < 1 || row > static_cast<int>(screen.size()) || column < 1 || length < 0) return "";
  const std::string& line = screen[row - 1];
  std::vector<std::size_t> starts = CharacterStarts(line);
  if (column > static_cast<int>(starts.size())) return "";
  std::size_t begin = starts[column - 1];
  // Zero-based index of the character after the wanted ones: column 38 with length 3 runs from
  // starts[37] up to starts[40]. A stretch past the end of the line is cut off there.
  std::size_t last = column - 1 + length;
  std::size_t end = last < starts.size() ? starts[last] : line.size();
  return line.substr(begin, end - begin);
}

int HeadlessResult::Attr(int row, int column) const {
  if (row < 1 || row > static_cast<int>(attrs.size()) || column < 1) return -1;
  const std::string& line = attrs[row - 1];
  // Two hex digits per cell: column 38 is at offset 74, and "9F" there gives 159. The -1 for a
  // missing cell cannot be mistaken for an attribute, as those run from 0 to 255.
  std::size_t at = 2 * static_cast<std::size_t>(column - 1);
  if (at + 2 > line.size()) return -1;
  return std::stoi(line.substr(at, 2), nullptr, 16);
}

bool HeadlessResult::ScreenContains(const std::string& text) const {
  // Rows are searched one by one, so text that wraps onto the next row is not found.
  for (const std::string& line : screen)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

HeadlessResult RunHeadless(const SeasonFolder& folder, const HeadlessSetup& setup) {
  fs::path run_folder = MakeTemporaryFolder("sss-run");
  RunFiles files(run_folder);
  WriteText(files.keys, setup.keys);
  std::vector<std::string> args = CommandLine(files, setup);
  std::vector<char*> argv = NullEnded(args);
  std::vector<std::string> environment = RunEnvironment(setup, run_folder);
  std::vector<char*> envp = NullEnded(environment);

  HeadlessResult result;
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start " + args[0]);
  const bool traced = setup.kill_at_change > 0;
  // RunChild does not return, so what follows is executed by the parent alone.
  if (child == 0) RunChild(folder.Path(), argv, envp, files.errors.c_str(), traced);
  result.exit_code =
      traced ? TraceUntilChange(child, setup.kill_at_change, result.killed) : WaitForExit(child);
  result.screen = Lines(ReadText(files.screen));
  result.attrs = Lines(ReadText(files.attrs));
  result.sounds = Lines(ReadText(files.sounds));
  result.printed = ReadText(files.printer);
  result.standard_error = ReadText(files.errors);
  std::error_code error;
  fs::remove_all(run_folder, error);
  return result;
}

std::filesystem::path SssProgram() { return fs::path(SSS_SHARED_BIN_DIR) / "sss"; }
std::filesystem::path SssDataProgram() { return fs::path(SSS_SHARED_BIN_DIR) / "sss-data"; }

int ErrorSounds(const HeadlessResult& result) {
  // One error sound holds the 659 note twice, so four such entries mean two sounds.
  return static_cast<int>(std::count(result.sounds.begin(), result.sounds.end(), "659 1")) / 2;
}

std::string SundayOfWeek(int week) {
  static const std::array<const char*, 21> kSundays = {
      "1992-09-06", "1992-09-13", "1992-09-20", "1992-09-27", "1992-10-04", "1992-10-11",
      "1992-10-18", "1992-10-25", "1992-11-01", "1992-11-08", "1992-11-15", "1992-11-22",
      "1992-11-29", "1992-12-06", "1992-12-13", "1992-12-20", "1992-12-27", "1993-01-03",
      "1993-01-10", "1993-01-17", "1993-01-31"};
  // Week 1 is index 0. A week outside 1 to 21 makes at() throw, since week 0 wraps round to a huge
  // index.
  return kSundays.at(static_cast<std::size_t>(week - 1));
}

}  // namespace sss::testing
