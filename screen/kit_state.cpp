/*
 * Holds the kit's single state; StartKit assigns over it in place, so the references bound below
 * stay valid.
 */
#include "screen/kit_state.h"

namespace sss {

KitState& Kit() {
  static KitState state;
  return state;
}

void StartKit(Platform& platform) {
  Kit() = KitState{};
  Kit().platform = &platform;
}

ButtonTable& MainTable = Kit().main_table;
ButtonTable& GridTable = Kit().grid_table;
ButtonTable& DialogTable = Kit().dialog_table;
PickerState& Picker = Kit().picker;

}  // namespace sss
