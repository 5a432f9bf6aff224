// Compiled by the tests, once per case: case 0 must compile, every other case
// must not, each for the reason its test names.

#include "forms/forms.h"

#ifndef BAD_FORMAT_CASE
#error "BAD_FORMAT_CASE names the case to compile"
#endif

// clang-format off
#if BAD_FORMAT_CASE == 0
constexpr FieldSpec kRows[] = {{10, 1.0, 4, 1, "%-.0f"}, {11, 0.001, 8, 2, "%-.3f"}, {50, 8.0, 10, 7, ""}};
#elif BAD_FORMAT_CASE == 1
constexpr FieldSpec kRows[] = {{10, 1.0, 4, 1, "%d"}};      // an int conversion
#elif BAD_FORMAT_CASE == 2
constexpr FieldSpec kRows[] = {{10, 1.0, 4, 1, "%f%f"}};    // two doubles
#elif BAD_FORMAT_CASE == 3
constexpr FieldSpec kRows[] = {{10, 1.0, 4, 1, "abc"}};     // none
#elif BAD_FORMAT_CASE == 4
constexpr FieldSpec kRows[] = {{10, 1.0, 4, 1, "%%"}};      // a percent sign is none
#elif BAD_FORMAT_CASE == 5
constexpr FieldSpec kRows[] = {{10, 1.0, 4, 1, "%-12.10f"}}; // eight characters
#elif BAD_FORMAT_CASE == 6
// Not constexpr: still checked. (Clang 14 misses this at namespace scope.)
int Count() { const FieldSpec rows[] = {{10, 1.0, 4, 1, "%d"}}; return rows[0].id; }
constexpr FieldSpec kRows[] = {{10, 1.0, 4, 1, "%-.0f"}};
#endif
// clang-format on

int main() {
    return static_cast<int>(sizeof kRows / sizeof kRows[0]) - 1;
}
