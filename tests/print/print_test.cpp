// Printing against the tests' recording printer of 60-pixel lines and
// 30-pixel characters (a page of 60 lines and 80 characters): where every text
// of a printout lands, the copies, the cancel, a failing printer, and one
// print to a real PDF file read back as text.
//
// With those metrics: L = 300, R = 1800, T = 600, and the first field line at
// T + 3 lines = 780.

#include "calc/calculators.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/print_dialog.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/whole_files.h"
#include "platform/testing/testing.h"
#include "print/print.h"
#include "resources/annuity_ids.h"
#include "resources/bond_ids.h"
#include "resources/cash_flow_ids.h"
#include "resources/certificate_ids.h"
#include "resources/compare_loans_ids.h"
#include "resources/compound_ids.h"
#include "resources/dated_flow_ids.h"
#include "resources/dated_ids.h"
#include "resources/depreciation_ids.h"
#include "resources/loan_extra_ids.h"
#include "resources/loan_ids.h"
#include "resources/menu.h"
#include "resources/rate_conversion_ids.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kLine = 60;
constexpr int kChar = 30;
constexpr int kLeft = 300;
constexpr int kRight = 1800;
constexpr int kTop = 600;
constexpr int kFirstLine = 780;

// clang-format off
using C = ControlClass;
constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION;
constexpr DWORD kLines = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// A window of the tests' own with the schedule window's one control, for
// schedules of any lines.
constexpr ControlTemplate kScheduleControls[] = {
    {ScheduleControl::kScheduleText, C::Edit, kLines | WS_HSCROLL | ES_AUTOHSCROLL, "", 0, 0, 160, 110},
};
// clang-format on
constexpr DialogTemplate kScheduleDialog = {
    "TestSCH", "Loan Amortization Schedule", kStyle, {}, 0, 0, 162, 118, kScheduleControls};

// Puts the lines into the multi-line field, as typed or built.
void SetLines(HWND dialog, int id, const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        text += (line == 0 ? "" : "\r\n") + lines[line];
    }
    SetDlgItemText(dialog, id, text.c_str());
}

struct Placed {
    int page;
    int x;
    int y;
    std::string text;
    friend bool operator==(const Placed&, const Placed&) = default;
};
std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << "{page " << p.page << ", " << p.x << ", " << p.y << ", \"" << p.text << "\"}";
}

// A text right-aligned at R.
Placed AtRight(int y, const std::string& text, int page = 1) {
    return Placed{page, kRight - static_cast<int>(text.size()) * kChar, y, text};
}

class PrintTest : public CalculatorTest {
protected:
    void SetUp() override {
        for (const DialogTemplate* dialog : kModuleResources.dialogs) {
            dialogs.push_back(dialog);
        }
        dialogs.push_back(&kScheduleDialog);
        module = ModuleResources{dialogs, kModuleResources.menus, kModuleResources.icons,
                                 kModuleResources.bitmaps, kModuleResources.accelerators};
        SetModuleResources(module);
        app.Observed().answerPrintDialog = [this](const PrintDialogRecord&) { return answer; };
        answer.printer = PrintDialogAnswer::Printer::Recording;
        before = CountLiveHandles();
    }
    void TearDown() override {
        if (testDialog) {
            DestroyWindow(testDialog);
            ActiveDialog = HWND{};
        }
        SetModuleResources(kModuleResources);
    }
    // One of the tests' dialogs as the open dialog of the command.
    void OpenTestDialog(const char* name, int command) {
        testDialog = CreateDialog(Instance, name, MainWindow, nullptr);
        ASSERT_TRUE(testDialog);
        ActiveDialog = testDialog;
        ActiveCommand = command;
        app.SetDialog(testDialog);
        app.Pump();
    }
    void PrintFromMenu() { ASSERT_TRUE(app.Choose({"&File", "&Print..."})); }

    std::vector<Placed> Printed() {
        std::vector<Placed> placed;
        for (const PrintedText& text : Job().texts) {
            placed.push_back({text.page, text.x, text.y, text.text});
        }
        return placed;
    }
    // The job's pages as lines of characters, each text put at its column
    // (x / 30) and row (y / 60): one string per row from the top of the page
    // to its last printed row, trailing spaces dropped. A text that starts
    // between columns or rows, or overwrites another, fails the test.
    std::vector<std::vector<std::string>> PrintedLines() {
        std::vector<std::vector<std::string>> pages;
        for (const PrintedText& text : Job().texts) {
            // A centred text may start half a character in.
            EXPECT_TRUE(text.x % (kChar / 2) == 0 && text.y % kLine == 0 && text.x >= 0 && text.y >= 0)
                << "\"" << text.text << "\" at " << text.x << ", " << text.y;
            if (pages.size() < static_cast<std::size_t>(text.page)) {
                pages.resize(static_cast<std::size_t>(text.page));
            }
            std::vector<std::string>& rows = pages[static_cast<std::size_t>(text.page - 1)];
            const auto row = static_cast<std::size_t>(std::max(0, text.y / kLine));
            const auto column = static_cast<std::size_t>(std::max(0, text.x / kChar));
            if (rows.size() <= row) {
                rows.resize(row + 1);
            }
            std::string& line = rows[row];
            if (line.size() < column + text.text.size()) {
                line.resize(column + text.text.size(), ' ');
            }
            EXPECT_EQ(line.substr(column, text.text.size()).find_first_not_of(' '), std::string::npos)
                << "\"" << text.text << "\" overwrites \"" << line << "\"";
            line.replace(column, text.text.size(), text.text);
        }
        for (std::vector<std::string>& rows : pages) {
            for (std::string& line : rows) {
                line.erase(line.find_last_not_of(' ') + 1);
            }
        }
        return pages;
    }
    const PrintJobRecord& Job() {
        EXPECT_FALSE(app.Observed().printJobs.empty());
        return app.Observed().printJobs.back();
    }
    // The job printed whole: started, one page per NEWFRAME, ended, deleted,
    // and the main window usable again with the printing box gone.
    void ExpectFinished(int pages) {
        const PrintJobRecord& job = Job();
        EXPECT_EQ(job.document, "Coinwise");
        EXPECT_TRUE(job.hadAbortProcedure);
        EXPECT_TRUE(job.ended);
        EXPECT_FALSE(job.abandoned);
        EXPECT_TRUE(job.deleted);
        EXPECT_EQ(job.pagesEnded, pages);
        ExpectIdle();
    }
    void ExpectIdle() {
        EXPECT_TRUE(IsWindowEnabled(MainWindow));
        EXPECT_FALSE(PrintingBox);
        app.Pump();
        EXPECT_EQ(CountLiveHandles().deviceContexts, before.deviceContexts) << "the printer context is gone";
    }

