/*
 * Turns a terminfo entry into ready byte strings, so that drawing can look up a move, an erase or
 * a pen and compare lengths without expanding formats each time. ReadTerminfo copies the
 * capabilities out of the curses library's global state; the TerminalSequences constructor then
 * expands them for every cell and count of the page and decides how colours are set. From then on
 * the object is only read. AppendPen and PenSize follow the same rules, one writing a colour
 * change and the other measuring it.
 */
#include "platform/terminal/terminal_sequences.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/launch.h"
#include "platform/platform.h"
#include "platform/terminal/screen_writer.h"

// Last: it defines a macro for each capability's name.
#include <term.h>

namespace sss {
namespace {

std::string StringCapability(const char* name) {
  char* value = tigetstr(name);
  // tigetstr answers null for a capability the entry lacks and -1 for a name that is not a string
  // capability; both become an empty string, which the rest of the code takes as "cannot".
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

// Padding ("$<5>") is for terminals on slow lines; today's terminals need
// none, and it is not sent.
std::string WithoutPadding(std::string text) {
  // A terminal's "clear$<50>" becomes "clear". An opening without its ">" is left in place, and
  // the break keeps the loop from finding it for ever.
  for (std::size_t at; (at = text.find("$<")) != std::string::npos;) {
    std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end - at + 1);
  }
  return text;
}

// ECMA-48: a parameter left out stands for its default, 1. A sequence that
// is only a CSI with numbers drops the ones it need not send.
std::string Shortened(std::string text) {
  if (text.size() < 3 || text[0] != '\x1b' || text[1] != '[') return text;
  const char final = text.back();
  std::string numbers = text.substr(2, text.size() - 3);
  // Private sequences, with a "?" for instance, are not plain numbers and go through unchanged.
  if (numbers.find_first_not_of("0123456789;") != std::string::npos) return text;
  if (final == 'H') {
    // Only trailing defaults can go: "5;1" becomes "5" and "1;1" becomes nothing, but "1;5" keeps
    // its 1, which holds the row's place.
    while (numbers.size() >= 2 && numbers.compare(numbers.size() - 2, 2, ";1") == 0)
      numbers.resize(numbers.size() - 2);
    if (numbers == "1") numbers.clear();
  } else if (std::strchr("ABCDGdXLM", final) != nullptr && numbers == "1") {
    numbers.clear();
  }
  return "\x1b[" + numbers + final;
}

std::string Expand(const std::string& format, int first, int second = 0) {
  if (format.empty()) return "";
  // The result lies in a buffer the library reuses, so it is copied into a string at once.
  const char* expanded = tiparm(format.c_str(), first, second);
  return expanded == nullptr ? "" : Shortened(WithoutPadding(expanded));
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Counts 0..most: the shorter of the entry's counted form and its one-step
// form repeated; empty where it has neither.
std::vector<std::string> CountedMoves(const std::string& counted, const std::string& single,
                                      int most) {
  // Index 0 stays empty, as no move needs no bytes. With a one-byte step and a counted form like
  // ESC [ 3 D, three moves take the steps (3 bytes against 4), while at four the lengths are equal
  // and the counted form stays.
  std::vector<std::string> moves(static_cast<std::size_t>(most) + 1);
  for (int n = 1; n <= most; ++n) {
    std::string best = Expand(counted, n);
    std::string steps = Repeated(WithoutPadding(single), n);
    if (!steps.empty() && (best.empty() || steps.size() < best.size())) best = steps;
    moves[static_cast<std::size_t>(n)] = best;
  }
  return moves;
}

std::vector<std::string> Indexed(const std::string& format, int count) {
  std::vector<std::string> each(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) each[static_cast<std::size_t>(n)] = Expand(format, n);
  return each;
}

// Compares what the format produces and not its text, since entries can write the same colours in
// different ways.
bool MakesAnsiColours(const std::string& format, int first, int base) {
  for (int colour = 0; colour < 8; ++colour)
    if (Expand(format, first + colour) != "\x1b[" + std::to_string(base + colour) + "m")
      return false;
  return true;
}

// Picks the most compact way the entry can be shown to support. Anything with colours that does
// not match the ANSI codes exactly is driven by the entry's own strings.
ColourWay ChooseColours(const TerminfoEntry& entry) {
  if (entry.colors < 8 || entry.setaf.empty() || entry.setab.empty()) return ColourWay::kMonochrome;
  // Colours set by ECMA-48's SGR: the parts of a change go in one sequence.
  bool ansi = MakesAnsiColours(entry.setaf, 0, 30) && MakesAnsiColours(entry.setab, 0, 40);
  if (ansi && entry.colors >= 16 && MakesAnsiColours(entry.setaf, 8, 90)) return ColourWay::kAnsi16;
  // Bold must be SGR 1 here, because AppendAnsiPen writes that code itself to make a colour
  // bright.
  if (ansi && entry.colors < 16 && WithoutPadding(entry.bold) == "\x1b[1m")
    return ColourWay::kAnsi8;
  return ColourWay::kEntry;
}

int Foreground(int attr) { return attr & 0x0F; }
int Background(int attr) { return (attr >> 4) & 7; }
bool Blinking(int attr) { return (attr & 0x80) != 0; }

int DigitsOf(int code) { return code >= 10 ? 2 : 1; }

bool Bright(int attr) { return Foreground(attr) >= 8; }

// Dark grey is the bright black: without colours it is a grey, dimmer than
// the plain text, never emphasis.
constexpr int kDarkGrey = 8;

// The monochrome pen's parts: bold, reverse, dim, and blink in bit 7.
constexpr int kPenBold = 1, kPenReverse = 2, kPenDim = 4;

// Attributes that would look alike share a pen, so a change between them sends nothing. 0x1F,
// bright white on blue, gives bold and reverse, 1 + 2 = 3; 0x70 gives reverse alone, 2.
int MonochromePen(int attr, bool has_dim) {
  const int foreground = Foreground(attr);
  return (foreground > kDarkGrey ? kPenBold : 0) | (Background(attr) != 0 ? kPenReverse : 0) |
         (foreground == kDarkGrey && has_dim ? kPenDim : 0) | (attr & 0x80);
}

// SGR's foreground code: 90-97 for the bright colours where there are
// sixteen, else 30-37 (bold makes them bright).
int ForegroundCode(int attr, bool sixteen) {
  // Light red, 12, has the colour bits 4, which AnsiColour turns into 1: code 91 with sixteen
  // colours, else 31.
  return (sixteen && Bright(attr) ? 90 : 30) + AnsiColour(Foreground(attr) & 7);
}

}  // namespace

TerminfoEntry ReadTerminfo(const char* term) {
  if (term == nullptr || *term == '\0')
    throw LaunchError("TERM is not set, so the terminal's kind is unknown");
  int error = 0;
  // Given a place for the error, setupterm returns on failure; without one it would print a
  // message and exit.
  if (setupterm(term, STDOUT_FILENO, &error) != 0)
    throw LaunchError(std::string("TERM=") + term + " is not in this system's terminfo");
  TerminfoEntry entry;
  entry.name = term;
  std::pair<std::string*, const char*> strings[] = {
      {&entry.cup, "cup"},     {&entry.home, "home"},   {&entry.hpa, "hpa"},
      {&entry.vpa, "vpa"},     {&entry.cuf, "cuf"},     {&entry.cuf1, "cuf1"},
      {&entry.cub, "cub"},     {&entry.cub1, "cub1"},   {&entry.cud, "cud"},
      {&entry.cud1, "cud1"},   {&entry.cuu, "cuu"},     {&entry.cuu1, "cuu1"},
      {&entry.cr, "cr"},       {&entry.el, "el"},       {&entry.el1, "el1"},
      {&entry.ech, "ech"},     {&entry.ed, "ed"},       {&entry.clear, "clear"},
      {&entry.csr, "csr"},     {&entry.dl, "dl"},       {&entry.dl1, "dl1"},
      {&entry.il, "il"},       {&entry.il1, "il1"},     {&entry.setaf, "setaf"},
      {&entry.setab, "setab"}, {&entry.bold, "bold"},   {&entry.dim, "dim"},
      {&entry.blink, "blink"}, {&entry.rev, "rev"},     {&entry.sgr0, "sgr0"},
      {&entry.civis, "civis"}, {&entry.cnorm, "cnorm"}, {&entry.ss, "Ss"},
      {&entry.smam, "smam"},   {&entry.rmam, "rmam"},   {&entry.kmous, "kmous"},
  };
  for (auto [field, name] : strings) *field = StringCapability(name);
  for (const KeyCapability& capability : KeyCapabilities())
    if (std::string bytes = StringCapability(capability.name); !bytes.empty())
      entry.keys.push_back({bytes, capability.key});
  // tigetnum answers a negative number when the entry has no count; that becomes 0, no colours.
  entry.colors = std::max(0, tigetnum("colors"));
  // NO_COLOR (set and not empty) asks a program for no colours: drawn as on a
  // terminal that has none.
  if (const char* no_colour = std::getenv("NO_COLOR"); no_colour && *no_colour) entry.colors = 0;
  entry.bce = tigetflag("bce") > 0;
  entry.am = tigetflag("am") > 0;
  entry.xenl = tigetflag("xenl") > 0;
  // All strings have been copied by now, so the library's terminal can be freed. This comes before
  // the check below, whose throw would otherwise leave it allocated.
  del_curterm(cur_term);
  if (entry.cup.empty())
    throw LaunchError(std::string("TERM=") + term +
                      " cannot move its cursor; run sss in a full-screen terminal");
  return entry;
}

// Without colours there is no background to fill with. tmux is accepted by name, even when its
// entry does not claim bce.
bool ErasesInBackgroundColour(const TerminfoEntry& entry) {
  if (ChooseColours(entry) == ColourWay::kMonochrome) return false;
  std::string_view name = entry.name;
  return entry.bce || name == "tmux" || name.rfind("tmux-", 0) == 0;
}

TerminalSequences::TerminalSequences(const TerminfoEntry& entry) {
  // One string for each cell at row * 80 + column, so Address can hand out a view, valid as long
  // as this object lives.
  cup_.resize(kScreenCells);
  for (int row = 0; row < kScreenRows; ++row)
    for (int column = 0; column < kScreenColumns; ++column)
      cup_[static_cast<std::size_t>(row * kScreenColumns + column)] =
          Expand(entry.cup, row, column);
  std::string home = WithoutPadding(entry.home);
  if (!home.empty() && home.size() < cup_[0].size()) cup_[0] = home;
  hpa_ = Indexed(entry.hpa, kScreenColumns);
  vpa_ = Indexed(entry.vpa, kScreenRows);
  right_ = CountedMoves(entry.cuf, entry.cuf1, kScreenColumns);
  left_ = CountedMoves(entry.cub, entry.cub1, kScreenColumns);
  down_ = CountedMoves(entry.cud, entry.cud1, kScreenRows);
  up_ = CountedMoves(entry.cuu, entry.cuu1, kScreenRows);
  ech_ = CountedMoves(entry.ech, "", kScreenColumns);
  dl_ = CountedMoves(entry.dl, entry.dl1, kScreenRows);
  il_ = CountedMoves(entry.il, entry.il1, kScreenRows);
  cr_ = WithoutPadding(entry.cr);
  line_feed_ = WithoutPadding(entry.cud1);
  std::string cub1 = WithoutPadding(entry.cub1);
  // Kept only as a single byte; a longer cub1 still serves in left_.
  if (cub1.size() == 1) backspace_ = cub1;
  el_ = WithoutPadding(entry.el);
  el1_ = WithoutPadding(entry.el1);
  ed_ = WithoutPadding(entry.ed);
  clear_ = WithoutPadding(entry.clear);

  csr_format_ = entry.csr;
  // Moving lines needs the scroll region and at least a one-line delete and insert.
  moves_lines_ = !entry.csr.empty() && !dl_[1].empty() && !il_[1].empty();
  // DEC's scroll region: set without numbers it is the whole screen, and
  // setting it homes the cursor.
  region_homes_ = entry.csr == "\x1b[%i%p1%d;%p2%dr";
  whole_region_ = region_homes_ ? "\x1b[r" : Expand(entry.csr, 0, kScreenRows - 1);

  colours_ = ChooseColours(entry);
  blink_ = WithoutPadding(entry.blink);
  std::string sgr0 = WithoutPadding(entry.sgr0);
  bool ansi = colours_ == ColourWay::kAnsi16 || colours_ == ColourWay::kAnsi8;
  // An entry's sgr0 may carry more than the colour reset, such as a character set switch; the ANSI
  // ways need only the SGR.
  plain_pen_ = ansi ? "\x1b[0m" : sgr0;
  // Without a blink sequence bit 7 is dropped, so 0x87 and 0x07 become the same pen.
  const int blink_mask = blink_.empty() ? 0x7F : 0xFF;
  for (int attr = 0; attr < 256; ++attr) {
    int shown = attr & blink_mask;
    if (colours_ == ColourWay::kMonochrome) shown = MonochromePen(shown, !entry.dim.empty());
    pen_of_[static_cast<std::size_t>(attr)] = shown;
  }
  for (int pen = 0; pen < 256; ++pen) {
    // Each pen starts from a full reset and so does not depend on the one before; that is why
    // AppendPen can ignore `from` outside the ANSI ways.
    std::string& bytes = entry_pens_[static_cast<std::size_t>(pen)];
    bytes = sgr0;
    if (colours_ == ColourWay::kMonochrome) {
      if (pen & kPenBold) bytes += WithoutPadding(entry.bold);
      if (pen & kPenReverse) bytes += WithoutPadding(entry.rev);
      if (pen & kPenDim) bytes += WithoutPadding(entry.dim);
    } else if (colours_ == ColourWay::kEntry) {
      int foreground = Foreground(pen);
      // Light red, 12, becomes colour 1 with bold on an eight-colour terminal, and colour 1 + 8 =
      // 9 where there are sixteen or more.
      bool bright_by_bold = foreground >= 8 && entry.colors < 16;
      bytes += Expand(entry.setaf,
                      AnsiColour(foreground & 7) + (foreground >= 8 && !bright_by_bold ? 8 : 0));
      bytes += Expand(entry.setab, AnsiColour(Background(pen)));
      if (bright_by_bold) bytes += WithoutPadding(entry.bold);
    }
    if (Blinking(pen)) bytes += blink_;
  }

  hide_cursor_ = WithoutPadding(entry.civis);
  // DEC's own way back from its hiding sequence; the entry's cnorm adds
  // nothing the cursor's shape does not set.
  show_cursor_ = hide_cursor_ == "\x1b[?25l" ? "\x1b[?25h" : WithoutPadding(entry.cnorm);
  // A cursor that cannot be hidden need not be shown again.
  if (hide_cursor_.empty()) show_cursor_.clear();
  block_shape_ = Expand(entry.ss, 1);  // blinking block
  underline_shape_ = Expand(entry.ss, 3);
  default_shape_ = Expand(entry.ss, 0);
  wrap_off_ = WithoutPadding(entry.rmam);
  wrap_on_ = WithoutPadding(entry.smam);
  wraps_ = entry.am && wrap_off_.empty();
  // With xenl the cursor waits at the margin after the last column, so filling the bottom right
  // cell does not scroll the screen.
  last_cell_scrolls_ = wraps_ && !entry.xenl;
  has_mouse_ = !entry.kmous.empty();
}

std::string_view TerminalSequences::Address(int row, int column) const {
  return cup_[static_cast<std::size_t>(row * kScreenColumns + column)];
}

std::string TerminalSequences::ScrollRegion(int top, int bottom) const {
  return Expand(csr_format_, top, bottom);
}

// One SGR naming only the parts that change: foreground, intensity (where
// bold makes the bright colours), background, blink.
void TerminalSequences::AppendAnsiPen(std::string& out, int from, int to) const {
  // From 0x07 to 0x1F with eight colours, the foreground code stays 37, bold comes on and the
  // background turns blue: ESC [1;44m. With sixteen it is ESC [97;44m.
  out += "\x1b[";
  bool first = true;
  auto add = [&](int code) {
    if (!first) out += ';';
    first = false;
    if (code >= 10) out += static_cast<char>('0' + code / 10);
    out += static_cast<char>('0' + code % 10);
  };
  const bool sixteen = colours_ == ColourWay::kAnsi16;
  // An unknown pen starts with a reset, after which intensity and blink need naming only if they
  // are on.
  if (from < 0) add(0);
  if (from < 0 || ForegroundCode(from, sixteen) != ForegroundCode(to, sixteen))
    add(ForegroundCode(to, sixteen));
  if (!sixteen && (from < 0 ? Bright(to) : Bright(from) != Bright(to))) add(Bright(to) ? 1 : 22);
  if (from < 0 || Background(from) != Background(to)) add(40 + AnsiColour(Background(to)));
  if (from < 0 ? Blinking(to) : Blinking(from) != Blinking(to)) add(Blinking(to) ? 5 : 25);
  out += 'm';
}

void TerminalSequences::AppendPen(std::string& out, int from, int to) const {
  // Needed for more than speed: equal pens would leave AppendAnsiPen with no codes, and an empty
  // SGR resets everything. Two different ANSI pens differ in at least one part it names.
  if (from == to) return;
  if (colours_ == ColourWay::kAnsi16 || colours_ == ColourWay::kAnsi8)
    AppendAnsiPen(out, from, to);
  else
    out += entry_pens_[static_cast<std::size_t>(to)];
}

// Must test the same conditions as AppendAnsiPen, or the size no longer matches the bytes sent;
// change both together.
std::size_t TerminalSequences::PenSize(int from, int to) const {
  if (from == to) return 0;
  if (colours_ != ColourWay::kAnsi16 && colours_ != ColourWay::kAnsi8)
    return entry_pens_[static_cast<std::size_t>(to)].size();
  const bool sixteen = colours_ == ColourWay::kAnsi16;
  std::size_t size = 3;  // ESC [ ... m
  int codes = 0;
  auto add = [&](int code) {
    size += static_cast<std::size_t>(DigitsOf(code));
    ++codes;
  };
  if (from < 0) add(0);
  // 30 stands for whichever foreground code applies, as only its two digits count; 40 does the
  // same for the background.
  if (from < 0 || ForegroundCode(from, sixteen) != ForegroundCode(to, sixteen)) add(30);
  if (!sixteen && (from < 0 ? Bright(to) : Bright(from) != Bright(to))) add(Bright(to) ? 1 : 22);
  if (from < 0 || Background(from) != Background(to)) add(40);
  if (from < 0 ? Blinking(to) : Blinking(from) != Blinking(to)) add(Blinking(to) ? 5 : 25);
  // Codes are joined by semicolons, one fewer than the codes: ESC [1;44m is 3 + 1 + 2 + 1 = 7
  // bytes.
  return size + static_cast<std::size_t>(codes > 0 ? codes - 1 : 0);
}

std::string TerminalSequences::TakeOver() const { return wrap_off_; }

std::string TerminalSequences::GiveBack() const {
  // The pen is reset first, so the line feed at the end cannot bring in a coloured line. That feed
  // starts from the page's last row, which leaves the picture standing above the cursor.
  std::string bytes = plain_pen_ + wrap_on_ + show_cursor_ + default_shape_;
  bytes += Address(kScreenRows - 1, 0);
  bytes += cr_ + line_feed_;
  return bytes;
}

std::shared_ptr<const TerminalSequences> SequencesFor(const char* term) {
  return std::make_shared<const TerminalSequences>(ReadTerminfo(term));
}

}  // namespace sss
