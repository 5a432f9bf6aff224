// The printout of the amortization schedule: the window's lines as they
// stand, centred for 70 characters, the column headings repeated at the top
// of every page after the first, in the copies and collation chosen.

#include "calc/annuity/schedule.h"
#include "calc/investment/depreciation.h"
#include "platform/core/user.h"
#include "print/print.h"
#include "print/print_job.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// The schedule window's one control.
constexpr int kScheduleField = ScheduleControl::kScheduleText;

// The schedule's three column headings, as the schedule window writes them,
// and an empty row.
constexpr int kHeadingRows = 3 + 1;

// The width of the block the loan's schedule is centred as.
constexpr int kBlockWidth = 70;

// The column headings of the window's schedule: the depreciation's or a loan's.
const ScheduleHeadings& HeadingsOf(HWND dialog) {
    return DepreciationScheduleAsset(dialog) ? DepreciationHeaderLines : ScheduleHeadingsOf(dialog);
}

// The block of the window's schedule: the loan's, widened by whatever columns
// its headings have beyond the loan's (the extra payments' column), so that a
// wider schedule moves left as far as it needs to keep its last column on the
// page.
int BlockWidth(HWND dialog) {
    const std::size_t widened = std::strlen(HeadingsOf(dialog).heading1);
    const std::size_t loan = std::strlen(ScheduleHeaderLines.heading1);
    return kBlockWidth + static_cast<int>(widened > loan ? widened - loan : 0);
}

// A page of fewer rows cannot hold the headings and a line; such a printer
// gets that many rows all the same, running past its page's end.
constexpr int kFewestRows = kHeadingRows + 1;

struct Layout {
    int lh;      // line height
    int cw;      // character width
    int columns; // C, characters on a line
    int rows;    // L, rows used on a page
    int x;       // where every line starts
    int top;     // Y0
};

// Page `page` (from 0) of the schedule: where its lines start and how many.
struct PageLines {
    int first;
    int count;
};
PageLines LinesOf(int page, int lineCount, const Layout& layout) {
    const int perLaterPage = layout.rows - kHeadingRows;
    const int first = page == 0 ? 0 : layout.rows + (page - 1) * perLaterPage;
    const int room = page == 0 ? layout.rows : perLaterPage;
    return PageLines{first, std::clamp(lineCount - first, 0, room)};
}

int PageCount(int lineCount, const Layout& layout) {
    const int later = std::max(0, lineCount - layout.rows);
    const int perLaterPage = layout.rows - kHeadingRows;
    return 1 + (later + perLaterPage - 1) / perLaterPage;
}

// Prints one page and ends it; false when the page could not be ended.
bool PrintPage(PrintSink& sink, HWND dialog, int page, int lineCount, const Layout& layout,
               std::vector<char>& buffer) {
    int row = 0;
    if (page > 0) {
        const ScheduleHeadings& headings = HeadingsOf(dialog);
        for (const char* heading : {headings.heading1, headings.heading2, headings.heading3}) {
            PrintText(sink, layout.x, layout.top + row * layout.lh, heading);
            ++row;
        }
        ++row;
    }
    const PageLines these = LinesOf(page, lineCount, layout);
    for (int line = these.first; line < these.first + these.count; ++line, ++row) {
        // At most C characters: a longer line is cut.
        const int copied =
            FieldLine(dialog, kScheduleField, line, buffer.data(), static_cast<int>(buffer.size()));
        sink.Text(layout.x, layout.top + row * layout.lh, buffer.data(), copied);
    }
    return sink.EndPage();
}

// Whether copies are printed whole one after the other (1 2 3 1 2 3) or each
// page its copies at once (1 1 2 2 3 3).
enum class Collation : bool { PageByPage, Collated };

