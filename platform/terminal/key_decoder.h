#pragma once
// Turns the bytes a terminal sends into the program's key strings and mouse
// reports. A pure function of the bytes and the time they arrived, so that
// the Esc timeout can be tested without waiting.
#include <cstdint>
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

class KeyDecoder {
 public:
  // How long an Esc waits for the rest of a sequence before it counts as the
  // Esc key on its own.
  explicit KeyDecoder(std::int64_t escape_delay_ms = 30) : escape_delay_ms_(escape_delay_ms) {}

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
  Step DecodeEscape();
  Step DecodeCsi();
  Step DecodeX10Mouse();
  Step DecodeSgrMouse(std::size_t final_at);
  Step DecodeUtf8();
  void Emit(std::string key, std::size_t consumed);
  void EmitMouse(int code, int column, int row, bool released, std::size_t consumed);
  void Drop(std::size_t consumed) { buffer_.erase(0, consumed); }

  std::int64_t escape_delay_ms_;
  std::string buffer_;
  std::int64_t waiting_since_ms_ = 0;
  std::vector<InputEvent> events_;
};

}  // namespace sss
