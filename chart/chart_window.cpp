// The chart windows, their pictures, and what File > Chart, Print and Export
// do with them.

#include "chart/chart_window.h"

#include "calc/annuity/compare_loans.h"
#include "calc/annuity/loan.h"
#include "calc/annuity/schedule.h"
#include "calc/calculators.h"
#include "calc/investment/cash_flow.h"
#include "calc/investment/cash_flow_formulas.h"
#include "calc/investment/depreciation.h"
#include "chart/chart_draw.h"
#include "chart/dated_chart.h"
#include "forms/dialog_records.h"
#include "forms/forms.h"
#include "platform/core/user.h"
#include "print/print.h"
#include "resources/cash_flow_ids.h"
#include "resources/chart_ids.h"
#include "resources/dated_flow_ids.h"
#include "resources/menu.h"
#include "state/app_state.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using ChartControl::kPicture;
using ChartControl::kValueLine;

// What the value line says before the cursor is placed.
constexpr char kValueLineHint[] = "Left, Right, Home and End, or the mouse, show the values at each point.";

// A new chart window stands this much below and right of the one before, so
// that charts opened one after the other do not hide each other.
constexpr int kCascadeStep = 24;
// The offset wraps after eight windows: the first to eighth stand 0 to 168 units off (7 * 24), and
// the ninth is back where the template puts it.
constexpr int kCascadeSteps = 8;

// One open chart window's own state.
struct ChartState {
    Chart chart;
    int cursor = -1;    // a point of the first panel, or -1 before the cursor is placed
    ChartLayout layout; // as last painted, to find the point under the mouse
    int lineHeight = 0; // the value line's, from the template
};
// Keyed by the chart's dialog window, from WM_INITDIALOG to WM_DESTROY. A window without a record
// here is not a chart window, and the lookups below rely on that.
DialogRecords<ChartState> Records;
// Counts the windows between OnInitDialog and OnDestroy, and sets how far Cascade moves the next
// one.
int OpenCharts = 0;

// ---- The open dialog's numbers --------------------------------------------------

// The calculator whose dialog is open, or nullptr.
const CalculatorEntry* OpenCalculator() {
    // The handle can outlive its window, so IsWindow is asked as well as the null test.
    if (!ActiveDialog || !IsWindow(ActiveDialog)) {
        return nullptr;
    }
    const CalculatorEntry* calculator = FindCalculator(kCalculators, ActiveCommand);
    return calculator && IsBuilt(*calculator) ? calculator : nullptr;
}

// The figures of the cash-flow dialog as Calculate reads them, or nothing
// when they no longer check out.
std::optional<CashFlowFigures> ReadCashFlowFigures(HWND dialog) {
    using namespace CashFlowControl;
    char text[32];
    GetDlgItemText(dialog, kFlowsPerYearField, text, sizeof text);
    const double flowsPerYear = std::strtod(text, nullptr);
    GetDlgItemText(dialog, kRateField, text, sizeof text);
    const double ratePercent = std::strtod(text, nullptr);
    // Written as a negated comparison so that NaN, which strtod accepts as text, is refused too.
    // An empty field reads as 0 and is refused. The rate has no such test: 0 or less just leaves
    // the chart without a mark for it.
    if (!(flowsPerYear >= 1.0)) {
        return std::nullopt;
    }
    const HWND box = GetDlgItem(dialog, kCashFlowBox);
    const auto count = static_cast<int>(SendMessage(box, EM_GETLINECOUNT, 0, 0));
    const std::vector<std::string> lines = ReadCashFlowLines(box, count);
    // The lines are checked before they are parsed, so a fault ends the reading before any figures
    // are built.
    if (CheckCashFlowLines(lines).fault != CashFlowFault::None) {
        return std::nullopt;
    }
    // Both vectors get one element per line up front, because the parser is handed bare pointers
    // and cannot grow them.
    CashFlowFigures figures{flowsPerYear, ratePercent, std::vector<double>(lines.size()),
                            std::vector<double>(lines.size())};
    const CashFlowTotals totals = ParseCashFlowLines(lines, figures.out.data(), figures.in.data());
    if (!CashFlowsComplete(lines.size(), totals)) {
        return std::nullopt;
    }
    return figures;
}

