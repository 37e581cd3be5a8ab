#include "platform/terminal/key_decoder.h"

#include <charconv>

#include "platform/cp437.h"

namespace sss {
namespace {

constexpr char kEsc = 0x1B;
// Ctrl-C arrives as a byte (the terminal's interrupt key is off while the
// program runs) and stands for F10, so that unsaved work is asked about first.
constexpr char kCtrlC = 0x03;
// Longer than any sequence a terminal sends for a key or a mouse report.
constexpr std::size_t kLongestSequence = 32;

constexpr int kScanUp = 72, kScanDown = 80, kScanLeft = 75, kScanRight = 77;
constexpr int kScanF1 = 59;

std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
std::string FunctionKey(int n) { return Extended(kScanF1 + n - 1); }

std::string ArrowKey(char final_byte) {
  switch (final_byte) {
    case 'A':
      return Extended(kScanUp);
    case 'B':
      return Extended(kScanDown);
    case 'C':
      return Extended(kScanRight);
    case 'D':
      return Extended(kScanLeft);
    default:
      return "";
  }
}

// F1-F4 as xterm's SS3 P..S.
std::string Ss3FunctionKey(char final_byte) {
  if (final_byte >= 'P' && final_byte <= 'S') return FunctionKey(final_byte - 'P' + 1);
  return "";
}

// The number pad in application mode (DECKPAM): SS3 and a letter, read as
// the character printed on the key. p..y are the digits 0..9.
std::string ApplicationKeypadKey(char final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y')
    return std::string(1, static_cast<char>('0' + final_byte - 'p'));
  switch (final_byte) {
    case 'M':
      return "\r";
    case 'j':
      return "*";
    case 'k':
      return "+";
    case 'm':
      return "-";
    case 'n':
      return ".";
    case 'o':
      return "/";
    case 'X':
      return "=";
    default:
      return "";
  }
}

// "\e[11~" (rxvt F1) ... "\e[21~" (F10); 16 and 22 are gaps in the series.
std::string TildeKey(int number) {
  if (number >= 11 && number <= 15) return FunctionKey(number - 10);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11);
  return "";
}

bool ParseInt(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool IsParameterByte(unsigned char ch) { return ch >= 0x20 && ch <= 0x3F; }
bool IsFinalByte(unsigned char ch) { return ch >= 0x40 && ch <= 0x7E; }

int Utf8Length(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, std::int64_t now_ms) {
  if (bytes.empty()) return;
  Expire(now_ms);
  std::size_t waiting = buffer_.size();
  buffer_.append(bytes);
  DecodeBuffer(false);
  // What still waits began in these bytes unless nothing was taken at all.
  if (waiting == 0 || buffer_.size() < waiting + bytes.size()) waiting_since_ms_ = now_ms;
}

void KeyDecoder::Expire(std::int64_t now_ms) {
  if (!buffer_.empty() && now_ms - waiting_since_ms_ >= escape_delay_ms_) DecodeBuffer(true);
}

std::int64_t KeyDecoder::Deadline() const {
  return buffer_.empty() ? -1 : waiting_since_ms_ + escape_delay_ms_;
}

std::vector<InputEvent> KeyDecoder::TakeEvents() {
  std::vector<InputEvent> events;
  events.swap(events_);
  return events;
}

void KeyDecoder::DecodeBuffer(bool expired) {
  while (!buffer_.empty()) {
    if (DecodeOne() == Step::kDone) continue;
    if (!expired) return;
    // Waited long enough: a lone Esc is the key; a sequence cut short is
    // dropped whole rather than read as keys.
    if (buffer_.size() == 1 && buffer_[0] == kEsc)
      Emit("\x1b", 1);
    else
      buffer_.clear();
  }
}

KeyDecoder::Step KeyDecoder::DecodeOne() {
  auto ch = static_cast<unsigned char>(buffer_[0]);
  if (ch == kEsc) return DecodeEscape();
  if (ch >= 0x80) return DecodeUtf8();
  if (ch == '\r' || ch == '\n') {
    Emit("\r", 1);
  } else if (ch == '\t') {
    Emit("\t", 1);
  } else if (ch == kCtrlC) {
    Emit(FunctionKey(10), 1);
  } else if (ch == 0x7F || ch == 0x08) {
    Emit("\b", 1);
  } else if (ch >= 0x20) {
    Emit(std::string(1, static_cast<char>(ch)), 1);
  } else {
    Drop(1);  // other control characters mean nothing to the program
  }
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeEscape() {
  if (buffer_.size() < 2) return Step::kIncomplete;
  char next = buffer_[1];
  if (next == '[') return DecodeCsi();
  if (next == 'O') {
    if (buffer_.size() < 3) return Step::kIncomplete;
    std::string key = Ss3FunctionKey(buffer_[2]);
    if (key.empty()) key = ArrowKey(buffer_[2]);
    if (key.empty()) key = ApplicationKeypadKey(buffer_[2]);
    if (key.empty() && !IsFinalByte(static_cast<unsigned char>(buffer_[2]))) {
      Drop(2);  // Alt+O followed by something else
      return Step::kDone;
    }
    Emit(key, 3);
    return Step::kDone;
  }
  // Alt+1 ... Alt+9, Alt+0: Esc and the digit together stand for F1 ... F10,
  // for terminals that keep the function keys for themselves.
  if (next >= '1' && next <= '9') {
    Emit(FunctionKey(next - '0'), 2);
  } else if (next == '0') {
    Emit(FunctionKey(10), 2);
  } else if (next == kEsc) {
    Emit("\x1b", 1);
  } else {
    Drop(2);  // Alt with another key
  }
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeCsi() {
  if (buffer_.size() < 3) return Step::kIncomplete;
  if (buffer_[2] == '[') {  // Linux console F1-F5: "\e[[A" ... "\e[[E"
    if (buffer_.size() < 4) return Step::kIncomplete;
    char letter = buffer_[3];
    Emit(letter >= 'A' && letter <= 'E' ? FunctionKey(letter - 'A' + 1) : "", 4);
    return Step::kDone;
  }
  if (buffer_[2] == 'M') return DecodeX10Mouse();
  std::size_t at = 2;
  while (at < buffer_.size() && IsParameterByte(static_cast<unsigned char>(buffer_[at]))) ++at;
  if (at == buffer_.size()) {
    if (buffer_.size() > kLongestSequence) buffer_.clear();
    return buffer_.empty() ? Step::kDone : Step::kIncomplete;
  }
  auto final_byte = static_cast<unsigned char>(buffer_[at]);
  if (!IsFinalByte(final_byte)) {
    Drop(at);  // broken off: the bytes after it are read afresh
    return Step::kDone;
  }
  if (buffer_[2] == '<') return DecodeSgrMouse(at);
  std::string_view parameters(buffer_.data() + 2, at - 2);
  std::string key;
  if (parameters.empty() || parameters == "1") {
    key = ArrowKey(static_cast<char>(final_byte));
    if (key.empty()) key = Ss3FunctionKey(static_cast<char>(final_byte));
    if (key.empty()) key = ApplicationKeypadKey(static_cast<char>(final_byte));
  } else if (final_byte == '~') {
    int number = 0;
    if (ParseInt(parameters, number)) key = TildeKey(number);
  }
  Emit(key, at + 1);
  return Step::kDone;
}

// "\e[M" and three bytes: button, column and row, each plus 32.
KeyDecoder::Step KeyDecoder::DecodeX10Mouse() {
  if (buffer_.size() < 6) return Step::kIncomplete;
  int code = static_cast<unsigned char>(buffer_[3]) - 32;
  int column = static_cast<unsigned char>(buffer_[4]) - 32;
  int row = static_cast<unsigned char>(buffer_[5]) - 32;
  bool released = (code & 3) == 3 && (code & 32) == 0;
  EmitMouse(code, column, row, released, 6);
  return Step::kDone;
}

// "\e[<button;column;row" then "M" (press or motion) or "m" (release).
KeyDecoder::Step KeyDecoder::DecodeSgrMouse(std::size_t final_at) {
  std::string_view body(buffer_.data() + 3, final_at - 3);
  char final_byte = buffer_[final_at];
  int fields[3] = {0, 0, 0};
  bool ok = final_byte == 'M' || final_byte == 'm';
  for (int i = 0; i < 3 && ok; ++i) {
    std::size_t semicolon = body.find(';');
    if ((i < 2) == (semicolon == std::string_view::npos)) ok = false;
    if (!ok) break;
    ok = ParseInt(body.substr(0, semicolon), fields[i]);
    body = i < 2 ? body.substr(semicolon + 1) : std::string_view();
  }
  if (!ok) {
    Drop(final_at + 1);
    return Step::kDone;
  }
  EmitMouse(fields[0], fields[1], fields[2], final_byte == 'm', final_at + 1);
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeUtf8() {
  int length = Utf8Length(static_cast<unsigned char>(buffer_[0]));
  if (length == 0) {
    Drop(1);
    return Step::kDone;
  }
  if (buffer_.size() < static_cast<std::size_t>(length)) return Step::kIncomplete;
  char32_t cp = static_cast<unsigned char>(buffer_[0]) & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    auto ch = static_cast<unsigned char>(buffer_[i]);
    if ((ch & 0xC0) != 0x80) {
      Drop(i);
      return Step::kDone;
    }
    cp = (cp << 6) | (ch & 0x3F);
  }
  int byte = Utf8ToCp437(cp);
  Emit(byte >= 0x80 ? std::string(1, static_cast<char>(byte)) : "", length);
  return Step::kDone;
}

void KeyDecoder::Emit(std::string key, std::size_t consumed) {
  Drop(consumed);
  if (key.empty()) return;
  InputEvent event;
  event.key = std::move(key);
  events_.push_back(std::move(event));
}

void KeyDecoder::EmitMouse(int code, int column, int row, bool released, std::size_t consumed) {
  Drop(consumed);
  if (code & 64) return;  // the wheel: no use here
  using Button = MouseReport::Button;
  using Action = MouseReport::Action;
  static constexpr Button kButtons[] = {Button::kLeft, Button::kMiddle, Button::kRight,
                                        Button::kNone};
  InputEvent event;
  event.is_mouse = true;
  event.mouse.button = kButtons[code & 3];
  event.mouse.action = released ? Action::kRelease : (code & 32) ? Action::kMove : Action::kPress;
  event.mouse.column = column;
  event.mouse.row = row;
  events_.push_back(event);
}

}  // namespace sss
