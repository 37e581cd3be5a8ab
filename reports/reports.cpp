/*
 * Both reports return straight to the data section menu and leave the season state untouched.
 */
#include "reports/reports.h"

namespace sss {

NextScreen RunSpreadChart(SeasonState&) { return NextScreen::DataSectionMenu; }
NextScreen RunTeamSchedules(SeasonState&) { return NextScreen::DataSectionMenu; }

}  // namespace sss
