#pragma once
// The terminal taken over for the run: raw input, no echo, the mouse
// reported, our own signal handling; and given back on every way out (normal
// end, error end, every signal whose default action ends the process), and
// for the time of a stop (SIGTSTP), taken back when continued.
#include <termios.h>

#include <string>
#include <string_view>

namespace sss {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// The modes the program runs the terminal in, made from the user's: raw keys,
// no echo, signals from Ctrl-C, output sent untranslated.
termios ProgramModes(termios modes);

class TerminalSession {
 public:
  // Throws LaunchError when standard input or output is not a terminal.
  // `take_over` is sent when the terminal is taken (wrap off), `give_back`
  // when it is given back (colours, wrap and cursor as the shell expects
  // them, and the prompt below the picture so that the last screen stays
  // readable); both in the terminal's own sequences.
  TerminalSession(bool mouse, std::string_view take_over, std::string_view give_back);
  ~TerminalSession() { Restore(); }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  int InputFd() const;
  // Readable when a signal arrived; TakeSignals tells which.
  int WakeFd() const;
  struct Signals {
    bool resized = false;  // or continued after a stop: the whole screen is to be drawn
    int ending = 0;        // the signal that ends the run, 0 none
  };
  // Also takes a stop that was asked for, and is back when continued.
  Signals TakeSignals();

  TerminalSize Size() const;
  // Whether the terminal is still there (no hang-up, no write error).
  bool Present() const;
  void Write(std::string_view bytes);
  // Gives the terminal back and shows what went to standard error meanwhile.
  void Restore();
  // After Restore: when a signal ended the run, ends the process as that
  // signal would have, so that the shell sees it.
  void EndAsTheEndingSignal();

 private:
  void TakeBack();

  std::string take_over_bytes_;
};

}  // namespace sss
