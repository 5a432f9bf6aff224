// The controls of the loan's amortization schedule window ("SCH").
#pragma once

namespace ScheduleControl {
enum : int {
    kScheduleText = 9, // the whole schedule, one multi-line field
};
} // namespace ScheduleControl
