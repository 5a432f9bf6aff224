#include "calc/investment/dated_flows.h"

#include "forms/calculator_messages.h"
#include "forms/dialog_records.h"
#include "platform/core/user.h"
#include "resources/dated_flow_ids.h"
#include "resources/menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace DatedFlowControl;

namespace {

static_assert(EveryRowHasAnId(kDatedFlowFields));
static_assert(std::size(kDatedFlowFields) == kFirstDaySlot);

// The rows of the results, as the computation writes their slots.
enum Row : int {
    kNpvRow = 1,
    kIrrRow = 2,
    kPaidOutRow = 3,
    kReceivedRow = 4,
};
static_assert(kDatedFlowFields[kNpvRow].id == kNpvText && kDatedFlowFields[kIrrRow].id == kIrrText &&
              kDatedFlowFields[kPaidOutRow].id == kPaidOutText &&
              kDatedFlowFields[kReceivedRow].id == kReceivedText);

// Calculate reads and writes back the rate; the results are shown by the
// dialog itself.
constexpr int kEntryRows = 1;
// No row has the id 2, so the rate is read as known.
constexpr int kNoUnknown = 2;

// The flows of the Calculate under way, for the registry's computation; set
// only while Calculate runs.
const std::vector<DatedFlow>* CalculatingFlows = nullptr;

class CalculatingWith {
public:
    explicit CalculatingWith(const std::vector<DatedFlow>& flows) { CalculatingFlows = &flows; }
    ~CalculatingWith() { CalculatingFlows = nullptr; }
    CalculatingWith(const CalculatingWith&) = delete;
    CalculatingWith& operator=(const CalculatingWith&) = delete;
};

struct DatedFlowState {
    int lineCount = 1;
    // Whether the results show a net present value, which a chart then draws:
    // set and cleared by each Calculate that shows its results.
    bool showsResults = false;
};
DialogRecords<DatedFlowState> Records;

std::string ReadLine(HWND box, int line) {
    char buffer[kDatedLineSize];
    const WORD room = kDatedLineSize;
    std::memcpy(buffer, &room, sizeof room);
    const LRESULT count =
        SendMessage(box, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer, static_cast<std::size_t>(std::clamp<LRESULT>(count, 0, kDatedLineSize)));
}

std::vector<std::string> ReadLines(HWND box, int count) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        lines.push_back(ReadLine(box, k));
    }
    return lines;
}

void ShowFlowCount(HWND dialog, DatedFlowState& state) {
    state.lineCount = static_cast<int>(SendDlgItemMessage(dialog, kFlowBox, EM_GETLINECOUNT, 0, 0));
    char text[16];
    std::snprintf(text, sizeof text, "%d", state.lineCount);
    SetDlgItemText(dialog, kFlowCountText, text);
}

// The rate starts at "0" and the count shows the template's "0" until the box
// first changes, as in the discounted cash flow dialog.
BOOL OnInitDialog(HWND dialog, DatedFlowState&, LPARAM) {
    LimitFieldTexts(dialog, kDatedFlowFields, kEntryRows);
    std::fill_n(ValueSlots, kLastDaySlot + 1, 0.0);
    SetDlgItemText(dialog, kRateField, "0");
    return TRUE;
}