    std::vector<const DialogTemplate*> dialogs;
    ModuleResources module{};
    PrintDialogAnswer answer;
    HWND testDialog;
    LiveHandles before;
};

TEST_F(PrintTest, CompoundInterestPrintsItsCaptionInCapitalsAndEveryLabelWithItsValue) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    Fill({{CompoundControl::kPeriodsField, "40"},
          {CompoundControl::kRateField, "8"},
          {CompoundControl::kPresentValueField, "1000"}});
    app.Click(IDOK);
    ASSERT_EQ(app.Text(CompoundControl::kFutureValueField), "2208.04");
    PrintFromMenu();
    ASSERT_EQ(app.Observed().printDialogs.size(), 1u);
    const PrintDialogRecord asked = app.Observed().printDialogs[0];
    EXPECT_EQ(asked.owner, MainWindow);
    EXPECT_EQ(asked.flags, PD_RETURNDC | PD_COLLATE);
    EXPECT_EQ(asked.copies, 1);
    const std::vector<Placed> expected = {
        {1, (kLeft + kRight - 17 * kChar) / 2, kTop, "COMPOUND INTEREST"},
        {1, kLeft, kFirstLine, "Compounding Periods per Year:"},
        AtRight(kFirstLine, "4"),
        {1, kLeft, kFirstLine + kLine, "Number of Periods:"},
        AtRight(kFirstLine + kLine, "40.000"),
        {1, kLeft, kFirstLine + 2 * kLine, "Annual Rate (%):"},
        AtRight(kFirstLine + 2 * kLine, "8.000"),
        {1, kLeft, kFirstLine + 3 * kLine, "Present Value ($):"},
        AtRight(kFirstLine + 3 * kLine, "1000.00"),
        {1, kLeft, kFirstLine + 4 * kLine, "Future Value ($):"},
        AtRight(kFirstLine + 4 * kLine, "2208.04"),
    };
    EXPECT_EQ(Printed(), expected);
    ExpectFinished(1);
    EXPECT_TRUE(IsWindow(ActiveDialog)) << "the calculator stays open";
}

TEST_F(PrintTest, AnAnnuityInFutureValueModeLeavesOutTheDisabledBalloonLabel) {
    OpenCalculator({"&Calculations", "&Annuity", "&Annuity Due (Save)"});
    ASSERT_FALSE(app.Enabled(LabelOf(AnnuityControl::kBalloonField)));
    PrintFromMenu();
    std::vector<std::string> labels;
    for (const Placed& text : Printed()) {
        if (text.x == kLeft) {
            labels.push_back(text.text);
        }
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Payments per Year:", "Number of Payments:", "Annual Rate (%):",
                                        "Future Value ($):", "Periodic Payment ($):"}));
    EXPECT_EQ(Printed().front().text, "ANNUITY DUE (SAVE)");
    EXPECT_EQ(Printed().back(), AtRight(kFirstLine + 5 * kLine, ""))
        << "the balloon's value is still printed";
    ExpectFinished(1);
}

using Pages = std::vector<std::vector<std::string>>;

// Prints the pages' lines, for a failure message.
std::string Show(const Pages& pages) {
    std::string shown;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        shown += "--- page " + std::to_string(page + 1) + "\n";
        for (const std::string& line : pages[page]) {
            shown += line + "\n";
        }
    }
    return shown;
}

// A printed row of a calculator: the label at L (column 10) and the value
// ending at R (column 60).
std::string Row(const std::string& label, const std::string& value, int indent = 0) {
    std::string row = std::string(10 + indent, ' ') + label;
    row.resize(60 - value.size(), ' ');
    row += value;
    return row.erase(row.find_last_not_of(' ') + 1);
}

// The page of a calculator's printout: the rows above T empty, the title
// centred between L and R, two empty rows, then the rows.
std::vector<std::string> CalculatorPage(const std::string& title, std::vector<std::string> rows) {
    std::vector<std::string> page(10);
    page.push_back(std::string((10 + 60 - title.size()) / 2, ' ') + title);
    page.insert(page.end(), {"", ""});
    page.insert(page.end(), rows.begin(), rows.end());
    return page;
}

