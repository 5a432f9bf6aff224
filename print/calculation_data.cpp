// The printout of a calculator: its caption in capitals, centred; the lines
// of its own kind (bond frequency, CD type, period and term); then each item
// by its label at the left margin and its text at the right edge, for
// discounted cash flow the table of the flows across pages, and for the loan
// with extra payments its one-time extras. Everything comes from the
// calculator's readout, as its dialog showed it.

#include "forms/forms.h"
#include "platform/core/user.h"
#include "print/print.h"
#include "print/print_job.h"
#include "readout/readout.h"
#include "state/app_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The items indented beneath the cash-flow table, by their place among the items.
constexpr int kFirstIndented = 4;
constexpr int kLastIndented = 6;

// The page, in device units.
struct Page {
    int lh;    // line height
    int cw;    // character width
    int left;  // L = 10 cw
    int top;   // T = 10 lh
    int right; // R = 60 cw
    int lines; // P, lines on a page
};

void PrintTitle(PrintSink& sink, std::string caption, const Page& page) {
    for (char& c : caption) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const int width = sink.TextWidth(caption.c_str(), static_cast<int>(caption.size()));
    PrintText(sink, (page.left + page.right - width) / 2, page.top, caption.c_str());
}

// Right-aligned by the number of characters, so that the columns line up
// whatever the font's widths.
void PrintColumn(PrintSink& sink, const Page& page, int right, int y, const std::string& text) {
    PrintText(sink, right - static_cast<int>(text.size()) * page.cw, y, text.c_str());
}

// The table of cash flows under its row's label at y; returns the line of
// the item behind it, after one empty line, on the page where it ended.
int PrintCashFlowTable(PrintSink& sink, const ReadoutTable& table, const Page& page, int y) {
    PrintText(sink, page.left + 4 * page.cw, y + 2 * page.lh, "Period       CF Out           CF In");
    int row = y + 4 * page.lh;
    const int base = page.left + 8 * page.cw;
    // A page too short for the margins still takes one row, so the table ends.
    int rowsLeft = page.lines - 29;
    for (const ReadoutLine& line : table.lines) {
        const int columns[] = {base, base + 15 * page.cw, base + 31 * page.cw};
        for (std::size_t k = 0; k < std::size(columns) && k < line.cells.size(); ++k) {
            if (!line.cells[k].empty()) {
                PrintColumn(sink, page, columns[k], row, line.cells[k]);
            }
        }
        row += page.lh;
        if (--rowsLeft <= 0) {
            sink.EndPage();
            row = page.top;
            rowsLeft = std::max(1, page.lines - 21);
        }
    }
    return row + page.lh;
}

// The one-time extras under their label at y, a line of the box a row, on as
// many pages as they take.
void PrintOneTimeExtras(PrintSink& sink, const ReadoutRow& row, const Page& page, int y) {
    PrintText(sink, page.left, y, row.label.c_str());
    for (const ReadoutLine& line : row.table ? row.table->lines : std::vector<ReadoutLine>{}) {
        y += page.lh;
        // A page too short for the margins still takes one row, so the list ends.
        if (y >= page.top + std::max(1, page.lines - 20) * page.lh) {
            sink.EndPage();
            y = page.top;
        }
        PrintRightAligned(sink, page.right, y, line.text.c_str());
    }
}

// A row's label at the left (indented beneath the cash-flow table) and its
// value, or its table, at the right; returns the next row's line.
int PrintRow(PrintSink& sink, const ReadoutRow& row, const Page& page, int y, int indent) {
    if (row.labelState == LabelState::Shown) {
        PrintText(sink, page.left + indent, y, row.label.c_str());
    }
    if (row.table) {
        return PrintCashFlowTable(sink, *row.table, page, y);
    }
    PrintRightAligned(sink, page.right, y, row.value.c_str());
    return y + page.lh;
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
bool PrintPages(PrintSink& sink, const Readout& readout, const Page& page) {
    const PrintDescription& items = readout.calculator->print;
    PrintTitle(sink, readout.caption, page);
    int y = page.top + 3 * page.lh;
    for (const RowRole role : {RowRole::OwnLine, RowRole::Item}) {
        for (const ReadoutRow& row : readout.rows) {
            const int place = row.id - items.firstItem;
            const bool indented = items.lines == PrintedLines::CashFlowTable && role == RowRole::Item &&
                                  place >= kFirstIndented && place <= kLastIndented;
            if (row.role == role) {
                y = PrintRow(sink, row, page, y, indented ? 4 * page.cw : 0);
            }
        }
    }
    for (const ReadoutRow& row : readout.rows) {
        if (row.role == RowRole::AfterItems) {
            PrintOneTimeExtras(sink, row, page, y);
        }
    }
    return sink.EndPage();
}

// The readout of the open calculator, or nothing when it prints nothing.
std::optional<Readout> PrintoutOf(HWND dialog, int command) {
    const CalculatorEntry* calculator = FindRegisteredCalculator(command);
    if (!calculator || !Prints(calculator->print) || !IsWindow(dialog)) {
        return std::nullopt;
    }
    return ReadoutOf(dialog, *calculator);
}

bool PrintsReadout(const Readout& readout) {
    return readout.calculator && Prints(readout.calculator->print);
}

} // namespace

int PrintCalculationData() {
    const std::optional<Readout> readout = PrintoutOf(ActiveDialog, ActiveCommand);
    if (!readout) {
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
    bool failed = !PrintPages(sink, *readout, page);
    if (!failed) {
        failed = Escape(dc, ENDDOC, 0, nullptr, nullptr) <= 0;
    }
    FinishPrinting(dc, failed);
    return failed ? 0 : 1;
}

bool PrintCalculationDataTo(HDC dc, const Readout& readout) {
    DeviceSink sink(dc);
    Page page;
    if (!PrintsReadout(readout) || !ReadPage(sink, page) || !StartDocument(dc)) {
        return false;
    }
    if (!PrintPages(sink, readout, page)) {
        Escape(dc, ABORTDOC, 0, nullptr, nullptr);
        return false;
    }
    return Escape(dc, ENDDOC, 0, nullptr, nullptr) > 0;
}

bool PrintCalculationDataTo(HDC dc, HWND dialog, int command) {
    const std::optional<Readout> readout = PrintoutOf(dialog, command);
    return readout && PrintCalculationDataTo(dc, *readout);
}

std::optional<std::string> CalculationDataText(const Readout& readout) {
    TextSink sink;
    Page page;
    if (!PrintsReadout(readout) || !ReadPage(sink, page)) {
        return std::nullopt;
    }
    PrintPages(sink, readout, page);
    return sink.Lines();
}

std::optional<std::string> CalculationDataText(HWND dialog, int command) {
    const std::optional<Readout> readout = PrintoutOf(dialog, command);
    return readout ? CalculationDataText(*readout) : std::nullopt;
}
