// The dated cash flows' box through Calculate's steps: the check of its
// lines, the flows they give and every result, whatever the text. Input: two
// bytes of the discount rate (within what its field accepts, -99.999 % to
// 555.36 %), then the box's text, split into lines at each line feed.
//
// The contract: the check names the first line at fault, the lines before it
// passing the check; every line of a box that passes gives a flow on a date
// of 1900-2199; the totals are finite and never negative; a rate found lies
// above -100 % (or beyond every rate shown, an infinity), found in a bounded
// number of evaluations; and each result's text is made without fault.

#include "calc/investment/dated_flows.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Two walks of at most some 80 steps each, and a refinement of at most 200
// after each: far below this.
constexpr int kMostEvaluations = 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const double ratePercent = -99.999 + (data[0] | (data[1] << 8)) / 100.0;
    const std::vector<std::string> lines =
        LinesOf(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    const DatedCheck check = CheckDatedLines(lines);
    FUZZ_CHECK(check.line <= lines.size(), "line %zu of %zu", check.line, lines.size());
    FUZZ_CHECK((check.fault == DatedFault::None) == (check.line == lines.size()), "line %zu", check.line);
    const std::vector<std::string> before(lines.begin(),
                                          lines.begin() + static_cast<std::ptrdiff_t>(check.line));
    FUZZ_CHECK(CheckDatedLines(before).fault == DatedFault::None, "a line before %zu at fault", check.line);
    FUZZ_CHECK(!DatedFaultMessage(check).empty() || check.fault == DatedFault::None, "no message");
    if (check.fault != DatedFault::None) {
        return 0;
    }
    for (const std::string& line : lines) {
        FUZZ_CHECK(DatedLinePasses(line.substr(0, kDatedLineSize)), "a whole line the filter refuses");
    }
    const std::vector<DatedFlow> flows = ParseDatedLines(lines);
    FUZZ_CHECK(flows.size() == lines.size(), "%zu flows of %zu lines", flows.size(), lines.size());
    for (const DatedFlow& flow : flows) {
        FUZZ_CHECK(flow.day >= 693902 && flow.day <= 803474, "day %d", static_cast<int>(flow.day));
    }
    if (!DatedFlowsComplete(flows)) {
        return 0;
    }
    const DatedResults results = EvaluateDatedFlows(flows, ratePercent);
    FUZZ_CHECK(std::isfinite(results.paidOut) && results.paidOut >= 0.0, "paid out %g", results.paidOut);
    FUZZ_CHECK(std::isfinite(results.received) && results.received >= 0.0, "received %g", results.received);
    FUZZ_CHECK(results.firstDay <= results.lastDay, "dates out of order");
    FUZZ_CHECK(results.irr.evaluations <= kMostEvaluations, "%d evaluations", results.irr.evaluations);
    if (results.irr.search == RateSearch::Found) {
        FUZZ_CHECK(results.irr.rate > -1.0 && !std::isnan(results.irr.rate), "rate %g", results.irr.rate);
    }
    const double shown[] = {results.npv, 100.0 * results.irr.rate, results.paidOut, results.received};
    for (std::size_t row = 1; row < 5; ++row) {
        const std::string text = DatedResultText(kDatedFlowFields[row], shown[row - 1]);
        FUZZ_CHECK(text.size() < 40, "a result of %zu characters", text.size());
    }
    return 0;
}