// The loans a comparison shows, by column, as the chart takes them.
std::array<std::optional<ScheduleData>, std::tuple_size_v<ComparedLoans>>
ComparedSchedules(const ComparedLoans& compared) {
    std::array<std::optional<ScheduleData>, std::tuple_size_v<ComparedLoans>> loans;
    // A column without a loan stays empty instead of being closed up, so each loan keeps its
    // column's index.
    for (std::size_t column = 0; column < loans.size(); ++column) {
        if (compared[column]) {
            loans[column] = compared[column]->loan;
        }
    }
    return loans;
}

// The figures of the dated cash flows dialog as Calculate reads them, or
// nothing when they no longer check out.
std::optional<DatedFlowFigures> ReadDatedFlowFigures(HWND dialog) {
    using namespace DatedFlowControl;
    char text[32];
    GetDlgItemText(dialog, kRateField, text, sizeof text);
    const double ratePercent = std::strtod(text, nullptr);
    const std::vector<std::string> lines = ReadDatedFlowLines(GetDlgItem(dialog, kFlowBox));
    // The negated comparison also refuses NaN. The bound itself is refused because at -100 % the
    // discount factor's base, 1 + rate / 100, is zero; -99.5 passes.
    if (!(ratePercent > -100.0) || CheckDatedLines(lines).fault != DatedFault::None) {
        return std::nullopt;
    }
    DatedFlowFigures figures{ratePercent, ParseDatedLines(lines)};
    if (!DatedFlowsComplete(figures.flows)) {
        return std::nullopt;
    }
    return figures;
}

// The chart of the open dialog, or nothing. A schedule window charts the
// loan of the calculator that opened it.
std::optional<Chart> ChartOfOpenDialog() {
    // Schedule windows are handled ahead of the calculators and do not depend on CanChart. If the
    // window has no loan on record, a default one is charted instead of returning nothing.
    if (ActiveDialog && IsWindow(ActiveDialog) && ActiveCommand == kCmdSchedule) {
        const ShownLoan* loan = ScheduleLoanOf(ActiveDialog);
        return MakeShownLoanChart(loan ? *loan : ShownLoan{});
    }
    if (ActiveDialog && IsWindow(ActiveDialog) && ActiveCommand == kCmdDepreciationSchedule) {
        const Asset* asset = DepreciationScheduleAsset(ActiveDialog);
        return MakeDepreciationChart(asset ? *asset : Asset{});
    }
    const CalculatorEntry* calculator = OpenCalculator();
    // A calculator is charted when it shows results, not merely when its fields are filled in.
    if (!calculator || !CanChart()) {
        return std::nullopt;
    }
    switch (calculator->chart) {
    case Charted::LoanSchedule:
    case Charted::ExtraLoanSchedule: {
        // Loans, comparisons and assets come from what Calculate kept, so the chart does not
        // depend on rereading the fields.
        const ShownLoan* loan = CalculatedLoan(ActiveDialog);
        if (!loan) {
            return std::nullopt;
        }
        return MakeShownLoanChart(*loan);
    }
    case Charted::ComparedLoans: {
        const ComparedLoans* loans = CalculatedComparedLoans(ActiveDialog);
        if (!loans) {
            return std::nullopt;
        }
        return MakeComparedLoansChart(ComparedSchedules(*loans));
    }
    case Charted::CashFlows: {
        // Unlike the loans, the flows are read from the dialog again. The reading can fail
        // although CanChart said yes, and OpenChart answers that case with a beep.
        const std::optional<CashFlowFigures> figures = ReadCashFlowFigures(ActiveDialog);
        if (!figures) {
            return std::nullopt;
        }
        return MakeCashFlowChart(*figures);
    }
    case Charted::DatedCashFlows: {
        const std::optional<DatedFlowFigures> figures = ReadDatedFlowFigures(ActiveDialog);
        if (!figures) {
            return std::nullopt;
        }
        return MakeDatedFlowChart(*figures);
    }
    case Charted::Depreciation: {
        const Asset* asset = CalculatedAsset(ActiveDialog);
        if (!asset) {
            return std::nullopt;
        }
        return MakeDepreciationChart(*asset);
    }
    case Charted::No: return std::nullopt;
    }
    return std::nullopt;
}

// ---- The window -------------------------------------------------------------------

ChartState* StateOf(HWND window) {
    // Takes the chart dialog itself or a direct child of it; the search goes one level up and no
    // further.
    if (ChartState* state = Records.Find(window)) {
        return state;
    }
    return window ? Records.Find(GetParent(window)) : nullptr;
}

// The chart window that `window` is or belongs to, or none.
HWND ChartWindowOf(HWND window) {
    if (!window) {
        return HWND{};
    }
    if (Records.Find(window)) {
        return window;
    }
    // One level is enough for the picture and the value line, which are direct children of the
    // dialog.
    const HWND parent = GetParent(window);
    return parent && Records.Find(parent) ? parent : HWND{};
}