// Each list box takes the focus as a click gives it, then the keys.
void ChooseInList(AppDriver& app, int list, int qtKey, int presses) {
    SetFocus(GetDlgItem(app.Dialog(), list));
    app.Pump();
    for (int k = 0; k < presses; ++k) {
        app.Key(qtKey);
    }
}

constexpr int kPriceIsUnknown =
    UnknownButtonOf(BondControl::kPriceField); // the bond's radio button beside the price

// The first example of a bond, bought 1/1/1995: 8 % to 6/15/2000, its price
// from a yield of 10 %, printed with every result down to the accrued
// interest, in the calculator's own dialog.
TEST_F(PrintTest, ABondPrintsHowOftenInterestIsPaidAndEveryField) {
    const DosDate today = {1995, 1, 1};
    SetDosDateForTesting(&today);
    const struct {
        const char* name;
        const char* item;
        const char* title;
        int laterFrequencies; // Down presses in the frequency list
        const char* frequency;
        const char* price;
        const char* payment;
        const char* payments;
        const char* accrued;
    } cases[] = {
        {"corporate", "&Corporate Bond", "CORPORATE BOND", 0, "Semiannually", "916.94", "40.00", "11",
         "3.78"},
        {"corporate, annual", "&Corporate Bond", "CORPORATE BOND", 1, "Annually", "912.89", "80.00", "6",
         "44.44"},
        {"Treasury: actual days", "&Treasury Bond", "TREASURY BOND", 0, "Semiannually", "916.94", "40.00",
         "11", "3.74"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenCalculator({"&Calculations", "&Bond", c.item});
        ChooseInList(app, BondControl::kFrequencyList, Qt::Key_Down, c.laterFrequencies);
        app.Click(kPriceIsUnknown);
        Fill({{BondControl::kCouponRateField, "8"},
              {BondControl::kMaturityField, "6/15/2000"},
              {BondControl::kYieldField, "10"}});
        app.Click(IDOK);
        PrintFromMenu();
        const Pages expected = {CalculatorPage(
            c.title, {Row("Interest is Paid:", c.frequency), Row("Par Value ($):", "1000.00"),
                      Row("Coupon Rate (%):", "8.000"), Row("Maturity Date:", "6/15/2000"),
                      Row("Date Purchased:", "1/1/1995"), Row("Present Value ($):", c.price),
                      Row("Yield to Maturity (%):", "10.000"), Row("Periodic Payment ($):", c.payment),
                      Row("Number of Payments:", c.payments), Row("Accrued Interest ($):", c.accrued)})};
        const Pages printed = PrintedLines();
        EXPECT_EQ(printed, expected) << Show(printed);
        ExpectFinished(1);
        app.Click(IDCANCEL);
    }
    SetDosDateForTesting(nullptr);
}

// A CD of 1000 at 6 % issued 1/1/1996, in the calculator's own dialog: its
// type, the compounding period for compound interest only, the term in the
// unit its list shows, and every field down to the maturity date.
TEST_F(PrintTest, ACdPrintsItsTypeItsPeriodForCompoundInterestAndItsTerm) {
    const DosDate today = {1996, 1, 1};
    SetDosDateForTesting(&today);
    OpenCalculator({"&Calculations", "Certificate of &Deposit"});
    const struct {
        const char* name;
        int type;          // radio button 46 or 47
        int earlierPeriod; // Up presses in the period list (from Quarterly)
        int laterUnit;     // Down presses in the unit list (from Months)
        const char* term;
        std::vector<std::string> typeRows;
        const char* fv;
        const char* interest;
        const char* yield;
    } cases[] = {
        {"simple interest: no period",
         47,
         0,
         0,
         "12",
         {Row("CD Type:", "Simple Interest"), Row("CD Term in Months:", "12")},
         "1060.00",
         "60.00",
         "6.000"},
        {"compound interest, quarterly",
         46,
         0,
         0,
         "12",
         {Row("CD Type:", "Compound Interest"), Row("Compounding Period is:", "Quarterly"),
          Row("CD Term in Months:", "12")},
         "1061.36",
         "61.36",
         "6.136"},
        {"compound interest, monthly, over a year",
         46,
         1,
         1,
         "1",
         {Row("CD Type:", "Compound Interest"), Row("Compounding Period is:", "Monthly"),
          Row("CD Term in Years:", "1")},
         "1061.67",
         "61.67",
         "6.168"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.Click(c.type);
        ChooseInList(app, CertificateControl::kPeriodList, Qt::Key_Up, c.earlierPeriod);
        ChooseInList(app, CertificateControl::kTermUnitList, Qt::Key_Down, c.laterUnit);
        Fill({{CertificateControl::kTermField, c.term},
              {CertificateControl::kRateField, "6"},
              {CertificateControl::kPresentValueField, "1000"}});
        app.Click(IDOK);
        PrintFromMenu();
        std::vector<std::string> rows = c.typeRows;
        rows.insert(rows.end(), {Row("CD Issue Date:", "1/1/1996"), Row("Annual Rate (%):", "6.000"),
                                 Row("Present Value ($):", "1000.00"), Row("Future Value ($):", c.fv),
                                 Row("Interest Earned ($):", c.interest),
                                 Row("Yield to Maturity (%):", c.yield), Row("Maturity Date:", "1/1/1997")});
        const Pages expected = {CalculatorPage("CERTIFICATE OF DEPOSIT (CD)", rows)};
        const Pages printed = PrintedLines();
        EXPECT_EQ(printed, expected) << Show(printed);
        ExpectFinished(1);
    }
    SetDosDateForTesting(nullptr);
}

// Five years' flows at 10 %, pasted into the calculator's own box: the table
// of the flows under its label, and the three results it discounts indented;
// one copy.
TEST_F(PrintTest, CashFlowsPrintTheirTableAndIndentTheDiscountedResults) {
    answer.copies = 3; // a calculator prints one copy whatever the dialog says
    OpenCalculator({"&Calculations", "Discounted Cash &Flow"});
    Fill({{CashFlowControl::kFlowsPerYearField, "1"}, {CashFlowControl::kRateField, "10"}});
    app.Paste(CashFlowControl::kCashFlowBox, "1000 0\r\n0 300\r\n0 400\r\n0 500\r\n0 200");
    app.Click(IDOK);
    PrintFromMenu();
    const Pages expected = {
        CalculatorPage("DISCOUNTED CASH FLOW", {
                                                   Row("Cash Flows per Year:", "1"),
                                                   Row("Cash Flows (CF) in $:", ""),
                                                   "",
                                                   "              Period       CF Out           CF In",
                                                   "",
                                                   "                 0           1000               0",
                                                   "                 1              0             300",
                                                   "                 2              0             400",
                                                   "                 3              0             500",
                                                   "                 4              0             200",
                                                   "",
                                                   Row("Cash Flows:", "5"),
                                                   Row("Discount Rate for items below (%):", "10.000"),
                                                   Row("Net Present Value (NPV) ($):", "115.57", 4),
                                                   Row("Profitability Index (PI):", "1.12", 4),
                                                   Row("Discounted Payback (years):", "3.15", 4),
                                                   Row("Internal Rate of Return (IRR) (%):", "15.322"),
                                                   Row("Return On Investment (ROI) (%):", "35.000"),
                                               })};
    const Pages printed = PrintedLines();
    EXPECT_EQ(printed, expected) << Show(printed);
    ExpectFinished(1);
}

// Forty flows on a page of 60 lines: 31 rows on the first page, the other
// nine from the top of the next, and the items behind the table after them.
TEST_F(PrintTest, FortyCashFlowsOnASixtyLinePageGoThirtyOneThenNine) {
    OpenCalculator({"&Calculations", "Discounted Cash &Flow"});
    std::string flows = "1000";
    for (int flow = 1; flow < 40; ++flow) {
        flows += "\r\n0 " + std::to_string(100 + flow);
    }
    Fill({{CashFlowControl::kFlowsPerYearField, "1"}, {CashFlowControl::kRateField, "10"}});
    app.Paste(CashFlowControl::kCashFlowBox, flows);
    app.Click(IDOK);
    ASSERT_EQ(app.Text(CashFlowControl::kFlowCountText), "40");
    PrintFromMenu();
    const Pages printed = PrintedLines();
    ASSERT_EQ(printed.size(), 2u) << Show(printed);
    const auto period = [](int flow, const std::string& out, const std::string& in) {
        std::string row = std::to_string(flow);
        row = std::string(18 - row.size(), ' ') + row;
        row += std::string(15 - out.size(), ' ') + out;
        return in.empty() ? row : row + std::string(16 - in.size(), ' ') + in;
    };
    std::vector<std::string> first(printed[0].begin(), printed[0].begin() + 18);
    EXPECT_EQ(first,
              (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "",
                                        "                         DISCOUNTED CASH FLOW", "", "",
                                        Row("Cash Flows per Year:", "1"), Row("Cash Flows (CF) in $:", ""),
                                        "", "              Period       CF Out           CF In", ""}));
    std::vector<std::string> rows(printed[0].begin() + 18, printed[0].end());
    std::vector<std::string> expected = {period(0, "1000", "")};
    for (int flow = 1; flow < 31; ++flow) {
        expected.push_back(period(flow, "0", std::to_string(100 + flow)));
    }
    EXPECT_EQ(rows, expected) << "31 rows on the first page";
    expected = std::vector<std::string>(10); // the next page starts at the top margin
    for (int flow = 31; flow < 40; ++flow) {
        expected.push_back(period(flow, "0", std::to_string(100 + flow)));
    }
    expected.insert(expected.end(), {"", Row("Cash Flows:", "40")});
    std::vector<std::string> second(printed[1].begin(), printed[1].begin() + 21);
    EXPECT_EQ(second, expected) << Show(printed);
    EXPECT_EQ(printed[1].size(), 10u + 9u + 1u + 7u) << "items 2 to 8 end the last page";
    EXPECT_EQ(printed[1].back(), Row("Return On Investment (ROI) (%):", app.Text(CashFlowControl::kRoiText)));
    ExpectFinished(2);
}

// The schedule's lines "line 1" ... as the window would hold them.
void FillSchedule(HWND dialog, int count) {
    std::vector<std::string> lines;
    for (int line = 1; line <= count; ++line) {
        lines.push_back("line " + std::to_string(line));
    }
    SetLines(dialog, 9, lines);
}

// The first schedule line of each printed page, in printing order; the
// headings are skipped.
std::vector<std::string> FirstLines(const PrintJobRecord& job) {
    std::vector<std::string> firsts;
    int page = 0;
    for (const PrintedText& text : job.texts) {
        if (text.text.rfind("line ", 0) == 0 && text.page != page) {
            page = text.page;
            firsts.push_back(text.text);
        }
    }
    return firsts;
}

TEST_F(PrintTest, AScheduleOf120LinesOnSixtyLinePagesRepeatsTheHeadingsOnLaterPages) {
    OpenTestDialog("TestSCH", kCmdSchedule);
    FillSchedule(testDialog, 120);
    PrintFromMenu();
    const std::vector<Placed> printed = Printed();
    // C = 80, so every line starts 5 characters in; Y0 = 3 lines.
    const int x = 5 * kChar;
    const int top = 3 * kLine;
    std::vector<Placed> expected;
    for (int line = 1; line <= 54; ++line) {
        expected.push_back({1, x, top + (line - 1) * kLine, "line " + std::to_string(line)});
    }
    const std::vector<std::pair<int, int>> later = {{55, 104}, {105, 120}};
    for (std::size_t page = 0; page < later.size(); ++page) {
        const int number = static_cast<int>(page) + 2;
        expected.push_back(
            {number, x, top, "   Payment  Payment              Principal  Interest    Remaining"});
        expected.push_back(
            {number, x, top + kLine, "   Number   Due Date   Payment    Portion   Portion     Principal"});
        expected.push_back({number, x, top + 2 * kLine,
                            "   -------  --------  ---------  ---------  ---------  ----------"});
        for (int line = later[page].first; line <= later[page].second; ++line) {
            expected.push_back(
                {number, x, top + (4 + line - later[page].first) * kLine, "line " + std::to_string(line)});
        }
    }
    EXPECT_EQ(printed, expected);
    ExpectFinished(3);

    FillSchedule(testDialog, 50);
    PrintFromMenu();
    EXPECT_EQ(Job().pagesEnded, 1) << "50 lines fit the first page";
    EXPECT_EQ(Job().texts.size(), 50u);
}

TEST_F(PrintTest, ScheduleCopiesCollatedOrPageByPage) {
    OpenTestDialog("TestSCH", kCmdSchedule);
    FillSchedule(testDialog, 120);
    struct Case {
        const char* name;
        bool collate;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"collated", true, {"line 1", "line 55", "line 105", "line 1", "line 55", "line 105"}},
        {"not collated", false, {"line 1", "line 1", "line 55", "line 55", "line 105", "line 105"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer.copies = 2;
        answer.collate = c.collate;
        PrintFromMenu();
        EXPECT_EQ(FirstLines(Job()), c.pages);
        ExpectFinished(6);
    }
}

// A printer narrower than 70 characters starts the block left of its edge,
// so the lines' beginnings are cut off, and cuts them at its width.
TEST_F(PrintTest, ANarrowPrinterStartsTheScheduleLeftOfItsEdge) {
    OpenTestDialog("TestSCH", kCmdSchedule);
    answer.metrics.horizontalResolution = 60 * kChar;
    SetLines(testDialog, 9, {std::string(70, 'z')});
    PrintFromMenu();
    ASSERT_EQ(Job().texts.size(), 1u);
    EXPECT_EQ(Job().texts[0].x, -5 * kChar);
    EXPECT_EQ(Job().texts[0].text, std::string(60, 'z'));
    ExpectFinished(1);
}

// Each loan's schedule, opened from its dialog, prints whole on a page of 80
// characters: the loan's block of 70 starts 5 characters in, and the wider
// schedule with its Extra column starts far enough left that its last column
// stays on the page.
TEST_F(PrintTest, EachLoansScheduleFitsAnEightyCharacterPage) {
    struct Case {
        int command;
        int payments, rate, principal, schedule; // the dialog's controls
        int firstX;                              // where every line starts
        std::size_t widest;                      // the longest line's characters
    };
    const Case cases[] = {
        {kCmdLoanAmortization, LoanControl::kPaymentsField, LoanControl::kRateField,
         LoanControl::kPrincipalField, LoanControl::kScheduleButton, 5 * kChar, 68},
        {kCmdLoanExtraPayments, LoanExtraControl::kPaymentsField, LoanExtraControl::kRateField,
         LoanExtraControl::kPrincipalField, LoanExtraControl::kScheduleButton, 0, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        PostMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        app.Pump();
        ASSERT_EQ(ActiveCommand, c.command);
        app.SetDialog(ActiveDialog);
        app.Type(c.payments, "12");
        app.Type(c.rate, "9");
        app.Type(c.principal, "10000");
        app.Click(IDOK);
        app.Click(c.schedule);
        ASSERT_EQ(ActiveCommand, kCmdSchedule);
        app.SetDialog(ActiveDialog);
        PrintFromMenu();
        std::size_t widest = 0;
        for (const PrintedText& text : Job().texts) {
            EXPECT_EQ(text.x, c.firstX) << text.text;
            EXPECT_LE(text.x + static_cast<int>(text.text.size()) * kChar, 80 * kChar) << text.text;
            widest = std::max(widest, text.text.size());
        }
        EXPECT_EQ(widest, c.widest);
        SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
        app.Pump();
        SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
        app.Pump();
    }
}

TEST_F(PrintTest, AScheduleEditedIntoLongLinesIsCutAndAnEmptyOnePrintsNothing) {
    OpenTestDialog("TestSCH", kCmdSchedule);
    SetLines(testDialog, 9, {std::string(500, 'x'), "", std::string(81, 'y')});
    PrintFromMenu();
    ASSERT_EQ(Job().texts.size(), 3u);
    EXPECT_EQ(Job().texts[0].text, std::string(80, 'x')) << "cut at the 80 characters of the line";
    EXPECT_EQ(Job().texts[1].text, "");
    EXPECT_EQ(Job().texts[2].text, std::string(80, 'y'));
    ExpectFinished(1);

    SetDlgItemText(testDialog, ScheduleControl::kScheduleText, "");
    PrintFromMenu();
    EXPECT_EQ(app.Observed().printDialogs.size(), 2u) << "the print dialog comes first";
    EXPECT_FALSE(Job().started) << "nothing is printed";
    EXPECT_TRUE(Job().deleted);
    EXPECT_TRUE(app.TakeMessages().empty());
    ExpectIdle();
}

// A cancel in the printing box, in either printout, at the moment the
// printer has taken so many texts: the main window is usable at once, the job
// is abandoned with nothing more sent, and no end of document follows.
TEST_F(PrintTest, CancellingEnablesTheMainWindowAtOnceAndSendsNoEndOfDocument) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    const HWND calculator = ActiveDialog;
    OpenTestDialog("TestSCH", kCmdSchedule);
    FillSchedule(testDialog, 120); // pages of 54, 3 + 50 and 3 + 16 texts
    const struct {
        const char* name;
        bool schedule;
        std::size_t texts; // printed when the user cancels
        int pagesEnded;
    } cases[] = {
        {"calculation data", false, 3, 0},
        {"schedule, on its first page", true, 3, 0},
        {"schedule, on its second page", true, 60, 1},
        {"schedule, at its last text", true, 126, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveDialog = c.schedule ? testDialog : calculator;
        ActiveCommand = c.schedule ? kCmdSchedule : kCmdCompoundInterest;
        bool cancelled = false;
        app.Observed().onPrinterWork = [&](const PrintJobRecord& job) {
            if (job.texts.size() != c.texts || cancelled) {
                return;
            }
            cancelled = true;
            EXPECT_FALSE(IsWindowEnabled(MainWindow)) << "disabled while printing";
            ASSERT_TRUE(PrintingBox);
            char caption[32] = "";
            GetWindowText(PrintingBox, caption, sizeof caption);
            EXPECT_STREQ(caption, "Coinwise");
            QWidget* cancel = WidgetForTesting(GetDlgItem(PrintingBox, IDCANCEL));
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
            EXPECT_TRUE(IsWindowEnabled(MainWindow)) << "enabled at once";
            EXPECT_FALSE(PrintingBox);
            EXPECT_EQ(UserAbort, 1);
        };
        PrintFromMenu();
        EXPECT_TRUE(cancelled);
        const PrintJobRecord& job = Job();
        EXPECT_TRUE(job.abandoned);
        EXPECT_FALSE(job.ended);
        EXPECT_EQ(job.pagesEnded, c.pagesEnded);
        EXPECT_EQ(job.texts.size(), c.texts) << "nothing more reached the printer";
        EXPECT_TRUE(app.TakeMessages().empty()) << "a cancel is no failure";
        ExpectIdle();
    }
    app.Observed().onPrinterWork = nullptr;
}

// While the printer works its abort procedure is the loop: the calculator
// still takes keys, and Esc in the printing box cancels as its button does.
TEST_F(PrintTest, TheCalculatorStaysUsableAndEscInThePrintingBoxCancels) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    const HWND calculator = ActiveDialog;
    bool pressed = false;
    app.Observed().onPrinterWork = [&](const PrintJobRecord& job) {
        if (job.texts.size() != 2 || pressed) {
            return;
        }
        pressed = true;
        QTest::keyClick(WidgetForTesting(GetDlgItem(calculator, CompoundControl::kPeriodsField)), '7');
        QTest::keyClick(WidgetForTesting(GetDlgItem(PrintingBox, IDCANCEL)), Qt::Key_Escape);
    };
    PrintFromMenu();
    ASSERT_TRUE(pressed);
    EXPECT_FALSE(PrintingBox);
    EXPECT_EQ(UserAbort, 1);
    EXPECT_TRUE(Job().abandoned);
    EXPECT_FALSE(Job().ended);
    app.SetDialog(calculator);
    EXPECT_EQ(app.Text(CompoundControl::kPeriodsField), "7") << "typed while the printer worked";
    EXPECT_TRUE(app.TakeMessages().empty());
    ExpectIdle();
}

TEST_F(PrintTest, APrinterThatFailsToStartOrToEndAPageIsReported) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    OpenTestDialog("TestSCH", kCmdSchedule);
    FillSchedule(testDialog, 120);
    struct Case {
        const char* name;
        bool failStart;
        int failPage;
        bool schedule;
    };
    const Case cases[] = {
        {"start, data", true, 0, false},
        {"page, data", false, 1, false},
        {"start, schedule", true, 0, true},
        {"second page, schedule", false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer.failStartDoc = c.failStart;
        answer.failPageEnd = c.failPage;
        ActiveCommand = c.schedule ? kCmdSchedule : kCmdCompoundInterest;
        PrintFromMenu();
        EXPECT_FALSE(Job().ended);
        EXPECT_TRUE(Job().deleted);
        if (c.failPage == 2) {
            EXPECT_EQ(Job().pagesEnded, 1) << "printing stopped at the page that failed";
        }
        const auto boxes = app.TakeMessages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "The printout failed: the printer could not print the document.");
        EXPECT_EQ(boxes[0].caption, "Print Error");
        EXPECT_EQ(boxes[0].owner, MainWindow);
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        ExpectIdle();
    }
}

TEST_F(PrintTest, PrintingToAPdfFileWritesWhatThePrintoutSays) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("compound.pdf"));
    answer.printer = PrintDialogAnswer::Printer::PdfFile;
    answer.pdfPath = pdf.toStdString();
    OpenCalculator({"&Calculations", "&Compound Interest"});
    Fill({{CompoundControl::kPeriodsField, "40"},
          {CompoundControl::kRateField, "8"},
          {CompoundControl::kPresentValueField, "1000"}});
    app.Click(IDOK);
    PrintFromMenu();
    ExpectFinished(1);
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000)) << "pdftotext (poppler-utils) did not run";
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("COMPOUND INTEREST"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Future Value \\(\\$\\):\\s+2208\\.04"))))
        << text.toStdString();
    EXPECT_EQ(text.count(QChar('\f')), 1) << "one page";
}

