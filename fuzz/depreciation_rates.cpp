// The depreciation's and the rate conversion's fields as their dialogs read
// them, then their Calculate: the keystroke filter and the length limit each
// field holds its text to, the value read from it and the checks that refuse
// it, the checks between the fields, and the computation over whatever gets
// through. Input: a byte that picks the calculator (even: the depreciation,
// odd: the rate conversion), a byte of the method or of the compounding and
// the unknown, then the fields' texts in the order of their table, split at
// each line feed.
//
// The contract: a text the field accepts reads as a finite value or is
// refused; the depreciation's year stays within the figures (never below 0,
// its book value never below the salvage value, what it has accumulated never
// past what the asset may lose) and its schedule is built; the rate
// conversion gives a rate that shows as a number in its row's format or is
// blanked, never NaN, and solving back from it gives the rate typed in.

#include "calc/interest/rate_conversion.h"
#include "calc/investment/depreciation.h"
#include "calc/investment/depreciation_schedule.h"
#include "forms/forms.h"
#include "forms/math_guard.h"
#include "fuzz/fuzz_check.h"
#include "resources/menu.h"
#include "resources/rate_conversion_ids.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The value the field holds for the text, as Calculate reads it: nothing when
// the field would not take the text (a character its filter refuses, more
// than its limit) or Calculate refuses it (empty, below the row's minimum,
// not finite, too long once formatted).
std::optional<double> FieldValue(const FieldSpec& row, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(row.maxLength) ||
        FilterEntry(text.c_str(), row.charClass) != 0 || text.empty()) {
        return std::nullopt;
    }
    const double value = std::strtod(text.c_str(), nullptr);
    if (row.minimum > value || !std::isfinite(value) ||
        FormatField(row, value).size() > static_cast<std::size_t>(row.maxLength)) {
        return std::nullopt;
    }
    return value;
}

void Depreciation(int method, const std::vector<std::string>& texts) {
    const bool declining = method == static_cast<int>(DepreciationMethod::DecliningBalance);
    const std::size_t rows = declining ? 5 : 4;
    for (std::size_t k = 0; k < rows; ++k) {
        const std::optional<double> value =
            FieldValue(kDepreciationFields[k], k < texts.size() ? texts[k] : "");
        if (!value) {
            return;
        }
        ValueSlots[k] = *value;
    }
    double* v = ValueSlots;
    // The dialog's checks between the fields.
    if (v[1] > v[0] || v[2] > kLongestLife || v[3] > v[2] || (declining && v[4] > kLargestFactor)) {
        return;
    }
    if (!declining) {
        v[4] = 0.0;
    }
    v[kMethodSlot] = method;
    ComputeDepreciation(0, 0, kCmdDepreciation);
    const double cost = v[0];
    const double salvage = v[1];
    const double slack = 1e-9 * cost;
    const double year = v[kYearDepreciationSlot];
    const double accumulated = v[kAccumulatedSlot];
    const double book = v[kBookValueSlot];
    const double remaining = v[kRemainingSlot];
    FUZZ_CHECK(std::isfinite(year) && std::isfinite(accumulated) && std::isfinite(book) &&
                   std::isfinite(remaining),
               "%g %g %g %g", year, accumulated, book, remaining);
    FUZZ_CHECK(year >= 0.0 && remaining >= 0.0, "a year of %g, %g left", year, remaining);
    FUZZ_CHECK(book >= salvage - slack, "book value %.17g below the salvage value %.17g", book, salvage);
    FUZZ_CHECK(accumulated <= cost - salvage + slack, "%.17g accumulated of %.17g", accumulated,
               cost - salvage);
    FUZZ_CHECK(std::fabs(book + accumulated - cost) <= slack, "%.17g + %.17g is not %.17g", book, accumulated,
               cost);
    const Asset asset{static_cast<DepreciationMethod>(method), cost, salvage, static_cast<int>(v[2]), v[4]};
    const std::optional<std::string> text = DepreciationScheduleText(asset);
    FUZZ_CHECK(text.has_value() && !text->empty(), "no schedule of %d years", asset.life);
    FUZZ_CHECK(DepreciationYears(asset).size() == static_cast<std::size_t>(asset.life), "%d years",
               asset.life);
}

void RateConversion(int choice, const std::vector<std::string>& texts) {
    const int compounding = choice % kCompoundingCount;
    const bool nominalUnknown = (choice / kCompoundingCount) % 2 == 1;
    const int unknown = nominalUnknown ? RateConversionControl::kNominalRateField
                                       : RateConversionControl::kEffectiveRateField;
    const int known = nominalUnknown ? 1 : 0;
    const std::optional<double> value =
        FieldValue(kRateConversionFields[known], texts.empty() ? "" : texts.front());
    if (!value) {
        return;
    }
    const double perYear = kCompoundings[compounding].perYear;
    ValueSlots[known] = *value;
    ValueSlots[1 - known] = 0.0;
    ValueSlots[kCompoundingsSlot] = perYear;
    if (RefusedRate(unknown, perYear, ValueSlots[0], ValueSlots[1]) != 0) {
        return;
    }
    ComputeRateConversion(unknown, 0, kCmdRateConversion);
    const double solved = ValueSlots[1 - known];
    FUZZ_CHECK(!std::isnan(solved), "NaN from %g compounded %g a year", *value, perYear);
    // Shown or blanked, as the write-back does; the refused marker is blanked.
    ShownText(kRateConversionFields[1 - known], solved);
    if (solved == kMathErrorResult || !std::isfinite(solved) || std::fabs(solved) > 1e6 ||
        std::fabs(*value) > 1e6) {
        return;
    }
    // Solved back, the known rate comes again, to the rounding of the powers.
    ValueSlots[known] = 0.0;
    ComputeRateConversion(kRateConversionFields[known].id, 0, kCmdRateConversion);
    const double back = ValueSlots[known];
    FUZZ_CHECK(std::fabs(back - *value) <= 1e-6 * std::fmax(1.0, std::fabs(*value)) ||
                   back == kMathErrorResult,
               "%.17g gives %.17g and back %.17g, compounded %g a year", *value, solved, back, perYear);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::vector<std::string> texts =
        LinesOf(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    if (data[0] % 2 == 0) {
        Depreciation(data[1] % 3, texts);
    } else {
        RateConversion(data[1], texts);
    }
    return 0;
}
