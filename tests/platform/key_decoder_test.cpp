/*
 * Feeds raw terminal bytes to the key decoder and compares the keys and mouse reports that come
 * out. Bytes enter through Feed with a time, an unfinished sequence waits until Deadline, Expire
 * settles what is overdue, and TakeEvents hands over the decoded events and clears them. The
 * tables cover the built-in sequences and those added by a terminfo entry, the timing tests cut
 * sequences between reads, and the last test sends pseudo-random bytes. Times are passed in as
 * plain numbers, so nothing sleeps and results do not depend on the machine's speed.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/terminal/terminal_sequences.h"

namespace sss {
namespace {

std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
// Scan codes 59 to 68 are F1 to F10, so F(1) is 58 + 1 and F(10) is 68. Beyond 10 the sum no
// longer follows the keyboard's numbering.
std::string F(int n) { return Extended(58 + n); }

// Mouse events become the word "mouse" so that their place among the keys can be compared too.
// Taking empties the decoder, so a second call shows only what was decoded since.
std::vector<std::string> KeysTaken(KeyDecoder& decoder) {
  std::vector<std::string> keys;
  for (const InputEvent& event : decoder.TakeEvents())
    keys.push_back(event.is_mouse ? "mouse" : event.key);
  return keys;
}

// Bytes arriving in one piece, then enough quiet time for any Esc to settle.
std::vector<std::string> KeysOf(std::string_view bytes, KeyDecoder decoder = KeyDecoder(30)) {
  // The gap of 1000 is far beyond the delay of 30, so a lone Esc comes out as a key and a cut-off
  // sequence is dropped before the events are taken. The decoder is passed by value, so no case
  // inherits another's leftovers.
  decoder.Feed(bytes, 1000);
  decoder.Expire(2000);
  return KeysTaken(decoder);
}

KeyDecoder DecoderFor(const char* term) {
  TerminfoEntry entry = ReadTerminfo(term);
  return KeyDecoder(30, entry.keys, entry.kmous);
}

TEST(KeyDecoder, KeysOfEachTerminalFamily) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> keys;
  };
  // Sequences the decoder does not know must vanish as a whole: if only the lead of "\x1b[1;5A"
  // were dropped, its tail would show up as typed characters. Broken UTF-8 loses just the bad
  // byte, so "\xc3(" still gives "(". Esc followed at once by a digit is a function key, with 0
  // standing for F10.
  const Case cases[] = {
      {"printable", "aZ9 -.", {"a", "Z", "9", " ", "-", "."}},
      {"enter as CR, LF and the keypad's", "\r\n\x1bOM", {"\r", "\r", "\r"}},
      {"tab", "\t", {"\t"}},
      {"backspace both ways", "\x7f\x08", {"\b", "\b"}},
      {"esc alone", "\x1b", {"\x1b"}},
      {"two escs", "\x1b\x1b", {"\x1b", "\x1b"}},
      {"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F(1), F(2), F(3), F(4)}},
      {"xterm F5-F10",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {F(5), F(6), F(7), F(8), F(9), F(10)}},
      {"rxvt F1-F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {F(1), F(2), F(3), F(4)}},
      {"linux console F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {F(1), F(2), F(3), F(4), F(5)}},
      {"CSI F1-F4", "\x1b[P\x1b[1S", {F(1), F(4)}},
      {"arrows CSI",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {Extended(72), Extended(80), Extended(77), Extended(75)}},
      {"arrows SS3",
       "\x1bOA\x1bOB\x1bOC\x1bOD",
       {Extended(72), Extended(80), Extended(77), Extended(75)}},
      {"application keypad digits",
       "\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"application keypad signs",
       "\x1bOm\x1bOn\x1bOk\x1bOj\x1bOo\x1bOX",
       {"-", ".", "+", "*", "/", "="}},
      {"application keypad as CSI", "\x1b[p\x1b[y\x1b[1m\x1b[n", {"0", "9", "-", "."}},
      {"alt digits", "\x1b\x31\x1b\x39\x1b\x30", {F(1), F(9), F(10)}},
      {"ctrl-c is the quit key", "\x03", {F(10)}},
      {"code page 437 letters", "é½", {"\x82", "\xab"}},
      {"unknown sequences dropped whole",
       "\x1b[2~x\x1b[1;5A\x1b[23~\x1b[200~y\x1bOZ\x1b[?1;2c",
       {"x", "y"}},
      {"alt with a letter dropped",
       "\x1b"
       "a"
       "b",
       {"b"}},
      {"control characters dropped", "\x01\x02q\x1c", {"q"}},
      {"no look-alike dropped", "€z", {"z"}},
      {"broken utf-8 dropped", "\xc3(\xff", {"("}},
      {"wheel dropped", "\x1b[<64;10;5M", {}},
      {"cut-off sequence dropped", "\x1b[1", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.name;
}

// Terminals whose keys are known only from their entries: Sun's numbered
// CSI keys, the VT52's bare Esc letters, and the FreeBSD console, whose F1
// is the lead of an X10 mouse report elsewhere. What an entry lacks is read
// as the built-in sequences.
TEST(KeyDecoder, KeysNamedByTheTerminfoEntry) {
  // Arrows are reached by the built-in sequences as well; the other six come only from an entry's
  // keys, as IsProgramKey below also assumes.
  const std::string up = Extended(72), down = Extended(80), left = Extended(75),
                    right = Extended(77), home = Extended(71), end = Extended(79),
                    page_up = Extended(73), page_down = Extended(81), insert = Extended(82),
                    del = Extended(83);
  struct Case {
    const char* term;
    std::string bytes;
    std::vector<std::string> keys;
  };
  // Some strings are split into pieces because a hex escape takes in all the hex digits that
  // follow: "\x1b3" would be read as the single value 0x1b3, while "\x1b" "3" is Esc and then 3.
  // Joining the pieces would change or break the case.
  const Case cases[] = {
      {"sun",
       "\x1b[224z\x1b[228z\x1b[233z\x1b[214z\x1b[220z\x1b[216z\x1b[222z\x1b[247z",
       {F(1), F(5), F(10), home, end, page_up, page_down, insert}},
      {"sun", "\x1b[218z\x1b[A\x1b[D", {"5", up, left}},
      {"sun",
       "\x1b[21~\x1b[[A\x1b"
       "3"
       "\x7f\x1b",
       {F(10), F(1), F(3), "\b", "\x1b"}},
      {"vt52",
       "\x1bP\x1bQ\x1bR\x1b?t\x1b?x\x1b"
       "A"
       "\x1b"
       "B"
       "\x1b"
       "C"
       "\x1b"
       "D",
       {F(1), F(2), F(3), F(5), F(9), up, down, right, left}},
      {"vt52", "\x1b?q\x1b?s\x1b?r\x1b?p\x1b?n", {"7", "9", "5", "1", "3"}},
      {"vt52",
       "\x1b[21~\x1b"
       "0"
       "\x08",
       {F(10), F(10), "\b"}},
      {"cons25",
       "\x1b[M\x1b[N\x1b[Q\x1b[V\x1b[H\x1b[F\x1b[I\x1b[G\x1b[L\x1b[E",
       {F(1), F(2), F(5), F(10), home, end, page_up, page_down, insert, "5"}},
      {"cons25", "\x1b[A\x1b[B\x1b[C\x1b[D", {up, down, right, left}},
      {"xterm-256color", "\x1b[<0;10;5M\x1bOP\x1b[3~", {"mouse", F(1), del}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.bytes, DecoderFor(c.term)), c.keys) << c.term;
}

// The start of an entry's key waits for the rest as an Esc does, and is
// dropped when the rest never comes.
TEST(KeyDecoder, EntryKeySplitAcrossReadsStillDecodes) {
  KeyDecoder decoder = DecoderFor("sun");
  decoder.Feed("\x1b[2", 100);
  decoder.Feed("24", 110);
  // The second read at 110 does not extend the wait: 100 + 30 is still 130. Were each read to
  // restart it, a slow trickle of bytes could hold a key back indefinitely.
  EXPECT_EQ(decoder.Deadline(), 130);  // from the sequence's first byte
  decoder.Feed("z\x1b[23", 120);
  // The "z" completes F1, and the Esc behind it in the same read starts a new wait at 120, hence
  // 150.
  EXPECT_EQ(decoder.Deadline(), 150);
  EXPECT_EQ(KeysTaken(decoder), std::vector<std::string>{F(1)});
  decoder.Expire(150);
  EXPECT_TRUE(KeysTaken(decoder).empty());
  // A deadline of -1 means that nothing is waiting.
  EXPECT_EQ(decoder.Deadline(), -1);
}

TEST(KeyDecoder, EscSettlesOnlyAfterTheDelay) {
  KeyDecoder decoder(30);
  decoder.Feed("\x1b", 100);
  EXPECT_EQ(decoder.Deadline(), 130);
  // The deadline itself counts as expired: at 129 the Esc is still held, and at 130 it is a key.
  decoder.Expire(129);
  EXPECT_TRUE(decoder.TakeEvents().empty());
  decoder.Expire(130);
  std::vector<InputEvent> events = decoder.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, "\x1b");
  EXPECT_EQ(decoder.Deadline(), -1);
}

TEST(KeyDecoder, SequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder decoder(30);
  decoder.Feed("\x1b", 100);
  decoder.Feed("[2", 110);
  decoder.Feed("1~", 120);
  // The first sequence is complete at 120, inside its limit of 130, and gives F10. This Esc starts
  // its own wait until 155, so the "1" at 140 joins it as F1.
  decoder.Feed("\x1b", 125);
  decoder.Feed("1", 140);  // within the delay: Alt+1
  std::vector<InputEvent> events = decoder.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, F(10));
  EXPECT_EQ(events[1].key, F(1));
}

TEST(KeyDecoder, EscThenDigitTypedLaterAreTwoKeys) {
  KeyDecoder decoder(30);
  decoder.Feed("\x1b", 100);
  // No Expire is called between the reads. Feed itself must settle the Esc that was due at 130
  // before it looks at the new byte, or the two would join into Alt+1.
  decoder.Feed("1", 300);
  std::vector<InputEvent> events = decoder.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, "\x1b");
  EXPECT_EQ(events[1].key, "1");
}

TEST(KeyDecoder, MouseReportsInBothEncodings) {
  using A = MouseReport::Action;
  using B = MouseReport::Button;
  struct Case {
    const char* name;
    std::string bytes;
    MouseReport report;
  };
  // SGR reports carry button, column, row, while MouseReport has the row first, so 70;11 becomes
  // 11, 70. Adding 32 to the button marks motion: 32 is a drag with the left button, and 35, which
  // is 32 + 3, is motion with none. X10 adds another 32 to each value, so column 70 is sent as
  // byte 102, and its button value 3 is a release that does not say which button.
  const Case cases[] = {
      {"sgr press", "\x1b[<0;70;11M", {A::kPress, B::kLeft, 11, 70}},
      {"sgr release", "\x1b[<0;70;11m", {A::kRelease, B::kLeft, 11, 70}},
      {"sgr right", "\x1b[<2;1;25M", {A::kPress, B::kRight, 25, 1}},
      {"sgr motion", "\x1b[<35;80;1M", {A::kMove, B::kNone, 1, 80}},
      {"sgr drag", "\x1b[<32;5;6M", {A::kMove, B::kLeft, 6, 5}},
      {"x10 press",
       std::string("\x1b[M") + char(32) + char(32 + 70) + char(32 + 11),
       {A::kPress, B::kLeft, 11, 70}},
      {"x10 release",
       std::string("\x1b[M") + char(35) + char(33) + char(33),
       {A::kRelease, B::kNone, 1, 1}},
      {"x10 motion",
       std::string("\x1b[M") + char(67) + char(42) + char(37),
       {A::kMove, B::kNone, 5, 10}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder(30);
    decoder.Feed(c.bytes, 0);
    // Taken without Expire: a complete report must be ready at once and not wait out the delay.
    std::vector<InputEvent> events = decoder.TakeEvents();
    ASSERT_EQ(events.size(), 1u) << c.name;
    EXPECT_TRUE(events[0].is_mouse) << c.name;
    EXPECT_EQ(events[0].mouse, c.report) << c.name;
  }
}

}  // namespace
}  // namespace sss

namespace sss {
namespace {

// With `entry_keys`, Home, End, Page Up and Down, Insert and Delete too,
// which only an entry names.
bool IsProgramKey(const std::string& key, bool entry_keys) {
  if (key.size() == 1) {
    // Without the cast, a code page 437 letter such as 0x82 would be negative where char is signed
    // and would fail the test against 0x20.
    auto ch = static_cast<unsigned char>(key[0]);
    return ch >= 0x20 || ch == '\r' || ch == '\t' || ch == '\b' || ch == 0x1B;
  }
  if (key.size() != 2 || key[0] != '\0') return false;
  int scan = static_cast<unsigned char>(key[1]);
  bool arrow = scan == 72 || scan == 75 || scan == 77 || scan == 80;
  // These are Home, Page Up, and 79 to 83 for End, Down, Page Down, Insert and Delete. Down falls
  // in the range too but is already accepted as an arrow.
  bool named = scan == 71 || scan == 73 || (scan >= 79 && scan <= 83);
  return (scan >= 59 && scan <= 68) || arrow || (entry_keys && named);
}

void ExpectOnlyProgramKeys(KeyDecoder decoder, bool entry_keys) {
  // The fixed seed gives the same bytes on each run, so the round number in a failure is enough to
  // reproduce it. The unsigned 32-bit arithmetic wraps by definition, and the result lies between
  // 0 and 32767.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) & 0x7FFF;
  };
  // Purely random bytes would seldom form a sequence, so about two thirds of the draws come from
  // these fragments of keys, mouse reports and UTF-8, including broken ones.
  const std::string pieces[] = {"\x1b", "[", "O", "<", ";",    "M",    "m",    "~",    "1",
                                "2",    "0", "A", "P", "\xc3", "\xa9", "\x80", "\xff", "x"};
  std::int64_t now = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    int length = 1 + next() % 6;
    for (int i = 0; i < length; ++i)
      bytes += next() % 3 == 0 ? std::string(1, static_cast<char>(next() & 0xFF))
                               : pieces[next() % std::size(pieces)];
    // Steps of 0 to 49 fall on both sides of the delay of 30, so some unfinished sequences are
    // continued in time and others expire first.
    now += next() % 50;
    decoder.Feed(bytes, now);
    for (const InputEvent& event : decoder.TakeEvents()) {
      if (!event.is_mouse) {
        ASSERT_TRUE(IsProgramKey(event.key, entry_keys)) << round;
      }
    }
  }
  decoder.Expire(now + 1000);
  // Whatever the last expiry released is thrown away; what matters here is that no wait is left.
  decoder.TakeEvents();
  EXPECT_EQ(decoder.Deadline(), -1);
}

// Any byte soup, cut anywhere, gives only keys the program knows and leaves
// nothing behind once the delay has passed, with the built-in sequences
// alone and with an entry's keys that overlap them (the FreeBSD console's
// F1 is the X10 mouse report's lead).
TEST(KeyDecoder, ArbitraryBytesGiveOnlyProgramKeys) {
  for (const char* term : {"", "cons25"}) {
    SCOPED_TRACE(term);
    ExpectOnlyProgramKeys(*term ? DecoderFor(term) : KeyDecoder(30), *term != '\0');
  }
}

}  // namespace
}  // namespace sss