// The line holding the caret is filtered as it is typed; as in the cash-flow
// box, no backspace is sent at the start of a line, where it would join two
// lines: a pasted line with a fault is named at Calculate instead.
void OnFlowBoxUpdate(HWND dialog, DatedFlowState& state) {
    const HWND box = GetDlgItem(dialog, kFlowBox);
    const auto caretLine = static_cast<int>(SendMessage(box, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
    const auto lineStart = static_cast<int>(SendMessage(box, EM_LINEINDEX, static_cast<WPARAM>(-1), 0));
    const int caret = LOWORD(SendMessage(box, EM_GETSEL, 0, 0));
    if (!DatedLinePasses(ReadLine(box, caretLine)) && caret > lineStart) {
        RejectKeystroke(dialog, kFlowBox);
    }
    ShowFlowCount(dialog, state);
}

// The box gets the focus with the caret at the start of the line named, or
// the message alone when no line is at fault.
void ShowFlowFault(HWND dialog, const char* text, std::size_t line) {
    ShowFormMessage(dialog, text, "Data Entry Error");
    const HWND box = GetDlgItem(dialog, kFlowBox);
    SetFocus(box);
    const LRESULT start = std::max<LRESULT>(SendMessage(box, EM_LINEINDEX, static_cast<WPARAM>(line), 0), 0);
    // The start and the end of the selection, both at the line's start.
    SendMessage(box, EM_SETSEL, static_cast<WPARAM>(start), start);
}

void ShowResults(HWND dialog, DatedFlowState& state, int written) {
    for (int row = kNpvRow; row <= kReceivedRow; ++row) {
        const FieldSpec& spec = kDatedFlowFields[row];
        const std::string text = written ? DatedResultText(spec, ValueSlots[row]) : std::string();
        if (written && text.empty()) {
            ShowFormMessage(dialog, "Number exceeds preset limits!", "Data Error");
        }
        SetDlgItemText(dialog, spec.id, text.c_str());
        if (row == kNpvRow) {
            state.showsResults = !text.empty();
        }
    }
    const bool dated = written && ValueSlots[kFirstDaySlot] > 0.0;
    SetDlgItemText(dialog, kFirstDateText,
                   dated ? DatedDayText(static_cast<DayNumber>(ValueSlots[kFirstDaySlot])).c_str() : "");
    SetDlgItemText(dialog, kLastDateText,
                   dated ? DatedDayText(static_cast<DayNumber>(ValueSlots[kLastDaySlot])).c_str() : "");
}

// Reads the rate, checks every line of the box and reads the flows, stopping
// at the first fault with its message; then computes and shows every result.
void OnCalculate(HWND dialog, DatedFlowState& state) {
    if (ReadFields(dialog, kDatedFlowFields, kEntryRows, kNoUnknown) != 0) {
        return;
    }
    ShowFlowCount(dialog, state);
    const std::vector<std::string> lines = ReadLines(GetDlgItem(dialog, kFlowBox), state.lineCount);
    if (const DatedCheck check = CheckDatedLines(lines); check.fault != DatedFault::None) {
        ShowFlowFault(dialog, DatedFaultMessage(check).c_str(), check.line);
        return;
    }
    const std::vector<DatedFlow> flows = ParseDatedLines(lines);
    if (!DatedFlowsComplete(flows)) {
        ShowFlowFault(dialog, "Cash Flows not complete!", 0);
        return;
    }
    const CalculatingWith calculating(flows);
    ShowResults(dialog, state,
                ComputeAndShow(dialog, kDatedFlowFields, kEntryRows, kNoUnknown, 0, kCmdDatedCashFlows));
    SetFocus(GetDlgItem(dialog, kRateField));
}

BOOL OnCommand(HWND dialog, DatedFlowState& state, int id, WORD notification) {
    switch (id) {
    case IDOK: OnCalculate(dialog, state); return TRUE;
    case kFlowBox:
        if (notification == EN_ERRSPACE) {
            // The box took what fits of a paste or keystroke and kept its text.
            ShowFormMessage(dialog, "Too many Cash Flows for the box!", "Data Entry Error");
            return TRUE;
        }
        if (notification != EN_UPDATE) {
            return FALSE;
        }
        OnFlowBoxUpdate(dialog, state);
        return TRUE;
    case kRateField:
        if (notification != EN_UPDATE) {
            return FALSE;
        }
        FilterField(dialog, kDatedFlowFields, kEntryRows, id);
        return TRUE;
    default: return FALSE;
    }
}

constexpr CalculatorHandlers<DatedFlowState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

bool ShowsDatedCashFlowResults(HWND dialog) {
    const DatedFlowState* state = Records.Find(dialog);
    return state && state->showsResults;
}

std::vector<std::string> ReadDatedFlowLines(HWND box) {
    return ReadLines(box, static_cast<int>(SendMessage(box, EM_GETLINECOUNT, 0, 0)));
}

BOOL DTFPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}

void ComputeDatedCashFlow(int, int, int) {
    double* v = ValueSlots;
    const std::vector<DatedFlow> none;
    const DatedResults results = EvaluateDatedFlows(CalculatingFlows ? *CalculatingFlows : none, v[0]);
    v[kNpvRow] = results.npv;
    v[kIrrRow] = results.irr.search == RateSearch::Found ? 100.0 * results.irr.rate : kDatedRateNotFound;
    v[kPaidOutRow] = results.paidOut;
    v[kReceivedRow] = results.received;
    v[kFirstDaySlot] = results.firstDay;
    v[kLastDaySlot] = results.lastDay;
}

std::string DatedResultText(const FieldSpec& row, double value) {
    if (row.id == kIrrText && value == kDatedRateNotFound) {
        return "Not Found";
    }
    if (!(value < kPresetLimit && value >= -kPresetLimit)) {
        return {};
    }
    return FormatField(row, value);
}