// A PDF file that cannot be written says why in the printing's error box,
// and the file that was there stays as it was.
TEST_F(PrintTest, PrintingToAPdfFileThatCannotBeWrittenSaysWhyAndKeepsTheOldFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("compound.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    answer.printer = PrintDialogAnswer::Printer::PdfFile;
    answer.pdfPath = pdf.toStdString();
    OpenCalculator({"&Calculations", "&Compound Interest"});
    Fill({{CompoundControl::kPeriodsField, "40"},
          {CompoundControl::kRateField, "8"},
          {CompoundControl::kPresentValueField, "1000"}});
    app.Click(IDOK);
    FailNextFileWriteForTesting(ENOSPC);
    PrintFromMenu();
    FailNextFileWriteForTesting(0);
    const auto boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "The printout failed: the PDF file could not be written: No space left on device");
    EXPECT_EQ(boxes[0].caption, "Print Error");
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), "the old file");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("compound.pdf")})
        << "no temporary left";
    ExpectIdle();
}

// What the registry test types into a calculator before its Calculate: the
// clicks first (a mode whose labels are the template's, the unknown), then the
// fields, then the cash flows pasted into their box.
struct ValidEntries {
    int command;
    std::vector<int> clicks;
    std::vector<FieldKeys> fields;
    const char* cashFlows;
    int box = CashFlowControl::kCashFlowBox; // where cashFlows are pasted
};

