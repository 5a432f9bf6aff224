// The chart windows as a user meets them: File > Chart offered for what can
// be charted, the window beside the calculator, several at once, the cursor
// from the keyboard and the value line, Esc; and the one drawing routine on a
// recording context, in a PNG and an SVG read back, and on a PDF page.

#include "calc/annuity/loan.h"
#include "chart/chart.h"
#include "chart/chart_draw.h"
#include "chart/chart_window.h"
#include "platform/core/commdlg.h"
#include "platform/core/observe.h"
#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/whole_files.h"
#include "platform/testing/testing.h"
#include "resources/cash_flow_ids.h"
#include "resources/chart_ids.h"
#include "resources/compare_loans_ids.h"
#include "resources/compound_ids.h"
#include "resources/dated_flow_ids.h"
#include "resources/depreciation_ids.h"
#include "resources/loan_extra_ids.h"
#include "resources/loan_ids.h"
#include "resources/menu.h"
#include "shell/shell.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kChart = {"&File", "&Chart..."};
const std::vector<std::string> kExport = {"&File", "&Export..."};

class ChartTest : public CalculatorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The program's own loop, which hands the chart windows their messages.
        app.SetLoopBody(DispatchLoopMessage);
    }
    // The 14-payment loan of 1000 at 12 % with a balloon of 200, calculated.
    void CalculateLoan() {
        OpenCalculator({"&Calculations", "&Loan Amortization"});
        Fill({{LoanControl::kPreparedForField, "Sample Borrower"},
              {LoanControl::kDueDateField, "11/30/1994"},
              {LoanControl::kPaymentsField, "14"},
              {LoanControl::kRateField, "12"},
              {LoanControl::kPrincipalField, "1000"},
              {LoanControl::kBalloonField, "200"}});
        app.Click(IDOK);
        ASSERT_EQ(app.Text(LoanControl::kPaymentText), "63.52");
    }
    void CalculateCashFlow() {
        OpenCalculator({"&Calculations", "Discounted Cash &Flow"});
        app.Type(CashFlowControl::kRateField, "10");
        app.Paste(CashFlowControl::kCashFlowBox, "1000 0\r\n0 300\r\n0 300\r\n0 300\r\n0 300\r\n0 300");
        app.Click(IDOK);
        ASSERT_EQ(app.Text(CashFlowControl::kNpvText), "137.24");
    }
    // File > Chart; the chart window that then has the keyboard.
    HWND OpenChartWindow() {
        const HWND calculator = app.Dialog();
        EXPECT_TRUE(app.Choose(kChart));
        const HWND chart = GetParent(GetFocus());
        EXPECT_NE(ChartOf(chart), nullptr) << "the chart's picture has the keyboard";
        app.SetDialog(chart);
        calculator_ = calculator;
        return chart;
    }
    std::string NativePath(const char* name) const {
        return folder.filePath(QString::fromUtf8(name)).toStdString();
    }
    std::string PdfText(const char* name) {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"),
                     {QString::fromStdString(NativePath(name)), QStringLiteral("-")});
        EXPECT_TRUE(reader.waitForFinished(30000)) << name;
        EXPECT_EQ(reader.exitCode(), 0) << "pdftotext could not read " << name;
        return reader.readAllStandardOutput().toStdString();
    }

    QTemporaryDir folder;
    HWND calculator_{};
};

TEST_F(ChartTest, ChartIsOfferedForACalculatedLoanItsScheduleAndCalculatedCashFlows) {
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "nothing open";
    OpenCalculator({"&Calculations", "&Compound Interest"});
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "a calculator without a chart";
    app.Click(IDCANCEL);
    OpenCalculator({"&Calculations", "&Loan Amortization"});
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "a loan not calculated";
    app.Click(IDCANCEL);
    CalculateLoan();
    EXPECT_TRUE(app.MenuEnabled(kChart));
    app.Click(LoanControl::kScheduleButton);
    ASSERT_EQ(ActiveCommand, kCmdSchedule);
    EXPECT_TRUE(app.MenuEnabled(kChart)) << "the schedule window";
    app.SetDialog(ActiveDialog);
    app.Key(Qt::Key_Escape);
    app.SetDialog(AmortDialog);
    app.Click(IDCANCEL);

    OpenCalculator({"&Calculations", "Discounted Cash &Flow"});
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "no results yet";
    app.Click(IDCANCEL);
    CalculateCashFlow();
    EXPECT_TRUE(app.MenuEnabled(kChart));
}

