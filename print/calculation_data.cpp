// The printout of a calculator: its caption in capitals, centred; the lines
// of its own kind (bond frequency, CD type, period and term); then each field
// by its label (field id + 200) at the left margin and its text at the right
// edge, and for discounted cash flow the table of the flows across pages.
// Everything is read from the dialog's controls as they stand.

#include "calc/interest/certificate_of_deposit.h"
#include "forms/forms.h"
#include "forms/payment_frequencies.h"
#include "platform/core/user.h"
#include "print/print.h"
#include "print/print_job.h"
#include "resources/bond_ids.h"
#include "resources/cash_flow_ids.h"
#include "resources/certificate_ids.h"
#include "resources/control_ids.h"
#include "resources/loan_extra_ids.h"
#include "state/app_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

namespace {

// A text read from a control: at most 79 characters.
constexpr int kTextSize = 80;

// The controls of the calculators' own lines.
constexpr int kBondFrequencyList = BondControl::kFrequencyList;
constexpr int kCompoundType = CertificateControl::kCompoundButton;
constexpr int kSimpleType = CertificateControl::kSimpleButton;
constexpr int kCompoundingList = CertificateControl::kPeriodList;
constexpr int kTermField = CertificateControl::kTermField;
constexpr int kTermUnitList = CertificateControl::kTermUnitList;
constexpr int kCashFlowsField = CashFlowControl::kCashFlowBox;
constexpr int kCashFlowCount = CashFlowControl::kFlowCountText;

// The CD's term unit when list 106 shows none.
constexpr int kMonths = 1;

// The item of the cash-flow table, and the items indented beneath it.
constexpr int kCashFlowItem = 1;
constexpr int kFirstIndented = 4;
constexpr int kLastIndented = 6;
static_assert(CashFlowControl::kFlowsPerYearField + kCashFlowItem == kCashFlowsField);

// The loan with extra payments' list and box of one-time extras.
constexpr int kLoanExtraFrequencyList = LoanExtraControl::kFrequencyList;
constexpr int kOneTimeBox = LoanExtraControl::kOneTimeBox;

// The page, in device units.
struct Page {
    int lh;    // line height
    int cw;    // character width
    int left;  // L = 10 cw
    int top;   // T = 10 lh
    int right; // R = 60 cw
    int lines; // P, lines on a page
};

// The index selected in the list box, or -1 when none is (or there is no list).
int SelectedIndex(HWND dialog, int listId) {
    if (!GetDlgItem(dialog, listId)) {
        return -1;
    }
    return static_cast<int>(SendDlgItemMessage(dialog, listId, LB_GETCURSEL, 0, 0));
}

void PrintTitle(PrintSink& sink, HWND dialog, const Page& page) {
    char caption[kTextSize] = "";
    GetWindowText(dialog, caption, sizeof caption);
    for (char& c : caption) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const int width = sink.TextWidth(caption, static_cast<int>(std::strlen(caption)));
    PrintText(sink, (page.left + page.right - width) / 2, page.top, caption);
}

// The CD's type, its compounding period for compound interest, and its term.
int PrintCertificateLines(PrintSink& sink, HWND dialog, const Page& page, int y) {
    const bool simple = IsDlgButtonChecked(dialog, kSimpleType) != 0;
    char text[kTextSize] = "";
    PrintText(sink, page.left, y, "CD Type:");
    GetDlgItemText(dialog, simple ? kSimpleType : kCompoundType, text, sizeof text);
    PrintRightAligned(sink, page.right, y, text);
    y += page.lh;
    if (!simple) {
        PrintListLine(sink, dialog, kCompoundingList, page.left, page.right, y);
        y += page.lh;
    }
    const int unit = SelectedIndex(dialog, kTermUnitList);
    char term[kTextSize];
    std::snprintf(
        term, sizeof term, "CD Term in %s:",
        kTermUnitNames[unit >= 0 && unit < static_cast<int>(std::size(kTermUnitNames)) ? unit : kMonths]);
    PrintText(sink, page.left, y, term);
    GetDlgItemText(dialog, kTermField, text, sizeof text);
    PrintRightAligned(sink, page.right, y, text);
    return y + page.lh;
}

// Right-aligned by the number of characters, so that the columns line up
// whatever the font's widths.
void PrintColumn(PrintSink& sink, const Page& page, int right, int y, const char* text) {
    PrintText(sink, right - static_cast<int>(std::strlen(text)) * page.cw, y, text);
}

// The table of cash flows under item 1's label; returns the y from which the
// items behind it follow, after one empty line, on the page where it ended.
int PrintCashFlowTable(PrintSink& sink, HWND dialog, const Page& page, int y) {
    char text[kTextSize] = "";
    GetDlgItemText(dialog, kCashFlowCount, text, sizeof text);
    const int flows = std::atoi(text);
    PrintText(sink, page.left + 4 * page.cw, y + 3 * page.lh, "Period       CF Out           CF In");
    int row = y + 5 * page.lh;
    const int base = page.left + 8 * page.cw;
    // A page too short for the margins still takes one row, so the table ends.
    int rowsLeft = page.lines - 29;
    for (int flow = 0; flow < flows; ++flow) {
        char period[16];
        std::snprintf(period, sizeof period, "%d", flow);
        PrintColumn(sink, page, base, row, period);
        char line[kTextSize] = "";
        FieldLine(dialog, kCashFlowsField, flow, line, sizeof line);
        const char* out = std::strtok(line, " ");
        const char* in = out ? std::strtok(nullptr, " ") : nullptr;
        if (out) {
            PrintColumn(sink, page, base + 15 * page.cw, row, out);
        }
        if (in) {
            PrintColumn(sink, page, base + 31 * page.cw, row, in);
        }
        row += page.lh;
        if (--rowsLeft <= 0) {
            sink.EndPage();
            row = page.top;
            rowsLeft = std::max(1, page.lines - 21);
        }
    }
    return row - page.lh;
}

// The one-time extras under their label after the items, one line of the box
// a row, blank lines left out, on as many pages as they take.
void PrintOneTimeExtras(PrintSink& sink, HWND dialog, const Page& page, int y) {
    char text[kTextSize] = "";
    GetDlgItemText(dialog, LabelOf(kOneTimeBox), text, sizeof text);
    y += page.lh;
    PrintText(sink, page.left, y, text);
    const int lines = FieldLineCount(dialog, kOneTimeBox);
    for (int k = 0; k < lines; ++k) {
        char line[kTextSize] = "";
        FieldLine(dialog, kOneTimeBox, k, line, sizeof line);
        if (std::strspn(line, " ") == std::strlen(line)) {
            continue;
        }
        y += page.lh;
        // A page too short for the margins still takes one row, so the list ends.
        if (y >= page.top + std::max(1, page.lines - 20) * page.lh) {
            sink.EndPage();
            y = page.top;
        }
        PrintRightAligned(sink, page.right, y, line);
    }
}

// The page of the sink's metrics; false when they are of no use.
bool ReadPage(PrintSink& sink, Page& page) {
    TextMetrics metrics;
    if (!sink.Metrics(metrics)) {
        return false;
    }
    const int lh = metrics.lineHeight;
    const int cw = metrics.charWidth;
    page = Page{lh, cw, 10 * cw, 10 * lh, 60 * cw, sink.PageHeight() / lh};
    return true;
}

// Every page of the printout, the last one ended; false when it could not be.
bool PrintPages(PrintSink& sink, HWND dialog, const CalculatorEntry& calculator, const Page& page) {
    const PrintDescription& items = calculator.print;
    const int lh = page.lh;
    const int cw = page.cw;
    PrintTitle(sink, dialog, page);
    int y = page.top + 3 * lh;
    switch (items.lines) {
    case PrintedLines::FrequencyLine:
        PrintListLine(sink, dialog, kBondFrequencyList, page.left, page.right, y);
        y += lh;
        break;
    case PrintedLines::CertificateLines: y = PrintCertificateLines(sink, dialog, page, y); break;
    case PrintedLines::LoanExtraLines:
        PrintListLine(sink, dialog, kLoanExtraFrequencyList, page.left, page.right, y);
        y += lh;
        break;
    case PrintedLines::None:
    case PrintedLines::ItemsOnly:
    case PrintedLines::CashFlowTable: break;
    }
    const bool cashFlow = items.lines == PrintedLines::CashFlowTable;
    for (int i = 0; i < items.itemCount; ++i) {
        const int id = items.firstItem + i;
        const HWND label = GetDlgItem(dialog, LabelOf(id));
        char text[kTextSize] = "";
        // A disabled label (the annuity's balloon under Future Value) is left out.
        if (label && IsWindowEnabled(label)) {
            GetWindowText(label, text, sizeof text);
            const bool indented = cashFlow && i >= kFirstIndented && i <= kLastIndented;
            PrintText(sink, indented ? page.left + 4 * cw : page.left, y + i * lh, text);
        }
        if (cashFlow && i == kCashFlowItem) {
            y = PrintCashFlowTable(sink, dialog, page, y);
            continue;
        }
        // A list among the items prints the item it shows.
        if (const char* item = ShownListItem(dialog, calculator, id)) {
            std::snprintf(text, sizeof text, "%s", item);
        } else {
            GetDlgItemText(dialog, id, text, sizeof text);
        }
        PrintRightAligned(sink, page.right, y + i * lh, text);
    }
    if (items.lines == PrintedLines::LoanExtraLines) {
        PrintOneTimeExtras(sink, dialog, page, y + (items.itemCount - 1) * lh);
    }
    return sink.EndPage();
}

// The open calculator's row, or nullptr when it prints nothing.
const CalculatorEntry* PrintoutOf(HWND dialog, int command) {
    const CalculatorEntry* calculator = FindRegisteredCalculator(command);
    if (!calculator || !Prints(calculator->print) || !IsWindow(dialog)) {
        return nullptr;
    }
    return calculator;
}

} // namespace