// clang-format off
const ValidEntries kValidEntries[] = {
    {kCmdSimpleInterest,       {},
        {{DatedControl::kDaysField, "90"}, {DatedControl::kRateField, "8"}, {DatedControl::kPresentValueField, "1000"}}, nullptr},
    {kCmdBankDiscount,         {},
        {{DatedControl::kDaysField, "90"}, {DatedControl::kRateField, "8"}, {DatedControl::kPresentValueField, "980"}}, nullptr},
    {kCmdCompoundInterest,     {},
        {{CompoundControl::kPeriodsField, "40"}, {CompoundControl::kRateField, "8"}, {CompoundControl::kPresentValueField, "1000"}}, nullptr},
    {kCmdAnnuityDue,           {AnnuityControl::kPresentValueButton},
        {{AnnuityControl::kPaymentsField, "360"}, {AnnuityControl::kRateField, "7"}, {AnnuityControl::kValueField, "100000"}, {AnnuityControl::kBalloonField, "0"}}, nullptr},
    {kCmdOrdinaryAnnuity,      {},
        {{AnnuityControl::kPaymentsField, "360"}, {AnnuityControl::kRateField, "7"}, {AnnuityControl::kValueField, "100000"}, {AnnuityControl::kBalloonField, "0"}}, nullptr},
    {kCmdCorporateBond,        {UnknownButtonOf(BondControl::kPriceField)},
        {{BondControl::kCouponRateField, "8"}, {BondControl::kMaturityField, "6/15/2000"}, {BondControl::kYieldField, "10"}}, nullptr},
    {kCmdTreasuryBond,         {UnknownButtonOf(BondControl::kPriceField)},
        {{BondControl::kCouponRateField, "8"}, {BondControl::kMaturityField, "6/15/2000"}, {BondControl::kYieldField, "10"}}, nullptr},
    {kCmdCertificateOfDeposit, {},
        {{CertificateControl::kTermField, "12"}, {CertificateControl::kRateField, "6"}, {CertificateControl::kPresentValueField, "1000"}}, nullptr},
    {kCmdCashFlow,             {},
        {{CashFlowControl::kFlowsPerYearField, "1"}, {CashFlowControl::kRateField, "10"}}, "1000 0\r\n0 300\r\n0 400\r\n0 500\r\n0 200"},
    {kCmdDatedCashFlows,       {},
        {{DatedFlowControl::kRateField, "9"}}, "1/1/2008 -10000\r\n4/1/2009 13000", DatedFlowControl::kFlowBox},
    {kCmdLoanExtraPayments,    {},
        {{LoanExtraControl::kPaymentsField, "360"}, {LoanExtraControl::kRateField, "6"}, {LoanExtraControl::kPrincipalField, "200000"}, {LoanExtraControl::kExtraField, "100"}}, nullptr},
    {kCmdCompareLoans,         {},
        {{CompareLoansControl::ColumnId(0, CompareLoansControl::kPaymentsItem), "360"}, {CompareLoansControl::ColumnId(0, CompareLoansControl::kRateItem), "6"}, {CompareLoansControl::ColumnId(0, CompareLoansControl::kPrincipalItem), "200000"},
         {CompareLoansControl::ColumnId(1, CompareLoansControl::kPaymentsItem), "180"}, {CompareLoansControl::ColumnId(1, CompareLoansControl::kRateItem), "5.5"}, {CompareLoansControl::ColumnId(1, CompareLoansControl::kPrincipalItem), "200000"}}, nullptr},
    {kCmdDepreciation,         {},
        {{DepreciationControl::kCostField, "30000"}, {DepreciationControl::kSalvageField, "7500"}, {DepreciationControl::kLifeField, "10"}, {DepreciationControl::kYearField, "2"}}, nullptr},
    {kCmdRateConversion,       {},
        {{RateConversionControl::kNominalRateField, "5.25"}}, nullptr},
};
// clang-format on