TEST_F(ChartTest, TheDepreciationChartsItsCalculatedAssetFromTheDialogAndItsSchedule) {
    using namespace DepreciationControl;
    OpenCalculator({"&Calculations", "Interest &Rate Conversion"});
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "the rate conversion has no chart";
    app.Click(IDCANCEL);
    OpenCalculator({"&Calculations", "De&preciation"});
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "not calculated";
    Fill({{kCostField, "30000"}, {kSalvageField, "7500"}, {kLifeField, "10"}, {kYearField, "1"}});
    app.Click(IDOK);
    ASSERT_EQ(app.Text(kDepreciationText), "2250.00");
    EXPECT_TRUE(app.MenuEnabled(kChart));
    const HWND dialog = app.Dialog();
    const HWND fromDialog = OpenChartWindow();
    char caption[80];
    GetWindowText(fromDialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Depreciation Chart");
    const Chart* chart = ChartOf(fromDialog);
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->panels.at(0).bars.size(), 10u);
    EXPECT_EQ(chart->panels[0].bars[0].first, 27750.0);
    EXPECT_EQ(chart->panels[0].bars[0].second, 2250.0);
    EXPECT_EQ(chart->years.back().bookValue, 7500.0);

    // The schedule window charts the asset it was handed, also once the
    // dialog behind it has another.
    app.SetDialog(dialog);
    app.Click(kScheduleButton);
    ASSERT_EQ(ActiveCommand, kCmdDepreciationSchedule);
    EXPECT_TRUE(app.MenuEnabled(kChart)) << "the schedule window";
    app.SetDialog(ActiveDialog);
    const HWND fromSchedule = OpenChartWindow();
    ASSERT_NE(ChartOf(fromSchedule), nullptr);
    EXPECT_EQ(ChartOf(fromSchedule)->years.size(), 10u);
    EXPECT_EQ(ChartOf(fromSchedule)->description, chart->description);

    // A Calculate refused for its entries leaves the chart of the last one.
    SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
    app.Pump();
    app.SetDialog(dialog);
    ASSERT_EQ(ActiveDialog, dialog);
    Fill({{kYearField, "11"}});
    app.Click(IDOK);
    app.TakeMessages();
    EXPECT_TRUE(app.MenuEnabled(kChart));
}

TEST_F(ChartTest, TheChartOpensBesideTheCalculatorAndSeveralMayBeOpen) {
    CalculateLoan();
    const HWND loan = app.Dialog();
    const HWND first = OpenChartWindow();
    char caption[80];
    GetWindowText(first, caption, sizeof caption);
    EXPECT_STREQ(caption, "Loan Chart - Sample Borrower");
    EXPECT_EQ(ActiveDialog, loan) << "the calculator stays the open dialog";
    EXPECT_TRUE(IsWindowEnabled(loan));
    EXPECT_FALSE(app.MenuEnabled({"&Calculations"})) << "the one-calculator rule holds";

    app.SetDialog(loan);
    const HWND second = OpenChartWindow();
    EXPECT_NE(second, first);
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(ChartOf(second)->title, ChartOf(first)->title);

    // Esc closes the chart it is pressed in, and no other.
    app.Key(Qt::Key_Escape);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(IsWindow(first));
    EXPECT_TRUE(IsWindow(loan));
    app.SetDialog(first);
    app.CloseBox();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(ActiveDialog, loan);
}

TEST_F(ChartTest, LeftRightHomeAndEndMoveTheCursorAndTheValueLineSaysWhere) {
    CalculateLoan();
    OpenChartWindow();
    using ChartControl::kValueLine;
    EXPECT_EQ(app.Text(kValueLine),
              "Left, Right, Home and End, or the mouse, show the values at each point.");
    struct Step {
        int key;
        const char* line;
    };
    // clang-format off
    const Step steps[] = {
        {Qt::Key_Right, "Payment 1, due 11/30/1994: remaining principal 946.48, interest so far 10.00"},
        {Qt::Key_Right, "Payment 2, due 12/30/1994: remaining principal 892.42, interest so far 19.46"},
        {Qt::Key_Left,  "Payment 1, due 11/30/1994: remaining principal 946.48, interest so far 10.00"},
        {Qt::Key_Left,  "Payment 1, due 11/30/1994: remaining principal 946.48, interest so far 10.00"},
        {Qt::Key_End,   "Payment 14, due 12/30/1995: remaining principal 0.00, interest so far 89.29"},
        {Qt::Key_Right, "Payment 14, due 12/30/1995: remaining principal 0.00, interest so far 89.29"},
        {Qt::Key_Home,  "Payment 1, due 11/30/1994: remaining principal 946.48, interest so far 10.00"},
    };
    // clang-format on
    for (const Step& step : steps) {
        app.Key(step.key);
        EXPECT_EQ(app.Text(kValueLine), step.line) << "after key " << step.key;
    }
    // Tab stays the dialog's: the keyboard does not leave the chart's picture
    // for the value line, which takes no input.
    EXPECT_EQ(app.FocusId(), ChartControl::kPicture);
}

