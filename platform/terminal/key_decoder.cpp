#include "platform/terminal/key_decoder.h"

#include <algorithm>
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
constexpr int kScanHome = 71, kScanEnd = 79, kScanPageUp = 73, kScanPageDown = 81;
constexpr int kScanInsert = 82, kScanDelete = 83;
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

// Bytes that are a key of their own whatever the entry says (a terminal that
// sends Ctrl-H for its left arrow sends it for backspace too), and the
// printable ones, which must never wait for more.
bool UsableEntrySequence(std::string_view bytes) {
  if (bytes.empty() || static_cast<unsigned char>(bytes[0]) >= 0x20) return false;
  return bytes.size() > 1 ||
         std::string_view("\r\n\t\b\x03\x1b").find(bytes[0]) == std::string_view::npos;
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

const std::vector<KeyCapability>& KeyCapabilities() {
  // The named keys before the keypad's, which some entries give the same
  // bytes (Eterm's upper-left keypad key is its Home). The keypad reads as
  // the digit printed on it, as the application keypad does.
  static const std::vector<KeyCapability> capabilities = {
      {"kf1", FunctionKey(1)},
      {"kf2", FunctionKey(2)},
      {"kf3", FunctionKey(3)},
      {"kf4", FunctionKey(4)},
      {"kf5", FunctionKey(5)},
      {"kf6", FunctionKey(6)},
      {"kf7", FunctionKey(7)},
      {"kf8", FunctionKey(8)},
      {"kf9", FunctionKey(9)},
      {"kf10", FunctionKey(10)},
      {"kcuu1", Extended(kScanUp)},
      {"kcud1", Extended(kScanDown)},
      {"kcub1", Extended(kScanLeft)},
      {"kcuf1", Extended(kScanRight)},
      {"khome", Extended(kScanHome)},
      {"kend", Extended(kScanEnd)},
      {"kpp", Extended(kScanPageUp)},
      {"knp", Extended(kScanPageDown)},
      {"kich1", Extended(kScanInsert)},
      {"kdch1", Extended(kScanDelete)},
      {"kent", "\r"},
      {"ka1", "7"},
      {"ka3", "9"},
      {"kb2", "5"},
      {"kc1", "1"},
      {"kc3", "3"},
  };
  return capabilities;
}

KeyDecoder::KeyDecoder(std::int64_t escape_delay_ms, std::vector<EntryKey> entry_keys,
                       std::string mouse_lead)
    : escape_delay_ms_(escape_delay_ms), mouse_lead_(std::move(mouse_lead)) {
  for (EntryKey& key : entry_keys)
    if (UsableEntrySequence(key.bytes)) entry_keys_.push_back(std::move(key));
  // The longest first, so that a key whose bytes begin another's is not
  // taken for it; among equals the first named.
  std::stable_sort(
      entry_keys_.begin(), entry_keys_.end(),
      [](const EntryKey& a, const EntryKey& b) { return a.bytes.size() > b.bytes.size(); });
  if (!UsableEntrySequence(mouse_lead_) || mouse_lead_.size() < 2) mouse_lead_.clear();
}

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
  if (!mouse_lead_.empty() && buffer_.starts_with(mouse_lead_))
    return DecodeMouse(mouse_lead_.size());
  if (std::optional<Step> step = DecodeEntryKey()) return *step;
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

std::optional<KeyDecoder::Step> KeyDecoder::DecodeEntryKey() {
  bool begun = mouse_lead_.starts_with(buffer_);
  for (const EntryKey& key : entry_keys_) {
    if (buffer_.starts_with(key.bytes)) {
      Emit(key.key, key.bytes.size());
      return Step::kDone;
    }
    begun = begun || key.bytes.starts_with(buffer_);
  }
  if (begun) return Step::kIncomplete;
  return std::nullopt;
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
  if (buffer_[2] == 'M') return DecodeX10Mouse(3);
  if (buffer_[2] == '<') return DecodeSgrMouse(3);
  std::size_t at = 0;
  if (std::optional<Step> step = FindFinalByte(2, at)) return *step;
  auto final_byte = static_cast<unsigned char>(buffer_[at]);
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

std::optional<KeyDecoder::Step> KeyDecoder::FindFinalByte(std::size_t from, std::size_t& final_at) {
  std::size_t at = from;
  while (at < buffer_.size() && IsParameterByte(static_cast<unsigned char>(buffer_[at]))) ++at;
  if (at == buffer_.size()) {
    if (buffer_.size() > kLongestSequence) buffer_.clear();
    return buffer_.empty() ? Step::kDone : Step::kIncomplete;
  }
  if (!IsFinalByte(static_cast<unsigned char>(buffer_[at]))) {
    Drop(at);  // broken off: the bytes after it are read afresh
    return Step::kDone;
  }
  final_at = at;
  return std::nullopt;
}

KeyDecoder::Step KeyDecoder::DecodeMouse(std::size_t lead) {
  return buffer_[lead - 1] == '<' ? DecodeSgrMouse(lead) : DecodeX10Mouse(lead);
}

// The lead ("\e[M") and three bytes: button, column and row, each plus 32.
KeyDecoder::Step KeyDecoder::DecodeX10Mouse(std::size_t lead) {
  if (buffer_.size() < lead + 3) return Step::kIncomplete;
  int code = static_cast<unsigned char>(buffer_[lead]) - 32;
  int column = static_cast<unsigned char>(buffer_[lead + 1]) - 32;
  int row = static_cast<unsigned char>(buffer_[lead + 2]) - 32;
  bool released = (code & 3) == 3 && (code & 32) == 0;
  EmitMouse(code, column, row, released, lead + 3);
  return Step::kDone;
}

// The lead ("\e[<"), "button;column;row", then "M" (press or motion) or "m"
// (release).
KeyDecoder::Step KeyDecoder::DecodeSgrMouse(std::size_t lead) {
  std::size_t final_at = 0;
  if (std::optional<Step> step = FindFinalByte(lead, final_at)) return *step;
  std::string_view body(buffer_.data() + lead, final_at - lead);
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