void PrintListLine(PrintSink& sink, HWND dialog, int listId, int left, int right, int y) {
    char label[kTextSize] = "";
    GetDlgItemText(dialog, LabelOf(listId), label, sizeof label);
    PrintText(sink, left, y, label);
    const int index = SelectedIndex(dialog, listId);
    PrintRightAligned(sink, right, y,
                      index >= 0 && index < kPaymentFrequencyCount ? PaymentFrequencies[index].name
                                                                   : "Semiannually");
}

int PrintCalculationData() {
    const HWND dialog = ActiveDialog;
    const CalculatorEntry* calculator = PrintoutOf(dialog, ActiveCommand);
    if (!calculator) {
        return 0;
    }
    PRINTDLG settings;
    if (!RunPrintDialog(settings)) {
        return 0;
    }
    const HDC dc = settings.hDC;
    DeviceSink sink(dc);
    Page page;
    if (!ReadPage(sink, page)) {
        UserAbort = 0;
        FinishPrinting(dc, true);
        return 0;
    }
    if (!StartPrinting(dc)) {
        FinishPrinting(dc, true);
        return 0;
    }
    bool failed = !PrintPages(sink, dialog, *calculator, page);
    if (!failed) {
        failed = Escape(dc, ENDDOC, 0, nullptr, nullptr) <= 0;
    }
    FinishPrinting(dc, failed);
    return failed ? 0 : 1;
}

bool PrintCalculationDataTo(HDC dc, HWND dialog, int command) {
    const CalculatorEntry* calculator = PrintoutOf(dialog, command);
    DeviceSink sink(dc);
    Page page;
    if (!calculator || !ReadPage(sink, page) || !StartDocument(dc)) {
        return false;
    }
    if (!PrintPages(sink, dialog, *calculator, page)) {
        Escape(dc, ABORTDOC, 0, nullptr, nullptr);
        return false;
    }
    return Escape(dc, ENDDOC, 0, nullptr, nullptr) > 0;
}

std::optional<std::string> CalculationDataText(HWND dialog, int command) {
    const CalculatorEntry* calculator = PrintoutOf(dialog, command);
    TextSink sink;
    Page page;
    if (!calculator || !ReadPage(sink, page)) {
        return std::nullopt;
    }
    PrintPages(sink, dialog, *calculator, page);
    return sink.Lines();
}