// The text of the control in the template, or nullptr when it has none.
const char* TemplateText(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id) {
            return control.text;
        }
    }
    return nullptr;
}

// The printed items of the calculator in the order its dialog shows them: by
// where each item's label stands in the template, top to bottom and left to
// right (the compared loans' columns read across, a row of the three loans
// at a time).
std::vector<int> ItemsByPlace(const DialogTemplate& dialog, const PrintDescription& print) {
    std::vector<std::pair<std::pair<int, int>, int>> placed;
    for (int id = print.firstItem; id < print.firstItem + print.itemCount; ++id) {
        const auto label = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                        [id](const ControlTemplate& c) { return c.id == LabelOf(id); });
        const std::pair<int, int> place = label == dialog.controls.end()
                                              ? std::pair<int, int>{0, 0}
                                              : std::pair<int, int>{label->y, label->x};
        placed.push_back({place, id});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> ids;
    for (const auto& entry : placed) {
        ids.push_back(entry.second);
    }
    return ids;
}

// What the item shows on screen: a list named by the row the item it has
// selected, as the list box itself gives its text; any other item its text.
std::string ShownItem(HWND dialog, const CalculatorEntry& row, int id) {
    const bool listed = std::any_of(row.lists.begin(), row.lists.end(),
                                    [id](const ListItems& list) { return list.id == id; });
    if (!listed) {
        char text[80] = "";
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    const auto selected = static_cast<WPARAM>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0));
    char text[80] = "";
    SendDlgItemMessage(dialog, id, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(text));
    return text;
}

