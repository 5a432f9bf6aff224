// What the certificate of deposit's term step and its dialog share: the units
// of the term.
#pragma once

#include "calc/interest/certificate_of_deposit.h"

#include <iterator>

// The term units, as the indexes of the term list.
enum TermUnit : int { kDays = 0, kMonths = 1, kYears = 2 };
static_assert(std::size(kTermUnitNames) == kYears + 1);