// Has to run before the dialog is created, since the picture control is a window of this class. If
// registering fails the flag stays false, and the next chart opened tries again.
void RegisterPictureClass() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASS wc;
    wc.lpfnWndProc = CHARTPICTUREPROC;
    wc.hInstance = Instance;
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
    wc.lpszClassName = kChartPictureClass;
    registered = RegisterClass(wc) != FALSE;
}

// The one place where the cursor moves, for both keys and mouse. A negative cursor means the chart
// has no point to show. An unchanged one is skipped, so moving the mouse around near one point
// does not repaint the picture each time.
void ShowCursorValues(HWND dialog, ChartState& state, int cursor) {
    if (cursor < 0 || cursor == state.cursor) {
        return;
    }
    state.cursor = cursor;
    InvalidateRect(GetDlgItem(dialog, kPicture), nullptr, FALSE);
    SetDlgItemText(dialog, kValueLine, ValueLineText(state.chart, cursor).c_str());
}

// The picture fills the window but for the value line beneath it.
void OnSize(HWND dialog, const ChartState& state, LPARAM lParam) {
    const int width = LOWORD(lParam);
    const int height = HIWORD(lParam);
    const int line = state.lineHeight;
    const int margin = line / 2;
    // With a height of 400 and a line of 16, the margin is 8 and the picture gets 376; the value
    // line then stands from 380 to 396. In a very low window the picture shrinks to 0 instead of
    // going negative.
    const int pictureHeight = std::max(0, height - line - margin);
    MoveWindow(GetDlgItem(dialog, kPicture), 0, 0, width, pictureHeight, TRUE);
    MoveWindow(GetDlgItem(dialog, kValueLine), margin, pictureHeight + margin / 2,
               std::max(0, width - 2 * margin), line, TRUE);
}

// Each new window a step further from where the template puts it.
void Cascade(HWND dialog) {
    // OpenCharts already counts this window, so the first gets step 0 and the third step 2, which
    // is 48 units right and down.
    const int step = (OpenCharts - 1) % kCascadeSteps;
    if (step == 0) {
        return;
    }
    RECT place;
    GetWindowRect(dialog, &place);
    MoveWindow(dialog, place.left + step * kCascadeStep, place.top + step * kCascadeStep,
               place.right - place.left, place.bottom - place.top, TRUE);
}

// The order matters: the record is made first because the later steps fill it, and the count is
// raised before Cascade reads it.
BOOL OnInitDialog(HWND dialog, LPARAM lParam) {
    ChartState& state = Records.Make(dialog);
    // The pointer is to OpenChart's local chart. CreateDialogParam sends WM_INITDIALOG before it
    // returns, so the chart still exists here and can be moved from.
    state.chart = std::move(*reinterpret_cast<Chart*>(lParam));
    ++OpenCharts;
    RECT line;
    GetWindowRect(GetDlgItem(dialog, kValueLine), &line);
    // Measured while the control still has its template size; OnSize lays out the window from this
    // height afterwards.
    state.lineHeight = line.bottom - line.top;
    SetWindowText(dialog, state.chart.title.c_str());
    const HWND picture = GetDlgItem(dialog, kPicture);
    // The picture is drawn and has no text of its own, so assistive tools get the chart's title as
    // its name and its description in words.
    SetAccessibleName(picture, state.chart.title.c_str());
    SetAccessibleDescription(picture, state.chart.description.c_str());
    SetDlgItemText(dialog, kValueLine, kValueLineHint);
    Cascade(dialog);
    SetFocus(picture);
    // FALSE tells the dialog manager that the focus has been set; TRUE would let it move the focus
    // to its own default control.
    return FALSE;
}

// Undoes what OnInitDialog did. The chart goes with the record, so pointers from ChartOf and
// references to the state end here.
void OnDestroy(HWND dialog) {
    Records.Drop(dialog);
    --OpenCharts;
}

// ---- The picture ------------------------------------------------------------------

