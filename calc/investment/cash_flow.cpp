#include "calc/investment/cash_flow.h"

#include "calc/investment/cash_flow_formulas.h"
#include "forms/calculator_messages.h"
#include "forms/dialog_records.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "resources/cash_flow_ids.h"
#include "resources/menu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace CashFlowControl;

namespace {

// Calculate reads and writes back the two entry rows; the results behind them
// are shown by the dialog itself.
constexpr int kEntryRows = 2;
// No row has the id 2, so both entry rows are read as known.
constexpr int kNoUnknown = 2;
// The entry rows are these two fields (the table's own static_asserts say so).
static_assert(kFlowsPerYearField != kNoUnknown && kRateField != kNoUnknown);

// ---- The dialog ---------------------------------------------------------------

// One open dialog's own state.
struct CashFlowState {
    // The box's lines, refreshed at each change of the box. An int: the box
    // holds 65,535 characters, so as many as 32,768 lines of line breaks alone.
    int CashFlowCount = 1;
    // Whether the results show a net present value, which a chart then draws:
    // set and cleared by each Calculate that shows its results.
    bool showsResults = false;
};
DialogRecords<CashFlowState> Records;

// The two arrays of one Calculate, zero-filled blocks of the local heap,
// CashFlowIn allocated first. Whatever was allocated is released when this
// goes, on every way out of Calculate, and the pointers are null again.
class CashFlowArrays {
public:
    explicit CashFlowArrays(int count) {
        const auto bytes = static_cast<UINT>(count) * static_cast<UINT>(sizeof(double));
        inBlock_ = LocalAlloc(LHND, bytes);
        outBlock_ = inBlock_ ? LocalAlloc(LHND, bytes) : HLOCAL{};
        if (inBlock_ && outBlock_) {
            CashFlowIn = static_cast<double*>(LocalLock(inBlock_));
            CashFlowOut = static_cast<double*>(LocalLock(outBlock_));
        }
    }
    ~CashFlowArrays() {
        CashFlowIn = nullptr;
        CashFlowOut = nullptr;
        for (const HLOCAL block : {inBlock_, outBlock_}) {
            if (block) {
                LocalUnlock(block);
                LocalFree(block);
            }
        }
    }
    CashFlowArrays(const CashFlowArrays&) = delete;
    CashFlowArrays& operator=(const CashFlowArrays&) = delete;