// F1 in a chart asks for the charts' topic, whichever calculator it was made
// from; the calculator's own F1 still asks for its own.
TEST_F(ChartTest, F1InAChartOpensTheChartsHelpTopic) {
    CalculateLoan();
    OpenChartWindow();
    app.Key(Qt::Key_F1);
    app.SetDialog(calculator_);
    app.Focus(LoanControl::kPaymentsField);
    app.Key(Qt::Key_F1);
    app.Click(IDCANCEL);
    CalculateCashFlow();
    OpenChartWindow();
    app.Key(Qt::Key_F1);
    const std::vector<HelpRequestRecord> requests = app.TakeHelpRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(requests[0].data, static_cast<DWORD>(kCmdChart)) << "the loan's chart";
    EXPECT_EQ(requests[0].file, std::string(HelpPath));
    EXPECT_EQ(requests[1].data, static_cast<DWORD>(kCmdLoanAmortization)) << "the loan dialog";
    EXPECT_EQ(requests[2].data, static_cast<DWORD>(kCmdChart)) << "the cash flow's chart";
    EXPECT_EQ(app.Text(ChartControl::kValueLine),
              "Left, Right, Home and End, or the mouse, show the values at each point.")
        << "F1 moves no cursor";
    // The help file beside the program has the topic: no box says it is missing.
    const auto boxes = app.TakeMessages();
    EXPECT_TRUE(boxes.empty()) << Describe(boxes);
    WinHelp(MainWindow, HelpPath, HELP_QUIT, 0);
}

// The loan with extra payments charts itself beside the same loan without
// them, from its dialog and from its schedule window alike, and never the
// loan amortization dialog's loan calculated before it.
TEST_F(ChartTest, TheLoanWithExtrasAndItsScheduleChartThatLoan) {
    CalculateLoan();
    app.Click(IDCANCEL);
    using namespace LoanExtraControl;
    OpenCalculator({"&Calculations", "Loan with &Extra Payments"});
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "not calculated";
    const HWND extras = app.Dialog();
    Fill({{kPreparedForField, "Extra Borrower"},
          {kDueDateField, "1/1/2025"},
          {kPaymentsField, "360"},
          {kRateField, "6"},
          {kPrincipalField, "200000"},
          {kExtraField, "100"}});
    app.Paste(kOneTimeBox, "60 10000");
    app.Click(IDOK);
    ASSERT_EQ(app.Text(kPaymentText), "1199.10");
    ASSERT_EQ(app.Text(kPaymentsMadeText), "272");

    for (const bool fromSchedule : {false, true}) {
        SCOPED_TRACE(fromSchedule ? "the schedule window" : "the dialog");
        if (fromSchedule) {
            app.SetDialog(extras);
            app.Click(kScheduleButton);
            ASSERT_EQ(ActiveCommand, kCmdSchedule);
        }
        ASSERT_TRUE(app.MenuEnabled(kChart));
        const HWND chart = OpenChartWindow();
        char caption[80];
        GetWindowText(chart, caption, sizeof caption);
        EXPECT_STREQ(caption, "Loan Chart - Extra Borrower");
        ASSERT_NE(ChartOf(chart), nullptr);
        EXPECT_EQ(
            ChartOf(chart)->totals,
            "Total paid 362105.49; total interest 162105.49; interest saved 69570.89, 88 payments sooner");
        const QWidget* picture = WidgetForTesting(GetDlgItem(chart, ChartControl::kPicture));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->accessibleDescription().startsWith(
            QStringLiteral("Remaining principal with the extras falls from 200000.00 to 0.00 over 272")))
            << picture->accessibleDescription().toStdString();
        app.Key(Qt::Key_Right);
        EXPECT_EQ(app.Text(ChartControl::kValueLine),
                  "Payment 1, due 1/01/2025: remaining principal 199700.90 "
                  "(199800.90 without the extras), interest so far 1000.00");
        app.Key(Qt::Key_Escape);
        EXPECT_FALSE(IsWindow(chart));
    }
}

