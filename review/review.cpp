#include "review/review.h"

namespace sss {

NextScreen RunWeekInReview(SeasonState&) { return NextScreen::MainMenu; }

}  // namespace sss