// Every calculator whose registry row prints, opened by its command as the
// main window opens it and calculated from valid entries, prints each of its
// items as the label of its template and the text its dialog shows, in the
// order the dialog shows them and each on its own row.
TEST_F(PrintTest, EveryPrintingCalculatorPrintsItsTemplatesLabelsWithItsDialogsTexts) {
    const DosDate today = {1995, 1, 1};
    SetDosDateForTesting(&today);
    int printing = 0;
    for (const CalculatorEntry& row : kCalculators) {
        if (!Prints(row.print)) {
            continue;
        }
        ++printing;
        SCOPED_TRACE(row.key);
        const auto entries = std::find_if(std::begin(kValidEntries), std::end(kValidEntries),
                                          [&row](const ValidEntries& e) { return e.command == row.command; });
        ASSERT_NE(entries, std::end(kValidEntries)) << "no valid entries for this calculator";
        const auto found = std::find_if(
            kModuleResources.dialogs.begin(), kModuleResources.dialogs.end(),
            [&row](const DialogTemplate* d) { return d->name == std::string(row.templateName); });
        ASSERT_NE(found, kModuleResources.dialogs.end());
        const DialogTemplate& dialog = **found;

        PostMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(row.command), 0);
        app.Pump();
        ASSERT_EQ(ActiveCommand, row.command);
        ASSERT_TRUE(ActiveDialog);
        app.SetDialog(ActiveDialog);
        for (const int id : entries->clicks) {
            app.Click(id);
        }
        for (const FieldKeys& field : entries->fields) {
            app.Type(field.id, field.keys);
        }
        if (entries->cashFlows) {
            app.Paste(entries->box, entries->cashFlows);
        }
        app.Click(IDOK);
        ASSERT_EQ(Messages(), Boxes{}) << "the entries are valid";
        const std::size_t jobs = app.Observed().printJobs.size();
        PrintFromMenu();
        ASSERT_EQ(app.Observed().printJobs.size(), jobs + 1);

        const std::vector<Placed> printed = Printed();
        std::size_t next = 0;
        for (const int id : ItemsByPlace(dialog, row.print)) {
            const char* label = TemplateText(dialog, LabelOf(id));
            ASSERT_NE(label, nullptr) << "item " << id << " has no label in the template";
            EXPECT_EQ(app.Text(LabelOf(id)), label) << "item " << id << "'s label as opened";
            if (!app.Enabled(LabelOf(id))) {
                continue; // a greyed item is left out
            }
            const auto at = std::find_if(printed.begin() + static_cast<std::ptrdiff_t>(next), printed.end(),
                                         [label](const Placed& p) { return p.text == label; });
            ASSERT_NE(at, printed.end()) << "the label \"" << label << "\" of item " << id;
            next = static_cast<std::size_t>(at - printed.begin()) + 1;
            if (row.print.lines == PrintedLines::CashFlowTable && id == CashFlowControl::kCashFlowBox) {
                continue; // the table of flows stands in for its value
            }
            ASSERT_LT(next, printed.size()) << "item " << id << " has no value";
            EXPECT_EQ(printed[next], AtRight(at->y, ShownItem(ActiveDialog, row, id), at->page))
                << "item " << id;
            ++next;
        }
        SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
        app.Pump();
    }
    SetDosDateForTesting(nullptr);
    EXPECT_EQ(printing, static_cast<int>(std::size(kValidEntries)));
}

} // namespace
