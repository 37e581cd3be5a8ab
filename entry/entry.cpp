#include "entry/entry.h"

namespace sss {

NextScreen RunStatisticsEntry(SeasonState&) { return NextScreen::DataSectionMenu; }

}  // namespace sss
