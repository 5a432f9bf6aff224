// The write-back of any double under every row of the calculators' tables:
// ShownText gives an empty text (the row is blanked) or one of at most the
// row's maximum length that reads back as the value within the rounding of the
// row's format; it is empty exactly when the value is out of the preset
// limits, too long once formatted or below the row's minimum. FormatField
// never fails, whatever the value. Input: 8 bytes, the bits of the double.

#include "calc/annuity/annuity.h"
#include "calc/interest/bank_discount.h"
#include "calc/interest/certificate_of_deposit.h"
#include "calc/interest/compound.h"
#include "calc/interest/simple.h"
#include "calc/investment/bond.h"
#include "forms/forms.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

namespace {

const FieldTable kTables[] = {kCompoundFields, kSimpleFields, kBankDiscountFields,
                              kAnnuityFields,  kBondFields,   kCertificateFields};

// The digits behind the point that the row's format prints ("%-.2f": 2).
int Precision(const char* format) {
    const char* point = std::strchr(format, '.');
    return point ? std::atoi(point + 1) : 6;
}

void CheckRow(const FieldSpec& row, double value) {
    const std::string formatted = FormatField(row, value);
    const std::string shown = ShownText(row, value);
    const bool outOfLimits = !(value < kPresetLimit && value >= -kPresetLimit);
    const bool blank = outOfLimits || formatted.empty() ||
                       formatted.size() > static_cast<std::size_t>(row.maxLength) || row.minimum > value;
    FUZZ_CHECK(shown.empty() == blank, "row %d, %.17g: shown \"%s\", formatted \"%s\"", row.id, value,
               shown.c_str(), formatted.c_str());
    if (shown.empty()) {
        return;
    }
    FUZZ_CHECK(shown == formatted, "row %d, %.17g: \"%s\" is not \"%s\"", row.id, value, shown.c_str(),
               formatted.c_str());
    char* end = nullptr;
    const double back = std::strtod(shown.c_str(), &end);
    FUZZ_CHECK(*end == '\0', "row %d: \"%s\" is not read whole", row.id, shown.c_str());
    const double step = std::pow(10.0, -Precision(row.format));
    const double tolerance = step / 2 * (1 + 1e-9) + std::fabs(value) * 1e-15;
    FUZZ_CHECK(std::fabs(back - value) <= tolerance, "row %d, %.17g: \"%s\" reads back as %.17g", row.id,
               value, shown.c_str(), back);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) {
        return 0;
    }
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    for (const FieldTable table : kTables) {
        for (const FieldSpec& row : table) {
            CheckRow(row, value);
        }
    }
    return 0;
}