void OnPaint(HWND picture, ChartState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(picture, &paint);
    if (!dc) {
        return;
    }
    RECT client;
    GetClientRect(picture, &client);
    // The layout is kept because OnMouseMove must measure against the plot as it was last drawn,
    // at the window's size of that moment.
    state.layout = DrawChart(dc, client, state.chart, state.cursor);
    // The keyboard's place: a dotted frame inside the edge.
    if (GetFocus() == picture) {
        // Drawn after the chart so that the chart does not cover it. Dotted pens need a width of
        // at most one pixel, and the hollow brush keeps Rectangle from filling over the chart.
        const HPEN pen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        const HPEN oldPen = SelectObject(dc, pen);
        const HBRUSH oldBrush = SelectObject(dc, GetStockBrush(HOLLOW_BRUSH));
        Rectangle(dc, client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);
        // The old objects go back before DeleteObject, since a pen must not be deleted while
        // selected in a device context. The brush is a stock object and is not deleted.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    EndPaint(picture, &paint);
}

// MoveCursor clamps at both ends, so Left on the first point gives the same point again and
// ShowCursorValues ignores it. Other keys do nothing.
void OnKey(HWND picture, ChartState& state, WPARAM key) {
    CursorMove move;
    switch (key) {
    case VK_LEFT: move = CursorMove::Previous; break;
    case VK_RIGHT: move = CursorMove::Next; break;
    case VK_HOME: move = CursorMove::First; break;
    case VK_END: move = CursorMove::Last; break;
    default: return;
    }
    ShowCursorValues(GetParent(picture), state, MoveCursor(state.chart, state.cursor, move));
}

void OnMouseMove(HWND picture, ChartState& state, LPARAM lParam) {
    // Until the first paint the layout has no panels, and there is no plot to measure against.
    if (state.layout.panels.empty() || state.chart.panels.empty()) {
        return;
    }
    const PanelLayout& place = state.layout.panels[0];
    // The coordinates are signed, but LOWORD is not: without the cast, -1 would read as 65535.
    const auto x = static_cast<short>(LOWORD(lParam));
    const auto y = static_cast<short>(HIWORD(lParam));
    // The cursor belongs to the first panel, so the mouse over a cash-flow chart's bars, or over
    // the axes' labels, leaves the values as they are.
    if (x < place.plot.left || x > place.plot.right || y < place.plot.top || y > place.plot.bottom) {
        return;
    }
    // Just the horizontal position picks the point; the height within the plot does not matter. On
    // a loan chart 2.5 lies midway between payments 2 and 3, and NearestPoint takes the earlier
    // one, 2.
    const double value = XValueAt(state.chart.panels[0], place, x);
    ShowCursorValues(GetParent(picture), state, NearestPoint(state.chart, value));
}

// The callback for both ways of printing; `picture` must point to a Chart. The cursor of -1 keeps
// the screen's cursor off the paper.
bool PaintChartPage(HDC dc, const RECT& area, const void* picture) {
    DrawChart(dc, area, *static_cast<const Chart*>(picture), -1);
    return true;
}

} // namespace

BOOL CHARTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_SIZE:
        // WM_SIZE can come before WM_INITDIALOG has made the record, and then there is no line
        // height to lay out with.
        if (const ChartState* state = Records.Find(dialog)) {
            OnSize(dialog, *state, lParam);
        }
        return TRUE;
    case WM_COMMAND:
        // Esc, as every dialog of the program closes.
        if (LOWORD(static_cast<LPARAM>(wParam)) == IDCANCEL) {
            // The dialog is modeless, so it ends with DestroyWindow and not EndDialog. WM_DESTROY
            // is handled within this call, so the record is gone when it returns.
            DestroyWindow(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE: DestroyWindow(dialog); return TRUE;
    case WM_DESTROY: OnDestroy(dialog); return TRUE;
    default: return FALSE;
    }
}

