#pragma once
// A headless machine with the kit drawing on it, for in-process kit tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/headless/headless.h"
#include "screen/kit.h"

namespace sss::testing {

// The tests draw and compare attributes by their number.
inline TextAttr AttrCode(int code) { return TextAttr::Held(static_cast<std::uint8_t>(code)); }

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override { StartMachine(true); }

  // A fresh machine: blank page, pointer hidden, console colour 7 on 0.
  void StartMachine(bool mouse, SystemClock clock = SystemClock{}) {
    HeadlessPlatform::Options options;
    options.mouse = mouse;
    options.clock = clock;
    StartMachine(options);
  }
  void StartMachine(const HeadlessPlatform::Options& options) {
    machine_ = std::make_unique<HeadlessPlatform>(options);
    StartKit(*machine_);
    MouseReset();
    Color(7, 0);
    ClearScreen();
  }

  HeadlessPlatform& Machine() { return *machine_; }
  void Script(std::string_view keys) { machine_->LoadScript(keys); }

  // The characters of a run of cells on one row, as UTF-8.
  std::string Text(int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += Cp437GlyphUtf8(CellAt(row, column + i).ch);
    return text;
  }
  int Attr(int row, int column) { return CellAt(row, column).attr; }

  // How many times the error sound (659, 523, 659, 523 Hz) has played.
  int ErrorSounds() const {
    int count = 0;
    const auto& notes = machine_->Notes();
    for (std::size_t i = 0; i + 3 < notes.size();) {
      const bool effect = notes[i].hertz == 659 && notes[i + 1].hertz == 523 &&
                          notes[i + 2].hertz == 659 && notes[i + 3].hertz == 523;
      count += effect ? 1 : 0;
      i += effect ? 4 : 1;
    }
    return count;
  }

 private:
  std::unique_ptr<HeadlessPlatform> machine_;
};

}  // namespace sss::testing
