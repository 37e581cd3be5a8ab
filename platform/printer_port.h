#pragma once
// Where printed bytes go on a real machine: appended to a file, or piped to
// a spooler command page by page; and the form they take on the way.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sss {

// UTF-8 text for spoolers and files; the code page's own bytes for a printer
// device that speaks it.
enum class PrintEncoding { kUtf8, kCp437 };  // kUtf8 first: the default

// The bytes a printed byte becomes: the page's characters from 0x7F up turn
// into their UTF-8 look-alikes; ASCII and the controls of the frame (line
// ends, form feed) stay as they are.
std::string EncodeForPrinter(std::uint8_t byte, PrintEncoding encoding);

// The ready probe of the first port, `ready` being whether a page could be
// printed now: the code-page printer also gets a space and a backspace (to
// bring the head back), each checked; a text job carries no such bytes.
bool ProbePrinter(bool ready, PrintEncoding encoding,
                  const std::function<bool(std::uint8_t)>& send);

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Whether a page could be printed now, without sending anything. Also
  // drops what is left of a page that never reached its end.
  virtual bool Ready() = 0;
  // Sends bytes of the page; true when the printer took them.
  virtual bool Send(std::string_view bytes) = 0;
  // How the job of the last finished page ended: nullopt while it still
  // runs, "" when it printed (or there was none), else one line saying what
  // went wrong.
  virtual std::optional<std::string> JobOutcome() { return ""; }
  // Ends what is under way (at the end of the run).
  virtual void Close() = 0;
};

// Appends to the file; ready whenever the file can be opened for appending.
class FilePrinter : public PrinterPort {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override { Close(); }
  bool Ready() override;
  bool Send(std::string_view bytes) override;
  void Close() override;

 private:
  bool Open();

  std::string path_;
  int fd_ = -1;
};

// The words of a command line as a shell would split it, without running
// one and without expansions: blanks separate words; single quotes keep
// everything up to the next one; double quotes keep everything but a
// backslash before " or \; a backslash outside quotes keeps the next
// character. Throws std::invalid_argument on an unbalanced quote or a
// trailing backslash.
std::vector<std::string> SplitCommandWords(const std::string& command);

// Runs the command for each page, the bytes on its standard input; the form
// feed ends the page and the job (the line end after it goes to no job).
// Each page is one job: after a failure, a command that cannot be started
// included, the rest of the page goes nowhere. A job not finished `patience`
// after its page is ended with all it started, and reported; at the end every
// process left in any job's group is ended, its leader finished or not.
class CommandPrinter : public PrinterPort {
 public:
  static constexpr std::chrono::seconds kPatience{30};

  explicit CommandPrinter(const std::string& command,
                          std::chrono::milliseconds patience = kPatience);
  ~CommandPrinter() override { Close(); }
  bool Ready() override;
  bool Send(std::string_view bytes) override;
  std::optional<std::string> JobOutcome() override;
  void Close() override;

 private:
  bool StartJob();
  bool TakeByte(char byte);
  void EndPage();
  void StopFeeding();
  void LeaveRunning(pid_t job);

  std::string command_;
  std::vector<std::string> words_;
  std::chrono::milliseconds patience_;
  pid_t job_ = -1;                // the job of the page under way
  int pipe_ = -1;                 // its standard input while it takes the page
  bool page_failed_ = false;      // the rest of the page goes nowhere
  bool after_form_feed_ = false;  // the page's last line end is still to come
  bool cut_short_ = false;        // the job stopped taking the page
  std::string start_failure_;
  // The job of the last finished page, until its outcome is taken.
  bool outcome_due_ = false;
  pid_t awaited_ = -1;
  std::string awaited_trouble_;
  std::chrono::steady_clock::time_point ended_at_;
  std::vector<pid_t> left_running_;
};

// Whether the program name (with or without a folder) is an executable file,
// looked up on PATH when it has no folder.
bool CommandFound(const std::string& program);

std::unique_ptr<PrinterPort> MakePrinter(const std::string& print_command,
                                         const std::string& printer_file);

}  // namespace sss
