#pragma once
// Where printed bytes go on a real machine: appended to a file, or piped to
// a spooler command page by page.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sss {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Sends one byte; true when the printer took it (the status is good).
  virtual bool Send(std::uint8_t byte) = 0;
  // Ends what is under way (at the end of the run).
  virtual void Close() = 0;
};

// Appends to the file; ready whenever the file can be opened for appending.
class FilePrinter : public PrinterPort {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override { Close(); }
  bool Send(std::uint8_t byte) override;
  void Close() override;

 private:
  std::string path_;
  int fd_ = -1;
};

// Runs the command (split on blanks, no shell) for each page, the bytes on
// its standard input; the form feed ends the page and the job, whose exit
// status says whether it printed. Ready while the command can be found.
class CommandPrinter : public PrinterPort {
 public:
  explicit CommandPrinter(const std::string& command);
  ~CommandPrinter() override { Close(); }
  bool Send(std::uint8_t byte) override;
  void Close() override;

 private:
  bool StartJob();
  bool EndJob();

  std::vector<std::string> words_;
  pid_t job_ = -1;
  int pipe_ = -1;
  bool page_ended_ = false;
};

// Whether the program name (with or without a folder) is an executable file,
// looked up on PATH when it has no folder.
bool CommandFound(const std::string& program);

std::unique_ptr<PrinterPort> MakePrinter(const std::string& print_command,
                                         const std::string& printer_file);

}  // namespace sss