// Every copy's pages, as `collation` orders them; stops at a page that cannot
// be ended, or after the page ended when the user cancelled.
bool PrintCopies(PrintSink& sink, HWND dialog, int lineCount, const Layout& layout, int copies,
                 Collation collation, std::vector<char>& buffer) {
    const bool collate = collation == Collation::Collated;
    const int pages = PageCount(lineCount, layout);
    const int outer = collate ? copies : pages;
    const int inner = collate ? pages : copies;
    for (int i = 0; i < outer; ++i) {
        for (int j = 0; j < inner; ++j) {
            if (!PrintPage(sink, dialog, collate ? j : i, lineCount, layout, buffer)) {
                return false;
            }
            if (UserAbort) {
                return true;
            }
        }
    }
    return true;
}

// The layout on the sink's page; false when its metrics are of no use.
bool ReadLayout(PrintSink& sink, int blockWidth, Layout& layout) {
    TextMetrics metrics;
    if (!sink.Metrics(metrics)) {
        return false;
    }
    layout.lh = metrics.lineHeight;
    layout.cw = metrics.charWidth;
    layout.columns = std::max(0, sink.PageWidth() / layout.cw);
    layout.rows = std::max(kFewestRows, sink.PageHeight() / layout.lh - 6);
    layout.x = (layout.columns - blockWidth) / 2 * layout.cw;
    layout.top = 3 * layout.lh;
    return true;
}

// A line of at most C characters and its terminator.
std::vector<char> LineBuffer(const Layout& layout) {
    return std::vector<char>(static_cast<std::size_t>(layout.columns) + 1, '\0');
}

} // namespace

int PrintSchedule() {
    const HWND dialog = ActiveDialog;
    PRINTDLG settings;
    if (!IsWindow(dialog) || !RunPrintDialog(settings)) {
        return 0;
    }
    const HDC dc = settings.hDC;
    const int lineCount = FieldLineCount(dialog, kScheduleField);
    if (lineCount <= 0) {
        DeleteDC(dc);
        return 0;
    }
    DeviceSink sink(dc);
    Layout layout;
    if (!ReadLayout(sink, BlockWidth(dialog), layout)) {
        UserAbort = 0;
        FinishPrinting(dc, PrintOutcome::Failed);
        return 0;
    }
    std::vector<char> buffer = LineBuffer(layout);

    bool failed = !StartPrinting(dc);
    if (!failed) {
        failed = !PrintCopies(
            sink, dialog, lineCount, layout, std::max<int>(1, settings.nCopies),
            (settings.Flags & PD_COLLATE) != 0 ? Collation::Collated : Collation::PageByPage, buffer);
    }
    if (!failed && !UserAbort) {
        failed = Escape(dc, ENDDOC, 0, nullptr, nullptr) <= 0;
    }
    FinishPrinting(dc, OutcomeOf(failed));
    return failed || UserAbort ? 0 : 1;
}

bool PrintScheduleTo(HDC dc, HWND dialog) {
    DeviceSink sink(dc);
    Layout layout;
    const int lineCount = IsWindow(dialog) ? FieldLineCount(dialog, kScheduleField) : 0;
    if (lineCount <= 0 || !ReadLayout(sink, BlockWidth(dialog), layout) || !StartDocument(dc)) {
        return false;
    }
    std::vector<char> buffer = LineBuffer(layout);
    // No printing box is shown, so nothing can cancel this document; a print
    // cancelled before must not stop it.
    UserAbort = 0;
    if (!PrintCopies(sink, dialog, lineCount, layout, 1, Collation::Collated, buffer)) {
        Escape(dc, ABORTDOC, 0, nullptr, nullptr);
        return false;
    }
    return Escape(dc, ENDDOC, 0, nullptr, nullptr) > 0;
}

std::string SchedulePrintoutText(HWND dialog) {
    TextSink sink;
    Layout layout;
    const int lineCount = IsWindow(dialog) ? FieldLineCount(dialog, kScheduleField) : 0;
    if (lineCount <= 0 || !ReadLayout(sink, BlockWidth(dialog), layout)) {
        return "";
    }
    std::vector<char> buffer = LineBuffer(layout);
    UserAbort = 0;
    PrintCopies(sink, dialog, lineCount, layout, 1, Collation::Collated, buffer);
    return sink.Lines();
}