    bool Allocated() const { return CashFlowIn && CashFlowOut; }

private:
    HLOCAL inBlock_;
    HLOCAL outBlock_;
};

// Line k of the box, read through the line buffer.
std::string ReadCashFlowLine(HWND box, int line) {
    char buffer[kCashFlowLineSize];
    const WORD room = kCashFlowLineSize;
    std::memcpy(buffer, &room, sizeof room);
    const LRESULT count =
        SendMessage(box, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer, static_cast<std::size_t>(std::clamp<LRESULT>(count, 0, kCashFlowLineSize)));
}

void ShowFlowCount(HWND dialog, CashFlowState& state) {
    state.CashFlowCount = static_cast<int>(SendDlgItemMessage(dialog, kCashFlowBox, EM_GETLINECOUNT, 0, 0));
    char text[16];
    std::snprintf(text, sizeof text, "%d", state.CashFlowCount);
    SetDlgItemText(dialog, kFlowCountText, text);
}

// The count's caption stands on two lines, "Number of" over "Cash Flows:";
// assistive technology reads the two as one name of the count.
void NameFlowCount(HWND dialog) {
    char first[32];
    char second[32];
    GetDlgItemText(dialog, kCountLabelFirstLine, first, sizeof first);
    GetDlgItemText(dialog, kCountLabel, second, sizeof second);
    const std::string name = std::string(first) + " " + second;
    SetAccessibleName(GetDlgItem(dialog, kFlowCountText), name.c_str());
}

// The two entry fields' limits, "1" flow a year at "0" %, and ValueSlots 0-8
// cleared but for F = 1. The count shows the template's "0" until the box
// first changes.
BOOL OnInitDialog(HWND dialog, CashFlowState&, LPARAM) {
    LimitFieldTexts(dialog, kCashFlowFields, kEntryRows);
    NameFlowCount(dialog);
    std::fill_n(ValueSlots, 9, 0.0);
    ValueSlots[0] = 1.0;
    SetDlgItemText(dialog, kFlowsPerYearField, "1");
    SetDlgItemText(dialog, kRateField, "0");
    return TRUE;
}

// A change of the box: the line holding the caret is filtered as amounts,
// and the line count follows. The backspace that refuses a keystroke is never
// sent at the start of a line: there it would join two lines, and a line
// pasted with a bad amount in it would take the text before it away line by
// line. Such a line is refused at Calculate instead.
void OnCashFlowUpdate(HWND dialog, CashFlowState& state) {
    const HWND box = GetDlgItem(dialog, kCashFlowBox);
    const auto caretLine = static_cast<int>(SendMessage(box, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
    const auto lineStart = static_cast<int>(SendMessage(box, EM_LINEINDEX, static_cast<WPARAM>(-1), 0));
    const int caret = LOWORD(SendMessage(box, EM_GETSEL, 0, 0));
    if (!CashFlowLinePasses(ReadCashFlowLine(box, caretLine)) && caret > lineStart) {
        RejectKeystroke(dialog, kCashFlowBox);
    }
    ShowFlowCount(dialog, state);
}

void ShowCashFlowMessage(HWND dialog, const char* text) {
    ShowFormMessage(dialog, text, "Data Entry Error");
    SetFocus(GetDlgItem(dialog, kCashFlowBox));
}

// The results in their rows' order. A result that its field cannot show (out
// of the preset limits, or no number at all where a division by zero came up)
// is left empty with the limit message, as ComputeAndShow leaves any row.
void ShowResults(HWND dialog, CashFlowState& state, int written) {
    for (int row = kNpvRow; row <= kPiRow; ++row) {
        const FieldSpec& spec = kCashFlowFields[row];
        const std::string text = written ? CashFlowResultText(spec, ValueSlots[row]) : std::string();
        if (written && text.empty()) {
            ShowFormMessage(dialog, "Number exceeds preset limits!", "Data Error");
        }
        SetDlgItemText(dialog, spec.id, text.c_str());
        if (row == kNpvRow) {
            state.showsResults = !text.empty();
        }
    }
}

// Reads both fields, checks every line of the box, reads the flows into their
// arrays and computes, stopping at the first fault with its message. The
// arrays live only inside this step.
void OnCalculate(HWND dialog, CashFlowState& state) {
    if (ReadFields(dialog, kCashFlowFields, kEntryRows, kNoUnknown) != 0) {
        return;
    }
    ShowFlowCount(dialog, state);
    const int count = state.CashFlowCount;
    const std::vector<std::string> lines = ReadCashFlowLines(GetDlgItem(dialog, kCashFlowBox), count);
    const CashFlowCheck check = CheckCashFlowLines(lines);
    if (check.fault != CashFlowFault::None) {
        ShowCashFlowMessage(dialog, check.fault == CashFlowFault::TooLarge ? "Cash Flow too large!"
                                                                           : "Cash Flows not complete!");
        return;
    }
    const CashFlowArrays arrays(count);
    if (!arrays.Allocated()) {
        ShowFormMessage(dialog, "No Memory for Cash Flows!", "Memory Error");
        return;
    }
    const CashFlowTotals totals = ParseCashFlowLines(lines, CashFlowOut, CashFlowIn);
    if (!CashFlowsComplete(lines.size(), totals)) {
        ShowCashFlowMessage(dialog, "Cash Flows not complete!");
        return;
    }
    ValueSlots[kFlowCountSlot] = count;
    ShowResults(dialog, state,
                ComputeAndShow(dialog, kCashFlowFields, kEntryRows, kNoUnknown, 0, kCmdCashFlow));
    SetFocus(GetDlgItem(dialog, kFlowsPerYearField));
}

// FALSE for the commands and notifications the dialog leaves alone.
BOOL OnCommand(HWND dialog, CashFlowState& state, int id, WORD notification) {
    switch (id) {
    case IDOK: OnCalculate(dialog, state); return TRUE;
    case kCashFlowBox:
        if (notification != EN_UPDATE) {
            return FALSE;
        }
        OnCashFlowUpdate(dialog, state);
        return TRUE;
    case kFlowsPerYearField:
    case kRateField:
        if (notification != EN_UPDATE) {
            return FALSE;
        }
        FilterField(dialog, kCashFlowFields, kEntryRows, id);
        return TRUE;
    default: return FALSE;
    }
}

constexpr CalculatorHandlers<CashFlowState> kHandlers = {
    .initDialog = OnInitDialog,
    .command = OnCommand,
};

} // namespace

std::vector<std::string> ReadCashFlowLines(HWND box, int count) {
    std::vector<std::string> lines = ReadBoxLines(box);
    lines.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (std::string& line : lines) {
        line.resize(std::min(line.size(), kCashFlowLineSize)); // as the line buffer holds it
    }
    return lines;
}

bool ShowsCashFlowResults(HWND dialog) {
    const CashFlowState* state = Records.Find(dialog);
    return state && state->showsResults;
}

BOOL CFPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return CalculatorMessage(Records, kHandlers, dialog, message, wParam, lParam);
}
