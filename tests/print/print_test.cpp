// Printing against the tests' recording printer of 60-pixel lines and
// 30-pixel characters (a page of 60 lines and 80 characters): where every text
// of a printout lands, the copies, the cancel, a failing printer, and one
// print to a real PDF file read back as text.
//
// With those metrics: L = 300, R = 1800, T = 600, and the first field line at
// T + 3 lines = 780.

#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/print_dialog.h"
#include "platform/testing/testing.h"
#include "print/print.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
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
constexpr DWORD kList = WS_VSCROLL | WS_BORDER | LBS_NOTIFY | WS_GROUP | WS_TABSTOP;
constexpr DWORD kLines = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// Dialogs of the tests' own with the controls, by id, that the certificate
// of deposit, discounted cash flow and schedule printouts read.
constexpr ControlTemplate kCdControls[] = {
    {46,  C::Button, BS_AUTORADIOBUTTON | WS_GROUP, "Compound Interest", 0, 0, 60, 10},
    {47,  C::Button, BS_AUTORADIOBUTTON,            "Simple Interest",   0, 10, 60, 10},
    {290, C::Static, SS_LEFT,                       "Compounding Period is:", 0, 20, 60, 8},
    {90,  C::ListBox, kList,                        "",                  60, 20, 40, 12},
    {106, C::ListBox, kList,                        "",                  60, 32, 40, 12},
    {91,  C::Edit,   WS_BORDER,                     "",                  0, 32, 40, 12},
    {292, C::Static, SS_LEFT,                       "CD Issue Date:",    0, 40, 60, 8},
    {92,  C::Edit,   WS_BORDER,                     "",                  60, 40, 40, 12},
    {293, C::Static, SS_LEFT,                       "Annual Rate (%):",  0, 52, 60, 8},
    {93,  C::Edit,   WS_BORDER,                     "",                  60, 52, 40, 12},
    {298, C::Static, SS_LEFT,                       "Maturity Date:",    0, 64, 60, 8},
    {98,  C::Static, SS_LEFT,                       "",                  60, 64, 40, 8},
};
constexpr ControlTemplate kCashFlowControls[] = {
    {310, C::Static, SS_LEFT, "Cash Flows per Year:",         0, 0,  60, 8},
    {110, C::Edit,   WS_BORDER, "",                           60, 0, 40, 12},
    {311, C::Static, SS_LEFT, "Cash Flows (CF) in $:",        0, 12, 60, 8},
    {111, C::Edit,   kLines, "",                              60, 12, 60, 12},
    {312, C::Static, SS_LEFT, "Cash Flows:",                  0, 24, 60, 8},
    {112, C::Static, SS_LEFT, "0",                            60, 24, 40, 8},
    {314, C::Static, SS_LEFT, "Net Present Value (NPV) ($):", 0, 36, 60, 8},
    {114, C::Static, SS_LEFT, "115.57",                       60, 36, 40, 8},
};
constexpr ControlTemplate kBondControls[] = {
    {270, C::Static,  SS_LEFT,   "Interest is Paid:", 0,  0,  60, 8},
    {70,  C::ListBox, kList,     "",                  60, 0,  40, 12},
    {271, C::Static,  SS_LEFT,   "Par Value ($):",    0,  12, 60, 8},
    {71,  C::Edit,    WS_BORDER, "",                  60, 12, 40, 12},
};
constexpr ControlTemplate kScheduleControls[] = {
    {9, C::Edit, kLines | WS_HSCROLL | ES_AUTOHSCROLL, "", 0, 0, 160, 110},
};
// clang-format on
constexpr DialogTemplate kCdDialog = {"TestCofD", "Certificate of Deposit (CD)", kStyle, {}, 0, 0, 120, 80,
                                      kCdControls};
constexpr DialogTemplate kCashFlowDialog = {"TestCF", "Discounted Cash Flow", kStyle, {}, 0, 0, 120,
                                            60,       kCashFlowControls};
constexpr DialogTemplate kBondDialog = {"TestBond", "Treasury Bond", kStyle, {}, 0, 0, 120,
                                        40,         kBondControls};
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

