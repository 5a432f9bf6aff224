// The check every table row's format passes as it is compiled.

#include "forms/field_format.h"
#include "forms/forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace {

// What the tables use, and what the printf notation allows around one double.
static_assert(IsOneDoubleFormat("%-.0f"));
static_assert(IsOneDoubleFormat("%-.2f"));
static_assert(IsOneDoubleFormat("%-.3f"));
static_assert(IsOneDoubleFormat("")); // a date row's
static_assert(IsOneDoubleFormat("%f"));
static_assert(IsOneDoubleFormat("%+- #0f"));
static_assert(IsOneDoubleFormat("%12.10f"));
static_assert(IsOneDoubleFormat("%.f"));
static_assert(IsOneDoubleFormat("%e"));
static_assert(IsOneDoubleFormat("%G"));
static_assert(IsOneDoubleFormat("%a"));
static_assert(IsOneDoubleFormat("$%.2f"));
static_assert(IsOneDoubleFormat("%.1f%%"));
static_assert(IsOneDoubleFormat("%%%f"));

// Nothing for a double, or more than one.
static_assert(!IsOneDoubleFormat("%d"));
static_assert(!IsOneDoubleFormat("%s"));
static_assert(!IsOneDoubleFormat("%f%f"));
static_assert(!IsOneDoubleFormat("%f%d"));
static_assert(!IsOneDoubleFormat("abc"));
static_assert(!IsOneDoubleFormat("%%"));
static_assert(!IsOneDoubleFormat("%%f"));
static_assert(!IsOneDoubleFormat("%"));
static_assert(!IsOneDoubleFormat("%f%"));
static_assert(!IsOneDoubleFormat("%-.2"));
// Arguments the row never passes.
static_assert(!IsOneDoubleFormat("%*f"));
static_assert(!IsOneDoubleFormat("%.*f"));
static_assert(!IsOneDoubleFormat("%Lf"));
static_assert(!IsOneDoubleFormat("%lf"));
static_assert(!IsOneDoubleFormat("%1$f"));
static_assert(!IsOneDoubleFormat("%n"));
// A terminator inside would hide the rest from printf but not from the check.
static_assert(!IsOneDoubleFormat(std::string_view("%f\0%d", 5)));

// A row is still written as before, its format kept whole with its terminator.
constexpr FieldSpec kRow = {10, 1.0, 4, 1, "%-.0f"};
constexpr FieldSpec kLongest = {11, 1.0, 4, 1, "%+12.3e"};
constexpr FieldSpec kDate = {50, 8.0, 10, 7, ""};
static_assert(sizeof(FieldFormat) == kFieldFormatSize);
static_assert(!std::is_constructible_v<FieldFormat, const char*>,
              "only a literal, whose text is known as it is compiled, makes a format");

TEST(FieldFormat, KeepsTheTextForPrintf) {
    EXPECT_STREQ(kRow.format, "%-.0f");
    EXPECT_STREQ(kLongest.format.c_str(), "%+12.3e");
    EXPECT_TRUE(kDate.format.empty());
    EXPECT_STREQ(kDate.format, "");
}

} // namespace