// Compare Loans offers its chart once a Calculate shows the loans' results,
// and the chart draws the loans of that Calculate, a line each: a Calculate
// that clears the results withdraws the offer, and an open chart keeps the
// loans it was opened with whatever the dialog calculates next.
TEST_F(ChartTest, CompareLoansChartsTheLoansItsResultsShow) {
    using namespace CompareLoansControl;
    OpenCalculator({"&Calculations", "Co&mpare Loans"});
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "not calculated";
    Fill({{kDueDateField, "1/1/2025"},
          {ColumnId(0, kPaymentsItem), "360"},
          {ColumnId(0, kRateItem), "6"},
          {ColumnId(0, kPrincipalItem), "200000"},
          {ColumnId(2, kPaymentsItem), "180"},
          {ColumnId(2, kRateItem), "5.5"},
          {ColumnId(2, kPrincipalItem), "200000"}});
    app.Click(IDOK);
    ASSERT_EQ(app.Text(ColumnId(0, kPaymentItem)), "1199.10");
    ASSERT_EQ(app.Text(ColumnId(2, kPaymentItem)), "1634.17");
    const HWND compare = app.Dialog();
    ASSERT_TRUE(app.MenuEnabled(kChart));

    const HWND chart = OpenChartWindow();
    EXPECT_EQ(ActiveDialog, compare) << "the calculator stays the open dialog";
    const Chart* shown = ChartOf(chart);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->panels.size(), 1u);
    const std::vector<ChartLine>& lines = shown->panels[0].lines;
    ASSERT_EQ(lines.size(), 2u) << "the empty Loan B draws no line";
    EXPECT_EQ(lines[0].legend, "Loan A");
    EXPECT_EQ(lines[1].legend, "Loan C");
    EXPECT_NE(lines[0].style, lines[1].style) << "told apart by pattern as well as colour";
    EXPECT_EQ(lines[0].y.size(), 361u);
    EXPECT_EQ(lines[1].y.size(), 181u);
    const QWidget* picture = WidgetForTesting(GetDlgItem(chart, ChartControl::kPicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(
        picture->accessibleDescription().contains(QStringLiteral("Loan C from 200000.00 to 0.00 over 180")))
        << picture->accessibleDescription().toStdString();
    app.Key(Qt::Key_End);
    EXPECT_EQ(app.Text(ChartControl::kValueLine),
              "Payment 360, due 12/01/2054: remaining principal Loan A 0.00, Loan C paid off");

    // A Calculate that stops once the results are cleared: nothing to chart.
    app.SetDialog(compare);
    Fill({{ColumnId(1, kPaymentsItem), "9999"},
          {ColumnId(1, kRateItem), "0.001"},
          {ColumnId(1, kPrincipalItem), "0.01"}});
    app.Click(IDOK);
    ASSERT_EQ(Messages(), (Boxes{{"Loan B: Payment exceeds preset limits!", "Data Error"}}));
    EXPECT_EQ(app.Text(ColumnId(0, kPaymentItem)), "");
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "the results are cleared";
    ASSERT_TRUE(IsWindow(chart));
    EXPECT_EQ(ChartOf(chart)->panels[0].lines.size(), 2u) << "the open chart keeps the loans it was handed";

    // Three loans calculated: the new chart draws all three.
    Fill({{ColumnId(1, kPaymentsItem), "240"},
          {ColumnId(1, kRateItem), "5.75"},
          {ColumnId(1, kPrincipalItem), "200000"}});
    app.Click(IDOK);
    ASSERT_EQ(Messages(), Boxes{});
    ASSERT_TRUE(app.MenuEnabled(kChart));
    const HWND three = OpenChartWindow();
    ASSERT_NE(three, chart);
    ASSERT_EQ(ChartOf(three)->panels[0].lines.size(), 3u);
    EXPECT_EQ(ChartOf(three)->panels[0].lines[1].legend, "Loan B");
    EXPECT_EQ(ChartOf(three)->panels[0].lines[1].y.size(), 241u);
    EXPECT_EQ(ChartOf(chart)->panels[0].lines.size(), 2u);
}

TEST_F(ChartTest, TheCashFlowChartReadsRatesAndNetPresentValues) {
    CalculateCashFlow();
    const HWND chart = OpenChartWindow();
    char caption[80];
    GetWindowText(chart, caption, sizeof caption);
    EXPECT_STREQ(caption, "Cash Flow Chart");
    app.Key(Qt::Key_Home);
    EXPECT_EQ(app.Text(ChartControl::kValueLine), "Rate 0.000 %: net present value 500.00");
    for (int k = 0; k < 100; ++k) {
        app.Key(Qt::Key_Right);
    }
    EXPECT_EQ(app.Text(ChartControl::kValueLine), "Rate 10.000 %: net present value 137.24")
        << "the dialog's own net present value at its rate";
}

// The dated cash flows are charted once a Calculate has shown results, from
// the figures as they were when the chart opened.
TEST_F(ChartTest, TheDatedCashFlowsAreChartedAfterACalculateThatShowedResults) {
    using namespace DatedFlowControl;
    OpenCalculator({"&Calculations", "Da&ted Cash Flows"});
    EXPECT_FALSE(app.MenuEnabled(kChart)) << "no results yet";
    app.Type(kRateField, "9");
    app.Paste(kFlowBox, "1/1/2008 -10000.00\r\n3/1/2008 2750.00\r\n10/30/2008 4250.00\r\n2/15/2009 "
                        "3250.00\r\n4/1/2009 2750.00");
    app.Click(IDOK);
    ASSERT_EQ(app.Text(kNpvText), "2086.65");
    EXPECT_TRUE(app.MenuEnabled(kChart));
    const HWND chart = OpenChartWindow();
    char caption[80];
    GetWindowText(chart, caption, sizeof caption);
    EXPECT_STREQ(caption, "Dated Cash Flow Chart");
    app.Key(Qt::Key_Home);
    const std::string first = app.Text(ChartControl::kValueLine);
    EXPECT_EQ(first, "Rate 0.000 %: net present value 3000.00");

    // The dialog changed afterwards: the open chart keeps its own figures.
    app.SetDialog(calculator_);
    SetDlgItemText(calculator_, kFlowBox, "1/1/2008 -1\r\n1/1/2009 5");
    app.SetDialog(chart);
    app.Key(Qt::Key_End);
    app.Key(Qt::Key_Home);
    EXPECT_EQ(app.Text(ChartControl::kValueLine), first);
    app.Key(Qt::Key_Escape);

    // A Calculate whose net present value cannot be shown leaves nothing to chart.
    app.SetDialog(calculator_);
    SetDlgItemText(calculator_, kRateField, "-99.999");
    SetDlgItemText(calculator_, kFlowBox, "1/1/2008 -1\r\n1/1/2009 9999999999.99");
    app.Click(IDOK);
    EXPECT_EQ(Messages(), (Boxes{{"Number exceeds preset limits!", "Data Error"}}));
    ASSERT_EQ(app.Text(kNpvText), "");
    EXPECT_FALSE(app.MenuEnabled(kChart));
}

TEST_F(ChartTest, ExportWritesThePictureAsPngAndSvg) {
    CalculateLoan();
    const HWND chart = OpenChartWindow();
    RECT picture;
    GetClientRect(GetDlgItem(chart, ChartControl::kPicture), &picture);
    ASSERT_TRUE(app.MenuEnabled(kExport));

    app.AnswerFileDialog(FileDialogAnswer{false, NativePathToDos(NativePath("loan.png")), 1});
    ASSERT_TRUE(app.Choose(kExport));
    const QImage image(QString::fromStdString(NativePath("loan.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), picture.right) << "the picture's size at a screen scale of 1";
    EXPECT_EQ(image.height(), picture.bottom);

    // No extension: the filter chosen says SVG.
    app.AnswerFileDialog(FileDialogAnswer{false, NativePathToDos(NativePath("loan")), 2});
    ASSERT_TRUE(app.Choose(kExport));
    QFile file(QString::fromStdString(NativePath("loan.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(svg.contains(QStringLiteral("<title>Loan Chart - Sample Borrower</title>")))
        << svg.left(400).toStdString();
    // The balance and the interest: a point for the start and one per payment,
    // the solid line as a polyline, the dashed one as a path of as many points.
    std::vector<int> polylines;
    const QRegularExpression polyline(QStringLiteral("<polyline[^>]*points=\"([^\"]*)\""));
    for (auto match = polyline.globalMatch(svg); match.hasNext();) {
        polylines.push_back(
            static_cast<int>(match.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).size()));
    }
    EXPECT_EQ(std::count(polylines.begin(), polylines.end(), 15), 1) << ::testing::PrintToString(polylines);
    std::vector<int> paths;
    const QRegularExpression path(QStringLiteral("<path[^>]* d=\"(M[^\"]*)\""));
    for (auto match = path.globalMatch(svg); match.hasNext();) {
        const QString d = match.next().captured(1);
        paths.push_back(static_cast<int>(d.count(QLatin1Char('M')) + d.count(QLatin1Char('L'))));
    }
    EXPECT_GE(std::count(paths.begin(), paths.end(), 15), 1) << ::testing::PrintToString(paths);
    EXPECT_TRUE(app.TakeMessages().empty());
}

TEST_F(ChartTest, PrintedToPdfItHoldsTheTitleAndTheLegend) {
    CalculateLoan();
    const HWND chart = OpenChartWindow();
    const HDC dc = CreatePdfDC(NativePathToDos(NativePath("chart.pdf")).c_str());
    ASSERT_TRUE(dc);
    EXPECT_TRUE(PrintChartTo(dc, chart));
    char reason[256] = "";
    EXPECT_TRUE(PdfDocumentResult(dc, reason, sizeof reason)) << reason;
    DeleteDC(dc);
    const std::string text = PdfText("chart.pdf");
    for (const char* expected : {"Loan Chart - Sample Borrower", "Total paid 1089.29; total interest 89.29",
                                 "Remaining principal", "Interest paid so far", "Principal paid in the year",
                                 "Interest paid in the year", "1994", "1995"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
}

// The window manager makes the window active, as a click into it does; the
// program hears of it only from the toolkit.
void Activate(AppDriver& app, HWND window) {
    QWidget* widget = WidgetForTesting(window);
    ASSERT_NE(widget, nullptr);
    widget->activateWindow();
    app.Pump();
}

// Whether the recording printer's last job holds the text.
bool LastPrintoutHolds(const Observer& observed, const std::string& wanted) {
    if (observed.printJobs.empty()) {
        return false;
    }
    const std::vector<PrintedText>& texts = observed.printJobs.back().texts;
    return std::any_of(texts.begin(), texts.end(),
                       [&](const PrintedText& text) { return text.text.find(wanted) != std::string::npos; });
}

TEST_F(ChartTest, PrintAndExportActOnTheWindowTheUserLastWorkedIn) {
    // A calculator closed before: the main window took the keyboard then, and
    // takes it again each time it is activated.
    OpenCalculator({"&Calculations", "&Compound Interest"});
    app.Click(IDCANCEL);
    CalculateCashFlow();
    const HWND chart = OpenChartWindow();
    app.Observed().answerPrintDialog = [](const PrintDialogRecord&) {
        PrintDialogAnswer answer;
        answer.printer = PrintDialogAnswer::Printer::Recording;
        return answer;
    };
    const std::vector<std::string> print = {"&File", "&Print..."};
    struct Step {
        HWND worked; // the window clicked into, then the main window's menu
        bool chart;  // whether Print prints the chart
        const char* what;
    };
    const Step steps[] = {
        {chart, true, "the chart"},
        {calculator_, false, "a click into the calculator"},
        {chart, true, "back to the chart"},
        {calculator_, false, "the calculator again"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Activate(app, step.worked);
        if (step.worked == calculator_) {
            app.SetDialog(calculator_);
            app.Click(CashFlowControl::kRateField);
        }
        // The menu is the main window's: reaching it with the mouse activates it.
        Activate(app, MainWindow);
        EXPECT_EQ(ActiveChart(), step.chart ? chart : HWND{});
        const std::size_t jobs = app.Observed().printJobs.size();
        ASSERT_TRUE(app.Choose(print));
        ASSERT_EQ(app.Observed().printJobs.size(), jobs + 1);
        EXPECT_EQ(LastPrintoutHolds(app.Observed(), "Cash Flow Chart"), step.chart);
        EXPECT_EQ(LastPrintoutHolds(app.Observed(), "137.24"), true) << "the net present value";
    }
    EXPECT_TRUE(app.TakeMessages().empty());
}

// The drawing of the small loan on a recording context, whose fixed font
// makes every position known: a label's character is 6 units wide and 11
// high, the title's 7 and 13; the edges and the gaps 3.
TEST(ChartDrawing, TheSmallLoansLinesAndTextsLandWhereTheLayoutSays) {
    ScheduleData loan;
    std::snprintf(loan.preparedFor, sizeof loan.preparedFor, "%s", "Sample Borrower");
    loan.month = 11;
    loan.day = 30;
    loan.year = 94;
    loan.fullYear = 1994;
    loan.payments = 14;
    loan.annualRate = 12.0;
    loan.principal = 1000.0;
    loan.balloon = 200.0;
    loan.perYear = 12;
    loan.payment = ComputedLoanPayment(loan);
    const Chart chart = MakeLoanChart(loan);

    const HDC dc = CreateRecordingDC(640, 400);
    ASSERT_TRUE(dc);
    const ChartLayout layout = DrawChart(dc, {0, 0, 640, 400}, chart, 3);
    const std::vector<RecordedCall> calls = RecordedCallsForTesting(dc);
    DeleteDC(dc);

    std::vector<RecordedCall> texts;
    std::vector<RecordedCall> polylines;
    for (const RecordedCall& call : calls) {
        if (call.call == "TextOut") {
            texts.push_back(call);
        } else if (call.call == "Polyline") {
            polylines.push_back(call);
        }
    }
    ASSERT_FALSE(texts.empty());
    // The title centred at the top: 28 characters of 7 in the 634 between the edges.
    EXPECT_EQ(texts[0],
              (RecordedCall{"TextOut", {3 + (634 - 28 * 7) / 2, 3, TA_LEFT | TA_TOP}, chart.title}));
    EXPECT_EQ(texts[1].text, "Total paid 1089.29; total interest 89.29");
    EXPECT_EQ(texts[1].numbers[1], 3 + 13);
    ASSERT_EQ(texts.size(), layout.texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, layout.texts[i].text);
        EXPECT_EQ(texts[i].numbers[0], layout.texts[i].box.left) << texts[i].text;
        EXPECT_EQ(texts[i].numbers[1], layout.texts[i].box.top) << texts[i].text;
    }

    // The balance from the principal at the plot's top left (the widest
    // amount, "1000.00", 7 characters, and the ticks before it) to 0 at its
    // bottom right: the last payment pays the balloon.
    ASSERT_EQ(polylines.size(), 2u);
    const PanelLayout& plot = layout.panels[0];
    EXPECT_EQ(plot.tick, 3);
    EXPECT_EQ(plot.plot.left, 3 + 7 * 6 + 3 + 3);
    EXPECT_EQ(plot.plot.right, 640 - 3 - 3);
    EXPECT_EQ(plot.amounts.high, 1000.0);
    const std::vector<int>& balance = polylines[0].numbers;
    ASSERT_EQ(balance.size(), 2u * 15);
    EXPECT_EQ(balance[0], plot.plot.left);
    EXPECT_EQ(balance[1], plot.plot.top);
    EXPECT_EQ(balance[28], plot.plot.right);
    EXPECT_EQ(balance[29], plot.plot.bottom);
    for (std::size_t k = 1; k < 15; ++k) {
        EXPECT_GT(balance[2 * k], balance[2 * k - 2]) << "x grows, point " << k;
        EXPECT_GE(balance[2 * k + 1], balance[2 * k - 1]) << "the balance falls, point " << k;
    }
    // The interest from 0 at the bottom left.
    EXPECT_EQ(polylines[1].numbers[0], plot.plot.left);
    EXPECT_EQ(polylines[1].numbers[1], plot.plot.bottom);

    // The cursor at payment 3: a line across the plot at its x.
    const int x = XPosition(chart.panels[0], plot, 3.0);
    const auto cursor = std::find_if(calls.begin(), calls.end(), [&](const RecordedCall& call) {
        return call.call == "MoveTo" && call.numbers == std::vector<int>{x, plot.plot.top};
    });
    ASSERT_NE(cursor, calls.end());
    ASSERT_NE(cursor + 1, calls.end());
    EXPECT_EQ(cursor[1], (RecordedCall{"LineTo", {x, plot.plot.bottom}, ""}));
}

} // namespace