void AddItems(HWND dialog, int id, std::initializer_list<const char*> items) {
    for (const char* item : items) {
        SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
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
        dialogs.insert(dialogs.end(), {&kCdDialog, &kCashFlowDialog, &kBondDialog, &kScheduleDialog});
        module = ModuleResources{dialogs, kModuleResources.menus, kModuleResources.icons,
                                 kModuleResources.bitmaps};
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
    Fill({{11, "40"}, {12, "8"}, {13, "1000"}});
    app.Click(IDOK);
    ASSERT_EQ(app.Text(14), "2208.04");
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
    ASSERT_FALSE(app.Enabled(235));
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

TEST_F(PrintTest, ASimpleInterestCdPrintsItsTypeAndTermButNoCompoundingPeriod) {
    OpenTestDialog("TestCofD", 507);
    CheckRadioButton(testDialog, 46, 47, 47);
    SetDlgItemText(testDialog, 91, "180");
    SetDlgItemText(testDialog, 92, "1/15/2025");
    SetDlgItemText(testDialog, 93, "5.000");
    SetDlgItemText(testDialog, 98, "7/14/2025");
    PrintFromMenu();
    const std::vector<Placed> expected = {
        {1, (kLeft + kRight - 27 * kChar) / 2, kTop, "CERTIFICATE OF DEPOSIT (CD)"},
        {1, kLeft, kFirstLine, "CD Type:"},
        AtRight(kFirstLine, "Simple Interest"),
        // Nothing selected in the term list: months.
        {1, kLeft, kFirstLine + kLine, "CD Term in Months:"},
        AtRight(kFirstLine + kLine, "180"),
        {1, kLeft, kFirstLine + 2 * kLine, "CD Issue Date:"},
        AtRight(kFirstLine + 2 * kLine, "1/15/2025"),
        {1, kLeft, kFirstLine + 3 * kLine, "Annual Rate (%):"},
        AtRight(kFirstLine + 3 * kLine, "5.000"),
        // Ids 94-97 have no label and no control in this dialog: empty texts.
        AtRight(kFirstLine + 4 * kLine, ""),
        AtRight(kFirstLine + 5 * kLine, ""),
        AtRight(kFirstLine + 6 * kLine, ""),
        AtRight(kFirstLine + 7 * kLine, ""),
        {1, kLeft, kFirstLine + 8 * kLine, "Maturity Date:"},
        AtRight(kFirstLine + 8 * kLine, "7/14/2025"),
    };
    EXPECT_EQ(Printed(), expected);
    ExpectFinished(1);

    // Compound interest adds the compounding period's line; with no list
    // selected it names "Semiannually".
    CheckRadioButton(testDialog, 46, 47, 46);
    PrintFromMenu();
    std::vector<Placed> compound = Printed();
    ASSERT_GE(compound.size(), 6u);
    EXPECT_EQ(compound[2], AtRight(kFirstLine, "Compound Interest"));
    EXPECT_EQ(compound[3], (Placed{1, kLeft, kFirstLine + kLine, "Compounding Period is:"}));
    EXPECT_EQ(compound[4], AtRight(kFirstLine + kLine, "Semiannually"));
    EXPECT_EQ(compound[5], (Placed{1, kLeft, kFirstLine + 2 * kLine, "CD Term in Months:"}));
    EXPECT_EQ(compound[7], (Placed{1, kLeft, kFirstLine + 3 * kLine, "CD Issue Date:"}));

    // The lists' selections name the period and the unit.
    AddItems(testDialog, 90, {"Monthly", "Quarterly", "Semiannually", "Annually"});
    AddItems(testDialog, 106, {"Days", "Months", "Years"});
    SendDlgItemMessage(testDialog, 90, LB_SETCURSEL, 1, 0);
    SendDlgItemMessage(testDialog, 106, LB_SETCURSEL, 2, 0);
    PrintFromMenu();
    compound = Printed();
    ASSERT_GE(compound.size(), 6u);
    EXPECT_EQ(compound[4], AtRight(kFirstLine + kLine, "Quarterly"));
    EXPECT_EQ(compound[5].text, "CD Term in Years:");
}

TEST_F(PrintTest, ABondPrintsHowOftenInterestIsPaidBeforeItsFields) {
    OpenTestDialog("TestBond", 506);
    AddItems(testDialog, 70, {"Monthly", "Quarterly", "Semiannually", "Annually"});
    SendDlgItemMessage(testDialog, 70, LB_SETCURSEL, 3, 0);
    SetDlgItemText(testDialog, 71, "1000.00");
    PrintFromMenu();
    const std::vector<Placed> printed = Printed();
    ASSERT_GE(printed.size(), 5u);
    EXPECT_EQ(printed[0].text, "TREASURY BOND");
    EXPECT_EQ(printed[1], (Placed{1, kLeft, kFirstLine, "Interest is Paid:"}));
    EXPECT_EQ(printed[2], AtRight(kFirstLine, "Annually"));
    EXPECT_EQ(printed[3], (Placed{1, kLeft, kFirstLine + kLine, "Par Value ($):"}));
    EXPECT_EQ(printed[4], AtRight(kFirstLine + kLine, "1000.00"));
    EXPECT_EQ(printed.size(), 1u + 2u + 2u + 8u) << "items 72 to 79 print their (empty) texts";
    ExpectFinished(1);
}

TEST_F(PrintTest, FortyCashFlowsOnASixtyLinePageGoThirtyOneThenNine) {
    OpenTestDialog("TestCF", 508);
    std::vector<std::string> flows;
    for (int flow = 0; flow < 40; ++flow) {
        flows.push_back(flow == 0 ? "1000" : "0 " + std::to_string(100 + flow));
    }
    SetLines(testDialog, 111, flows);
    SetDlgItemText(testDialog, 112, "40");
    SetDlgItemText(testDialog, 110, "1");
    PrintFromMenu();
    const std::vector<Placed> printed = Printed();
    std::map<int, int> periodsOnPage;
    std::vector<Placed> rows;
    const int base = kLeft + 8 * kChar;
    for (const Placed& text : printed) {
        if (text.x + static_cast<int>(text.text.size()) * kChar == base) {
            ++periodsOnPage[text.page];
            rows.push_back(text);
        }
    }
    EXPECT_EQ(periodsOnPage[1], 31);
    EXPECT_EQ(periodsOnPage[2], 9);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows[0], (Placed{1, base - kChar, kFirstLine + 5 * kLine, "0"}));
    EXPECT_EQ(rows[30].y, kFirstLine + 35 * kLine);
    EXPECT_EQ(rows[31], (Placed{2, base - 2 * kChar, kTop, "31"}))
        << "the next page starts at the top margin";
    EXPECT_EQ(rows[39].y, kTop + 8 * kLine);
    const auto has = [&](const Placed& wanted) {
        return std::find(printed.begin(), printed.end(), wanted) != printed.end();
    };
    EXPECT_TRUE(has({1, kLeft + 4 * kChar, kFirstLine + 3 * kLine, "Period       CF Out           CF In"}));
    EXPECT_TRUE(has({1, kLeft, kFirstLine + kLine, "Cash Flows (CF) in $:"}));
    // A line of one value prints only CF Out; a line of two prints both.
    EXPECT_TRUE(has({1, base + 15 * kChar - 4 * kChar, kFirstLine + 5 * kLine, "1000"}));
    EXPECT_TRUE(has({1, base + 31 * kChar - 3 * kChar, kFirstLine + 6 * kLine, "101"}));
    // The items behind the table follow after one empty line on its last page.
    const int afterTable = kTop + 9 * kLine - kLine;
    EXPECT_TRUE(has({2, kLeft, afterTable + 2 * kLine, "Cash Flows:"}));
    EXPECT_TRUE(has(AtRight(afterTable + 2 * kLine, "40", 2)));
    EXPECT_TRUE(has({2, kLeft + 4 * kChar, afterTable + 4 * kLine, "Net Present Value (NPV) ($):"}))
        << "items 4 to 6 are indented";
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
    OpenTestDialog("TestSCH", 520);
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
    OpenTestDialog("TestSCH", 520);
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
    // The calculation data prints one copy whatever the dialog says.
    answer.copies = 3;
    DestroyWindow(testDialog);
    OpenTestDialog("TestCF", 508);
    PrintFromMenu();
    EXPECT_EQ(Job().pagesEnded, 1);
}

// A printer narrower than 70 characters starts the block left of its edge,
// so the lines' beginnings are cut off, and cuts them at its width.
TEST_F(PrintTest, ANarrowPrinterStartsTheScheduleLeftOfItsEdge) {
    OpenTestDialog("TestSCH", 520);
    answer.metrics.horizontalResolution = 60 * kChar;
    SetLines(testDialog, 9, {std::string(70, 'z')});
    PrintFromMenu();
    ASSERT_EQ(Job().texts.size(), 1u);
    EXPECT_EQ(Job().texts[0].x, -5 * kChar);
    EXPECT_EQ(Job().texts[0].text, std::string(60, 'z'));
    ExpectFinished(1);
}

TEST_F(PrintTest, AScheduleEditedIntoLongLinesIsCutAndAnEmptyOnePrintsNothing) {
    OpenTestDialog("TestSCH", 520);
    SetLines(testDialog, 9, {std::string(500, 'x'), "", std::string(81, 'y')});
    PrintFromMenu();
    ASSERT_EQ(Job().texts.size(), 3u);
    EXPECT_EQ(Job().texts[0].text, std::string(80, 'x')) << "cut at the 80 characters of the line";
    EXPECT_EQ(Job().texts[1].text, "");
    EXPECT_EQ(Job().texts[2].text, std::string(80, 'y'));
    ExpectFinished(1);

    SetDlgItemText(testDialog, 9, "");
    PrintFromMenu();
    EXPECT_EQ(app.Observed().printDialogs.size(), 2u) << "the print dialog comes first";
    EXPECT_FALSE(Job().started) << "nothing is printed";
    EXPECT_TRUE(Job().deleted);
    EXPECT_TRUE(app.TakeMessages().empty());
    ExpectIdle();
}

TEST_F(PrintTest, CancellingEnablesTheMainWindowAtOnceAndSendsNoEndOfDocument) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    bool checked = false;
    app.Observed().onPrinterWork = [&](const PrintJobRecord& job) {
        if (job.texts.size() != 3 || checked) {
            return;
        }
        checked = true;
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
    EXPECT_TRUE(checked);
    const PrintJobRecord& job = Job();
    EXPECT_TRUE(job.abandoned);
    EXPECT_FALSE(job.ended);
    EXPECT_EQ(job.pagesEnded, 0);
    EXPECT_EQ(job.texts.size(), 3u) << "nothing more reached the printer";
    EXPECT_TRUE(app.TakeMessages().empty()) << "a cancel is no failure";
    ExpectIdle();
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
        QTest::keyClick(WidgetForTesting(GetDlgItem(calculator, 11)), '7');
        QTest::keyClick(WidgetForTesting(GetDlgItem(PrintingBox, IDCANCEL)), Qt::Key_Escape);
    };
    PrintFromMenu();
    ASSERT_TRUE(pressed);
    EXPECT_FALSE(PrintingBox);
    EXPECT_EQ(UserAbort, 1);
    EXPECT_TRUE(Job().abandoned);
    EXPECT_FALSE(Job().ended);
    app.SetDialog(calculator);
    EXPECT_EQ(app.Text(11), "7") << "typed while the printer worked";
    EXPECT_TRUE(app.TakeMessages().empty());
    ExpectIdle();
}

TEST_F(PrintTest, APrinterThatFailsToStartOrToEndAPageIsReported) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    OpenTestDialog("TestSCH", 520);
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
        ActiveCommand = c.schedule ? 520 : 502;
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
    Fill({{11, "40"}, {12, "8"}, {13, "1000"}});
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

} // namespace
