// The cash-flow box's text through Calculate's passes and the computation:
// the check pass, the conversion of the lines it lets through, and every
// formula over them, whatever the text (thousands of lines, lines beyond the
// read buffer, tabs, binary bytes). Input: two bytes of flows per year and two
// of the discount rate (little-endian, within what their fields accept), then
// the box's text, split into lines at each line feed.
//
// The contract: the check pass names the first line at fault, and a line it
// passes also passes the keystroke filter; the amounts it lets through are
// finite numbers of fewer than 12 characters; the computation ends, and every
// result shows as a marker, a number in its row's format, or nothing; the
// early-ending walk over the flows gives the definition's sums exactly.

#include "calc/investment/cash_flow.h"
#include "fuzz/fuzz_check.h"
#include "resources/menu.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A result's text is one of the markers, empty, or a number read back whole.
void CheckResult(int row, const std::string& shown) {
    if (shown.empty() || shown == "0 or Less" || shown == "> 1000" || shown == "Not Found" ||
        shown == "None") {
        return;
    }
    char* end = nullptr;
    const double back = std::strtod(shown.c_str(), &end);
    FUZZ_CHECK(*end == '\0' && std::isfinite(back), "row %d shows \"%s\"", row, shown.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    // 1-9999 flows a year (4 digits) and 0-9999.999 % (8 characters with three decimals).
    const double flowsPerYear = 1 + (data[0] | (data[1] << 8)) % 9999;
    const double rate = ((data[2] | (data[3] << 8)) % 10000) + data[2] / 1000.0;
    const std::vector<std::string> lines =
        LinesOf(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));

    const CashFlowCheck check = CheckCashFlowLines(lines);
    FUZZ_CHECK((check.fault == CashFlowFault::None) == (check.line == lines.size()),
               "fault %d at line %zu of %zu", static_cast<int>(check.fault), check.line, lines.size());
    for (std::size_t k = 0; k < check.line; ++k) {
        FUZZ_CHECK(CashFlowLinePasses(lines[k]), "line %zu passes the check, not the filter", k);
    }
    if (check.fault != CashFlowFault::None) {
        FUZZ_CHECK(CheckCashFlowLine(lines[check.line]) == check.fault, "line %zu", check.line);
        return 0;
    }

    std::vector<double> out(lines.size());
    std::vector<double> in(lines.size());
    const CashFlowTotals totals = ParseCashFlowLines(lines, out.data(), in.data());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        FUZZ_CHECK(std::fabs(out[k]) < 1e11 && std::fabs(in[k]) < 1e11, "line %zu: %g %g", k, out[k], in[k]);
    }
    if (!CashFlowsComplete(lines.size(), totals)) {
        return 0;
    }

    const int count = static_cast<int>(lines.size());
    const CashFlowSeries series = MakeCashFlowSeries(count, out.data(), in.data());
    const double periodic = rate / (flowsPerYear * 100.0);
    const PresentValues pv = PresentValuesOf(series, periodic);
    FUZZ_CHECK(pv.in == PresentValueOfFlows(count, periodic, in.data()) &&
                   pv.out == PresentValueOfFlows(count, periodic, out.data()),
               "the present values at %.17g differ from the definition's", periodic);

    ValueSlots[0] = flowsPerYear;
    ValueSlots[1] = rate;
    ValueSlots[kFlowCountSlot] = count;
    CashFlowOut = out.data();
    CashFlowIn = in.data();
    ComputeCashFlow(0, 0, kCmdCashFlow);
    CashFlowOut = nullptr;
    CashFlowIn = nullptr;
    FUZZ_CHECK(ValueSlots[0] == flowsPerYear && ValueSlots[1] == rate, "the entries were changed");
    for (int row = 2; row < 7; ++row) {
        CheckResult(row, CashFlowResultText(kCashFlowFields[row], ValueSlots[row]));
    }
    return 0;
}