LRESULT CHARTPICTUREPROC(HWND picture, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null while the dialog is still creating its controls, and again once OnDestroy has dropped
    // the record. Painting, keys and mouse moves then go to DefWindowProc.
    ChartState* state = StateOf(GetParent(picture));
    switch (message) {
    // Without this, IsDialogMessage would use the arrow keys to move the focus between controls,
    // and they would not reach OnKey. Tab still leaves the picture.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT:
        if (state) {
            OnPaint(picture, *state);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (state) {
            OnKey(picture, *state, wParam);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (state) {
            OnMouseMove(picture, *state, lParam);
            return 0;
        }
        break;
    // A click brings the keyboard here, so that the arrow keys work after it.
    case WM_LBUTTONDOWN: SetFocus(picture); return 0;
    case WM_SETFOCUS:
    // OnPaint draws the dotted frame according to the focus, so gaining and losing it both need a
    // repaint.
    case WM_KILLFOCUS: InvalidateRect(picture, nullptr, FALSE); return 0;
    default: break;
    }
    return DefWindowProc(picture, message, wParam, lParam);
}

// A yes means there is something to chart, not that the chart will succeed: for cash flows this
// asks whether results are shown and does not read the fields again.
bool CanChart() {
    if (ActiveDialog && IsWindow(ActiveDialog) && IsScheduleWindow(ActiveCommand)) {
        return true;
    }
    const CalculatorEntry* calculator = OpenCalculator();
    if (!calculator) {
        return false;
    }
    // Each calculator's Calculate records whether it shows results.
    switch (calculator->chart) {
    case Charted::LoanSchedule:
    case Charted::ExtraLoanSchedule: return CalculatedLoan(ActiveDialog) != nullptr;
    case Charted::CashFlows: return ShowsCashFlowResults(ActiveDialog);
    case Charted::ComparedLoans: return CalculatedComparedLoans(ActiveDialog) != nullptr;
    case Charted::DatedCashFlows: return ShowsDatedCashFlowResults(ActiveDialog);
    case Charted::Depreciation: return CalculatedAsset(ActiveDialog) != nullptr;
    case Charted::No: return false;
    }
    return false;
}

void OpenChart() {
    std::optional<Chart> chart = ChartOfOpenDialog();
    if (!chart) {
        // A beep when results are shown but their figures no longer check out, such as fewer than
        // 1 flow a year; silence when there was nothing to chart.
        if (CanChart()) {
            MessageBeep(MB_ICONEXCLAMATION);
        }
        return;
    }
    RegisterPictureClass();
    CreateDialogParam(Instance, "CHART", MainWindow, CHARTPROC, reinterpret_cast<LPARAM>(&*chart));
}

HWND ActiveChart() {
    // The window the user last worked in among those the main window owns,
    // however they got there: reaching the main window's menu, by the mouse
    // or the keyboard, leaves it as it was.
    const HWND last = MainWindow ? GetLastActivePopup(MainWindow) : HWND{};
    // With no popup active, GetLastActivePopup gives back the main window itself. That has no
    // record, nor has a calculator's dialog, so both count as no chart.
    return last && Records.Find(last) ? last : HWND{};
}

// The pointer leads into the window's record and holds until that window is destroyed; nullptr if
// it is not a chart window.
const Chart* ChartOf(HWND window) {
    const ChartState* state = Records.Find(window);
    return state ? &state->chart : nullptr;
}

// Lets the message loop give Tab and Esc their dialog meaning in a modeless window. True means the
// message has been dealt with and must not be dispatched again.
bool IsChartMessage(MSG& msg) {
    const HWND chart = ChartWindowOf(msg.hwnd);
    return chart && IsDialogMessage(chart, &msg) != FALSE;
}

int PrintChart(HWND window) {
    const Chart* chart = ChartOf(window);
    if (!chart) {
        return 0;
    }
    // A copy: the window may be closed while the printer works.
    const Chart copy = *chart;
    return PrintPicture(PaintChartPage, &copy);
}

bool PrintChartTo(HDC dc, HWND window) {
    const Chart* chart = ChartOf(window);
    // Draws from the window's own chart without a copy, so the window has to stay open until this
    // returns.
    return chart && PrintPictureTo(dc, PaintChartPage, chart);
}

bool WriteChartPicture(HWND window, const char* dosPath, PictureFormat format, char* reason,
                       std::size_t reasonSize) {
    const Chart* chart = ChartOf(window);
    if (!chart) {
        std::snprintf(reason, reasonSize, "%s", "the chart is closed");
        return false;
    }
    const HWND picture = GetDlgItem(window, kPicture);
    RECT client;
    GetClientRect(picture, &client);
    // A window sized down to nothing still gives a picture of one unit each way, never an empty
    // one.
    const int width = std::max(1, client.right - client.left);
    const int height = std::max(1, client.bottom - client.top);
    const HDC dc = CreatePictureDC(dosPath, format, width, height, picture, chart->title.c_str());
    if (!dc) {
        // errno is read right after the failed call, before another call can change it.
        std::snprintf(reason, reasonSize, "%s", std::strerror(errno));
        return false;
    }
    // Drawn at the size seen on screen, but without the cursor; the focus frame is missing too,
    // since OnPaint adds it.
    DrawChart(dc, {0, 0, width, height}, *chart, -1);
    // Closing can still fail after the drawing went through, so its result decides the answer, and
    // the reason buffer is handed on to it.
    return ClosePictureDC(dc, reason, reasonSize) != FALSE;
}
