// Any bytes as a .coinwise file. The reader never fails but with a fault on a
// line of the file (or just past its end, for one cut short) and a message;
// what it reads whole is written again, and that text reads back the same.

#include "files/calculation_file.h"
#include "calc/calculators.h"
#include "fuzz/fuzz_check.h"
#include "platform/core/resources.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (SetModuleResources(kModuleResources), true);
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CalculationRead read = ReadCalculation(text, kCalculators);
    if (!read.ok) {
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        FUZZ_CHECK(read.fault.line >= 1 && read.fault.line <= lines + 2, "fault on line %d of %d",
                   read.fault.line, lines);
        FUZZ_CHECK(!read.fault.what.empty(), "a fault without a message on line %d", read.fault.line);
        return 0;
    }
    FUZZ_CHECK(read.calculation.calculator != nullptr, "read whole without a calculator");
    const std::string written = WriteCalculation(LayoutOf(*read.calculation.calculator), read.calculation);
    const CalculationRead again = ReadCalculation(written, kCalculators);
    FUZZ_CHECK(again.ok, "what was written does not read: line %d: %s", again.fault.line,
               again.fault.what.c_str());
    FUZZ_CHECK(again.calculation.values == read.calculation.values &&
                   again.calculation.lines == read.calculation.lines,
               "what was written reads otherwise:\n%s", written.c_str());
    return 0;
}
