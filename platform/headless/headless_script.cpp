// The key script of a headless run: characters and <named> tokens.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>

#include "platform/cp437.h"
#include "platform/headless/headless.h"
#include "platform/launch.h"

namespace sss {
namespace {

// Where the parser stands, in characters rather than bytes, for the messages of bad tokens.
struct ScriptPosition {
  int line = 1;
  int column = 1;
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char matters: std::tolower is undefined for the negative values a plain char can
  // hold.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::optional<int> NumberIn(const std::string& word, int lowest, int highest) {
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a number: "12x" stops early and is refused, and a value too large for
  // an int comes back as an error.
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// An extended key is a zero byte and then its scan code. F10 is 58 + 10 = 68, the letter D, which
// is the key QuitKeyDue looks for.
std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

std::optional<std::string> NamedKey(const std::string& name) {
  static const std::pair<const char*, int> kPlain[] = {
      {"enter", '\r'}, {"esc", 0x1B}, {"tab", '\t'}, {"bs", '\b'}, {"space", ' '}, {"lt", '<'}};
  static const std::pair<const char*, int> kExtended[] = {
      {"up", 72}, {"down", 80}, {"left", 75}, {"right", 77}};
  for (auto [key_name, ch] : kPlain)
    if (name == key_name) return std::string(1, static_cast<char>(ch));
  for (auto [key_name, scan] : kExtended)
    if (name == key_name) return Extended(scan);
  if (name.size() >= 2 && name[0] == 'f') {
    if (auto n = NumberIn(name.substr(1), 1, 10)) return Extended(58 + *n);
  }
  return std::nullopt;
}

// The length of the UTF-8 sequence that starts with the byte (0 when invalid).
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Expects a non-empty sequence whose size is the one its first byte calls for; the caller checks
// both.
std::optional<char32_t> DecodeUtf8(std::string_view bytes) {
  char32_t cp = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 1) return cp;
  // Strips the length bits from the first byte: the mask is 0x1F for two bytes, 0x0F for three,
  // 0x07 for four. For C3 A9, C3 leaves 3, and 3 * 64 + 0x29 gives 0xE9.
  cp &= 0x3F >> (bytes.size() - 1);
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    auto ch = static_cast<unsigned char>(bytes[i]);
    if ((ch & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (ch & 0x3F);
  }
  return cp;
}

[[noreturn]] void BadToken(std::string_view token, ScriptPosition at, std::string_view why) {
  std::ostringstream message;
  message << "key script: " << why << " \"" << token << "\" at line " << at.line << ", column "
          << at.column;
  throw LaunchError(message.str());
}

}  // namespace

std::deque<HeadlessPlatform::ScriptItem> HeadlessPlatform::ParseScript(std::string_view script) {
  using Kind = ScriptItem::Kind;
  std::deque<ScriptItem> items;
  ScriptPosition at;
  std::size_t i = 0;
  // Moves i and the position together, so the two cannot drift apart. Continuation bytes of UTF-8
  // add no column. The bytes passed over must lie within the script.
  auto advance = [&](std::size_t bytes) {
    for (std::size_t k = 0; k < bytes; ++k) {
      auto ch = static_cast<unsigned char>(script[i + k]);
      if (ch == '\n') {
        ++at.line;
        at.column = 1;
      } else if ((ch & 0xC0) != 0x80) {
        ++at.column;
      }
    }
    i += bytes;
  };
  while (i < script.size()) {
    auto ch = static_cast<unsigned char>(script[i]);
    if (std::isspace(ch)) {
      advance(1);
      continue;
    }
    if (ch == '<') {
      std::size_t close = script.find('>', i);
      // The search does not stop at a line end, so a token may be broken over lines.
      if (close == std::string_view::npos) BadToken(script.substr(i), at, "unclosed token");
      std::string_view token = script.substr(i, close - i + 1);
      // Only this copy is in lower case; messages quote the token as it was written.
      std::vector<std::string> words = Words(Lower(token.substr(1, token.size() - 2)));
      ScriptItem item;
      if (words.size() == 1 && NamedKey(words[0])) {
        item.key = *NamedKey(words[0]);
      } else if (words.size() == 3 &&
                 (words[0] == "click" || words[0] == "rclick" || words[0] == "move")) {
        // Checked here so that TakeMouseItem can turn the place into pixels without a check of its
        // own.
        auto row = NumberIn(words[1], 1, kScreenRows);
        auto column = NumberIn(words[2], 1, kScreenColumns);
        if (!row || !column) BadToken(token, at, "row or column off the screen in");
        item.kind = words[0] == "click"    ? Kind::kClick
                    : words[0] == "rclick" ? Kind::kRightClick
                                           : Kind::kMove;
        item.row = *row;
        item.column = *column;
      } else if (words.size() == 2 && words[0] == "wait") {
        // Zero is allowed and makes a wait that takes no time.
        auto count = NumberIn(words[1], 0, 1'000'000);
        if (!count) BadToken(token, at, "bad count in");
        item.kind = Kind::kWait;
        item.count = *count;
      } else {
        BadToken(token, at, "unknown token");
      }
      items.push_back(std::move(item));
      // Done only after the token is accepted, so BadToken gives the place where the token starts.
      advance(token.size());
      continue;
    }
    int length = SequenceLength(ch);
    // An invalid first byte has length 0 but still yields one byte to quote in the message. At the
    // end of the script substr may return fewer bytes than asked for; the size check below catches
    // such a cut sequence.
    std::string_view sequence = script.substr(i, std::max(length, 1));
    std::optional<char32_t> cp;
    if (length > 0 && sequence.size() == static_cast<std::size_t>(length))
      cp = DecodeUtf8(sequence);
    int byte = cp ? Utf8ToCp437(*cp) : -1;
    // Takes in the -1 of a character without a look-alike. Characters that look like the glyphs of
    // the control range are refused too, as their bytes would arrive as control keys; Enter, Esc,
    // Tab and BS come from their named tokens.
    if (byte < 0x20 || byte == 0x7F) BadToken(sequence, at, "no key for the character");
    items.push_back(ScriptItem{Kind::kKey, std::string(1, static_cast<char>(byte))});
    advance(sequence.size());
  }
  return items;
}

}  // namespace sss
