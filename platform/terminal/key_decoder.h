#pragma once
// Turns the bytes a terminal sends into the program's key strings and mouse
// reports. A pure function of the bytes and the time they arrived, so that
// the Esc timeout can be tested without waiting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sss {

struct MouseReport {
  enum class Action { kPress, kRelease, kMove };
  enum class Button { kNone, kLeft, kMiddle, kRight };
  Action action = Action::kMove;
  Button button = Button::kNone;
  int row = 1;     // 1-based cell
  int column = 1;  // 1-based cell
  bool operator==(const MouseReport&) const = default;
};

struct InputEvent {
  std::string key;  // empty for a mouse report
  bool is_mouse = false;
  MouseReport mouse;
  bool operator==(const InputEvent&) const = default;
};

// A key as a terminal's terminfo entry names it: the bytes the terminal
// sends for it and the program's key string.
struct EntryKey {
  std::string bytes;
  std::string key;
};

// The entry's capabilities for the keys the program reads, each with the
// program's key string.
struct KeyCapability {
  const char* name;
  std::string key;
};
const std::vector<KeyCapability>& KeyCapabilities();

class KeyDecoder {
 public:
  // How long an Esc waits for the rest of a sequence before it counts as the
  // Esc key on its own. The entry's keys and the lead of its mouse reports
  // (kmous) come before the sequences known without an entry, which stay for
  // the keys an entry lacks.
  explicit KeyDecoder(std::int64_t escape_delay_ms = 30, std::vector<EntryKey> entry_keys = {},
                      std::string mouse_lead = "");

  // Bytes that arrived at the time (milliseconds on any steady clock).
  void Feed(std::string_view bytes, std::int64_t now_ms);
  // No bytes arrived: settles a sequence left waiting longer than the delay.
  void Expire(std::int64_t now_ms);
  // When Expire would settle what is waiting; -1 when nothing waits.
  std::int64_t Deadline() const;
  std::vector<InputEvent> TakeEvents();

 private:
  enum class Step { kIncomplete, kDone };
  void DecodeBuffer(bool expired);
  Step DecodeOne();
  // The entry's own: a whole sequence is its key, the start of one waits.
  std::optional<Step> DecodeEntryKey();
  Step DecodeEscape();
  Step DecodeCsi();
  // A mouse report after its lead (X10's three bytes, or SGR's fields after
  // a lead that ends in '<').
  Step DecodeMouse(std::size_t lead);
  Step DecodeX10Mouse(std::size_t lead);
  // Finds the final byte after the parameter bytes from `from`; without one
  // yet, or with the sequence broken off, the step to take instead.
  std::optional<Step> FindFinalByte(std::size_t from, std::size_t& final_at);
  Step DecodeSgrMouse(std::size_t lead);
  Step DecodeUtf8();
  void Emit(std::string key, std::size_t consumed);
  void EmitMouse(int code, int column, int row, bool released, std::size_t consumed);
  void Drop(std::size_t consumed) { buffer_.erase(0, consumed); }

  std::int64_t escape_delay_ms_;
  std::vector<EntryKey> entry_keys_;  // longest first
  std::string mouse_lead_;
  std::string buffer_;
  std::int64_t waiting_since_ms_ = 0;
  std::vector<InputEvent> events_;
};

}  // namespace sss
