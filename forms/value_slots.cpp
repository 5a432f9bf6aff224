// The open calculator's values, which its computation reads and writes: here,
// beside the formulas, since none of them needs a window.
#include "forms/forms.h"

double ValueSlots[kValueSlotCount];
