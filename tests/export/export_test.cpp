// Export and Copy Results as a user meets them: the File menu's items, the
// save dialog's answer, the file written (CSV read back by Python's csv
// module, the printout's lines as text), a write that fails, and the
// clipboard's text; and the CSV and tab-separated texts themselves.

#include "calc/annuity/loan.h"
#include "calc/annuity/loan_extra.h"
#include "calc/annuity/schedule.h"
#include "export/export.h"
#include "export/results.h"
#include "platform/core/commdlg.h"
#include "platform/core/observe.h"
#include "platform/core/user.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel.h"
#include "platform/testing/testing.h"
#include "resources/annuity_ids.h"
#include "resources/bond_ids.h"
#include "resources/cash_flow_ids.h"
#include "resources/certificate_ids.h"
#include "resources/compound_ids.h"
#include "resources/loan_extra_ids.h"
#include "resources/loan_ids.h"
#include "resources/menu.h"
#include "resources/schedule_ids.h"
#include "state/app_state.h"
#include "tests/support/calculator_test.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The labels are matched as the menu holds them, with the ampersand that marks the access key.
const std::vector<std::string> kExport = {"&File", "&Export..."};
const std::vector<std::string> kCopy = {"&File", "Copy &Results"};

// A row "label value" as the CSV has it.
std::string Csv(std::initializer_list<const char*> rows) {
    // The rows are given as finished CSV and nothing is quoted here, so a test can spell out the
    // very bytes it expects. The last row gets its CR LF too.
    std::string text;
    for (const char* row : rows) {
        text += row;
        text += "\r\n";
    }
    return text;
}

// One table goes through both writers. CSV quotes a cell that holds a comma, a quote, a CR or an
// LF, and doubles its quotes. The tab-separated text has no quoting, so a tab, CR or LF in a cell
// becomes a space: "a\r\nb" turns into "a", two spaces and "b".
TEST(ResultText, CellsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* name;
        ResultTable table;
        const char* csv;
        const char* tabs;
    };
    // clang-format off
    const Case cases[] = {
        {"plain",          {{"Item", "Value"}, {"Rate (%)", "8.000"}}, "Item,Value\r\nRate (%),8.000\r\n",    "Item\tValue\r\nRate (%)\t8.000\r\n"},
        {"comma",          {{"a,b", "1"}},                             "\"a,b\",1\r\n",                      "a,b\t1\r\n"},
        {"quote doubled",  {{"say \"x\"", ""}},                        "\"say \"\"x\"\"\",\r\n",             "say \"x\"\t\r\n"},
        {"line ends",      {{"a\r\nb", "c\td"}},                       "\"a\r\nb\",c\td\r\n",                "a  b\tc d\r\n"},
        {"empty row",      {{"x"}, {}, {"y", "z"}},                    "x\r\n\r\ny,z\r\n",                   "x\r\n\r\ny\tz\r\n"},
        {"spaces kept",    {{" 1 ", "2"}},                             " 1 ,2\r\n",                          " 1 \t2\r\n"},
        // A text a spreadsheet would take for a formula starts with a quote.
        {"formula",        {{"=HYPERLINK(\"x\")", "1"}},             "\"'=HYPERLINK(\"\"x\"\")\",1\r\n",      "'=HYPERLINK(\"x\")\t1\r\n"},
        {"plus",           {{"+cmd", "@SUM(A1)"}},                     "'+cmd,'@SUM(A1)\r\n",               "'+cmd\t'@SUM(A1)\r\n"},
        {"minus text",     {{"-2+3", "-"}},                            "'-2+3,'-\r\n",                       "'-2+3\t'-\r\n"},
        {"tab and CR",     {{"\t=1", "\r=1"}},                         "'\t=1,\"'\r=1\"\r\n",                "' =1\t' =1\r\n"},
        {"numbers kept",   {{"-5.00", "+8"}, {"-.5", "12."}},          "-5.00,+8\r\n-.5,12.\r\n",            "-5.00\t+8\r\n-.5\t12.\r\n"},
        {"inside kept",    {{"a=b", " =1"}},                           "a=b, =1\r\n",                        "a=b\t =1\r\n"},
        {"two points",     {{"-1.2.3", "+1..2"}, {"1.2.3", "-"}},     "'-1.2.3,'+1..2\r\n1.2.3,'-\r\n",     "'-1.2.3\t'+1..2\r\n1.2.3\t'-\r\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The apostrophe goes before a cell that starts with =, +, -, @, a tab or a CR, unless the
        // whole cell is a number: a sign, digits and at most one point. So -5.00 and -.5 stay as
        // they are, while -1.2.3 and a lone - get one. A cell with a space before its = is left
        // alone. The apostrophe is put on before the cell is quoted.
        EXPECT_EQ(CsvText(c.table), c.csv) << c.name;
        EXPECT_EQ(TabText(c.table), c.tabs) << c.name;
    }
}

// The filter counts from 1: CSV, text, PDF. It is asked when the name has no extension or an
// unknown one, and a filter outside that range means CSV. A point in a folder's name must not be
// taken for an extension, so the search has to stay behind the last backslash.
TEST(ResultText, TheNamesExtensionChoosesTheTypeBeforeTheFilter) {
    struct Case {
        const char* path;
        DWORD filter;
        ExportType type;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\A\\LOAN.CSV",     2, ExportType::Csv},  // the extension in capitals
        {"C:\\A\\loan.txt",     1, ExportType::Text},
        {"C:\\A\\loan.pdf",     1, ExportType::Pdf},
        {"C:\\A\\loan.data",    3, ExportType::Pdf},  // an unknown extension: the filter
        {"C:\\A\\loan",         2, ExportType::Text},
        {"C:\\A\\.pdf\\x",      1, ExportType::Csv},  // a folder's name is no extension
        {"C:\\A\\x",            9, ExportType::Csv},  // a filter that is none
        {"",                    3, ExportType::Pdf},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(ExportTypeOf(c.path, c.filter), c.type) << c.path << " " << c.filter;
    }
}

// Here filter 1 is PNG and filter 2 is SVG. An extension that names no picture type, such as .csv,
// counts as unknown and leaves the choice to the filter.
TEST(ResultText, AChartsPictureTypeFollowsTheNameThenTheFilter) {
    struct Case {
        const char* path;
        DWORD filter;
        PictureFormat format;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\A\\CHART.SVG",   1, PictureFormat::Svg},  // the extension in capitals, over the filter
        {"C:\\A\\chart.png",   2, PictureFormat::Png},
        {"C:\\A\\chart",       2, PictureFormat::Svg},  // no extension: the filter
        {"C:\\A\\chart.csv",   1, PictureFormat::Png},
        {"C:\\A\\x",           9, PictureFormat::Png},  // a filter that is none
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(ChartPictureFormatOf(c.path, c.filter), c.format) << c.path << " " << c.filter;
    }
}

// The 14-payment loan of 1000 at 12 % with a balloon of 200.
ScheduleData SampleLoan(int month, int day, int fullYear) {
    ScheduleData loan;
    // snprintf cuts the name to the array and ends it with a NUL, however long the text is.
    std::snprintf(loan.preparedFor, sizeof loan.preparedFor, "%s", "Sample Borrower");
    loan.month = static_cast<std::int16_t>(month);
    loan.day = static_cast<std::int16_t>(day);
    // The loan holds its year twice, as two digits and whole: 1994 gives 94 and 1994. The short
    // one alone could not tell 2199 from 1999.
    loan.year = static_cast<std::int16_t>(fullYear % 100);
    loan.fullYear = static_cast<std::int16_t>(fullYear);
    loan.frequency = 0;
    loan.payments = 14;
    loan.annualRate = 12.0;
    loan.principal = 1000.0;
    loan.balloon = 200.0;
    loan.perYear = 12;
    // Comes last because the payment is worked out from the fields set above. At 12 / 12 = 1 % a
    // month the first payment of 63.52 holds 10.00 of interest and 53.52 of principal, which
    // leaves 946.48.
    loan.payment = ComputedLoanPayment(loan);
    return loan;
}

// Each payment's row holds the figures of its line in the schedule's text.
TEST(ScheduleResults, EveryRowHasTheFiguresOfItsLineInTheText) {
    const ScheduleData loan = SampleLoan(11, 30, 1994);
    const std::optional<std::string> text = ScheduleText(loan, "1/1/1995");
    ASSERT_TRUE(text);
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        int number = 0;
        char date[16];
        // A payment's line starts with its number and a date. Asking for a slash in the second
        // word keeps out other lines that happen to start with a number.
        if (std::sscanf(line.c_str(), "%d %15s", &number, date) == 2 && std::strchr(date, '/')) {
            lines.push_back(line);
        }
    }
    const ResultTable rows = ScheduleResults(loan);
    // The table has one row more than there are payments, its heading, which is why the loop reads
    // rows[i + 1].
    ASSERT_EQ(rows.size(), lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ResultRow& row = rows[i + 1];
        std::istringstream line(lines[i]);
        std::string number, date, payment, principal, interest, remaining;
        line >> number >> date >> payment >> principal >> interest >> remaining;
        // The date is filled in from the row itself, so it is not compared here: the text writes
        // it with slashes and the table in ISO form. The other five cells must match as text.
        EXPECT_EQ((ResultRow{number, row[1], payment, principal, interest, remaining}), row) << lines[i];
    }
    EXPECT_EQ(rows[1][1], "1994-11-30");
    // The heading is row 0, so row 14 is the last payment: 63.52 with the balloon of 200 on top.
    EXPECT_EQ(rows[14][2], "263.52") << "the balloon is paid with the last payment";
}

// With extras, each row holds its line's figures, the extra among them, and
// the rows end with the payment that paid the loan off.
TEST(ScheduleResults, TheExtrasScheduleHasItsExtraColumn) {
    ExtraLoanData loan{SampleLoan(11, 30, 1994), {}};
    loan.extras.perPeriod = 20.0;
    loan.extras.firstPayment = 3;
    // The list is indexed by payment number, so its entry 5 is an extra of 100 with payment 5 and
    // its entry 0 belongs to no payment.
    loan.extras.oneTime = {0, 0, 0, 0, 0, 100};
    const std::optional<std::string> text = ExtraScheduleText(loan, "1/1/1995");
    ASSERT_TRUE(text);
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        int number = 0;
        char date[16];
        if (std::sscanf(line.c_str(), "%d %15s", &number, date) == 2 && std::strchr(date, '/')) {
            lines.push_back(line);
        }
    }
    const ResultTable rows = ExtraScheduleResults(loan);
    ASSERT_EQ(rows.front(), (ResultRow{"Payment Number", "Due Date", "Payment", "Extra Payment",
                                       "Principal Portion", "Interest Portion", "Remaining Principal"}));
    ASSERT_EQ(rows.size(), lines.size() + 1);
    // The extras pay off this loan of 14 payments with the 13th, and the table must end there
    // instead of going on with rows of zeros.
    ASSERT_EQ(lines.size(), 13u) << "paid off a payment early";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream line(lines[i]);
        std::string number, date, payment, extra, principal, interest, remaining;
        // The extra stands between the payment and its principal portion, so this line has one
        // word more than a line of the plain schedule.
        line >> number >> date >> payment >> extra >> principal >> interest >> remaining;
        EXPECT_EQ((ResultRow{number, rows[i + 1][1], payment, extra, principal, interest, remaining}),
                  rows[i + 1])
            << lines[i];
    }
    // Payment 5 comes after the start at payment 3, so it gets the 20 of every period and the
    // single 100.
    EXPECT_EQ(rows[5][3], "120.00") << "the one-time extra with the extra per period";
    EXPECT_EQ(rows.back()[6], "0.00");
}

// The text's due dates have two-digit years and keep the first date's day in
// every month; a spreadsheet needs real dates.
TEST(ScheduleResults, DueDatesAreWholeIsoDatesOfRealDays) {
    struct Case {
        int month, day, year;
        std::vector<std::string> dates; // the first few
    };
    // The day is fitted to each month from the first date, not from the month before: January 31
    // gives February 28, then March 31 again. The first case crosses into 2000, whose February has
    // 29 days, and the last leaves 2199 for 2200.
    const Case cases[] = {
        {11, 30, 1999, {"1999-11-30", "1999-12-30", "2000-01-30", "2000-02-29", "2000-03-30"}},
        {1, 31, 1995, {"1995-01-31", "1995-02-28", "1995-03-31", "1995-04-30"}},
        {12, 31, 2199, {"2199-12-31", "2200-01-31"}},
    };
    for (const Case& c : cases) {
        const ResultTable rows = ScheduleResults(SampleLoan(c.month, c.day, c.year));
        for (std::size_t i = 0; i < c.dates.size(); ++i) {
            EXPECT_EQ(rows[i + 1][1], c.dates[i]) << c.month << "/" << c.day << "/" << c.year << " row " << i;
        }
    }
}

class ExportTest : public CalculatorTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string NativePath(const char* name) const {
        return folder.filePath(QString::fromUtf8(name)).toStdString();
    }
    // Export, answering the save dialog with the file in the test's folder.
    void ExportTo(const char* name, DWORD filterIndex = 1) {
        // The answer is queued before the menu item is chosen, since the save dialog is answered
        // while Choose runs. The filter defaults to 1, CSV, so a name ending in .txt or .pdf
        // relies on its extension winning.
        app.AnswerFileDialog(FileDialogAnswer{false, NativePathToDos(NativePath(name)), filterIndex});
        // A failed ASSERT leaves this helper, not the test that called it; the test goes on and
        // fails again where it reads the file.
        ASSERT_TRUE(app.Choose(kExport));
    }
    std::string Read(const char* name) const {
        QFile file(QString::fromStdString(NativePath(name)));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return one. A file that is missing fails here and then reads as empty.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll().toStdString();
    }
    // The check script's verdict on the file, or its complaint.
    std::string Check(const std::vector<std::string>& arguments) {
        QProcess python;
        // The script's own path comes first, then the arguments it is to see.
        QStringList list = {QStringLiteral(COINWISE_CHECK_CSV)};
        for (const std::string& argument : arguments) {
            list << QString::fromStdString(argument);
        }
        python.start(QStringLiteral(COINWISE_PYTHON), list);
        EXPECT_TRUE(python.waitForFinished(30000));
        // On failure the script's standard error is returned in place of "ok", so the caller's
        // comparison prints the reason.
        return python.exitCode() == 0 ? "ok" : python.readAllStandardError().toStdString();
    }
    // Leaves a calculated dialog behind for the export tests. The periods per year are not filled
    // in: the dialog starts with 4, so 8 % a year is 2 % a period and 1000 * 1.02^40 = 2208.04.
    void CalculateCompound() {
        OpenCalculator({"&Calculations", "&Compound Interest"});
        Fill({{CompoundControl::kPeriodsField, "40"},
              {CompoundControl::kRateField, "8"},
              {CompoundControl::kPresentValueField, "1000"}});
        app.Click(IDOK);
        ASSERT_EQ(app.Text(CompoundControl::kFutureValueField), "2208.04");
    }
    // The sample loan's schedule, prepared for the name given in Latin-1 as
    // the dialog holds it.
    void OpenSampleSchedule(const char* preparedFor = "Sample Borrower") {
        OpenCalculator({"&Calculations", "&Loan Amortization"});
        // Set as text and not typed, so that the bytes reach the field as given, a Latin-1 letter
        // beyond ASCII among them.
        SetDlgItemText(app.Dialog(), LoanControl::kPreparedForField, preparedFor);
        Fill({{LoanControl::kDueDateField, "11/30/1994"},
              {LoanControl::kPaymentsField, "14"},
              {LoanControl::kRateField, "12"},
              {LoanControl::kPrincipalField, "1000"},
              {LoanControl::kBalloonField, "200"}});
        app.Click(IDOK);
        ASSERT_EQ(app.Text(LoanControl::kPaymentText), "63.52");
        app.Click(LoanControl::kScheduleButton);
        ASSERT_EQ(ActiveCommand, kCmdSchedule);
        // The schedule opens as a dialog of its own. The helper has to be pointed at it, or later
        // clicks and reads would still go to the loan dialog.
        app.SetDialog(ActiveDialog);
    }

    // A fresh folder for each test, removed with it; the tests that list its files depend on
    // nothing else being written there.
    QTemporaryDir folder;
};

// The dialog's texts after Calculate, not the keys typed: 40 has become 40.000 and 8 has become
// 8.000.
const std::string kCompoundCsv = Csv({
    "Item,Value",
    "Compounding Periods per Year,4",
    "Number of Periods,40.000",
    "Annual Rate (%),8.000",
    "Present Value ($),1000.00",
    "Future Value ($),2208.04",
});

TEST_F(ExportTest, ExportIsOfferedWhileACalculatorOrTheScheduleIsOpen) {
    // With no calculator open there is nothing to export, so both items are greyed; closing the
    // loan dialog below must grey Export again.
    EXPECT_FALSE(app.MenuEnabled(kExport));
    EXPECT_FALSE(app.MenuEnabled(kCopy));
    OpenCalculator({"&Calculations", "&Loan Amortization"});
    EXPECT_TRUE(app.MenuEnabled(kExport)) << "the loan dialog too, though it does not print";
    EXPECT_TRUE(app.MenuEnabled(kCopy));
    app.Click(IDCANCEL);
    EXPECT_FALSE(app.MenuEnabled(kExport));
    OpenSampleSchedule();
    EXPECT_TRUE(app.MenuEnabled(kExport));
    EXPECT_TRUE(app.MenuEnabled(kCopy));
}

TEST_F(ExportTest, TheSaveDialogOffersTheThreeTypesOwnedByTheCalculator) {
    CalculateCompound();
    // An answer left at its defaults is a cancel. The dialog is still recorded, so the test can
    // look at what was asked.
    app.AnswerFileDialog(FileDialogAnswer{}); // cancelled
    ASSERT_TRUE(app.Choose(kExport));
    const std::vector<FileDialogRecord> asked = app.TakeFileDialogs();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, app.Dialog());
    EXPECT_EQ(asked[0].kind, FileDialogRecord::Kind::Save);
    // The order matters: the position in this list, counted from 1, is the filter index that picks
    // the type when the name has no known extension.
    const std::vector<std::pair<std::string, std::string>> filters = {
        {"CSV spreadsheet (*.csv)", "*.csv"}, {"Text (*.txt)", "*.txt"}, {"PDF document (*.pdf)", "*.pdf"}};
    EXPECT_EQ(asked[0].filters, filters);
    EXPECT_EQ(asked[0].filterIndex, 1u);
    EXPECT_EQ(asked[0].defaultExtension, "csv");
    // The question before a file is replaced is left to the save dialog, so this flag has to be
    // passed on.
    EXPECT_TRUE(asked[0].flags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "a cancel writes nothing";
}

TEST_F(ExportTest, ACalculatorsCsvHoldsEachLabelWithItsFieldsText) {
    CalculateCompound();
    ExportTo("compound.csv");
    EXPECT_EQ(Read("compound.csv"), kCompoundCsv);
    EXPECT_EQ(Check({"calculator", NativePath("compound.csv")}), "ok");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ExportTest, ACalculatorNeverCalculatedExportsWhatItsDialogShows) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    Fill({{CompoundControl::kPeriodsField, "12"}});
    ExportTo("typed.csv");
    const std::string csv = Read("typed.csv");
    // The row is searched for with the line ends on both sides, so that it must be the whole row.
    // 12 stays as typed, without the three decimals a calculation would give it, and the empty
    // result keeps its label and its comma.
    EXPECT_NE(csv.find("\r\nNumber of Periods,12\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nFuture Value ($),\r\n"), std::string::npos) << csv;
}

// Each calculator's own lines and items, as its printout lists them.
TEST_F(ExportTest, EachCalculatorsOwnLinesComeFirstAndItsItemsAfter) {
    struct Case {
        std::vector<std::string> menu;
        std::vector<int> clicks;
        std::vector<FieldKeys> fields;
        const char* cashFlows;
        std::vector<const char*> expected; // the rows after the heading, in order (not all)
        const char* absent;                // a label that must not be a row, or nullptr
    };
    // clang-format off
    const Case cases[] = {
        {{"&Calculations", "&Bond", "&Corporate Bond"}, {}, {{BondControl::kCouponRateField, "8"}}, nullptr,
         {"Interest is Paid,Semiannually", "Par Value ($),1000", "Coupon Rate (%),8"}, nullptr},
        {{"&Calculations", "Certificate of &Deposit"}, {}, {{CertificateControl::kTermField, "12"}}, nullptr,
         {"CD Type,Compound Interest", "Compounding Period is,Quarterly", "CD Term in Months,12"}, nullptr},
        {{"&Calculations", "Certificate of &Deposit"}, {CertificateControl::kSimpleButton}, {}, nullptr,
         {"CD Type,Simple Interest", "CD Term in Months,"}, "Compounding Period is"},
        {{"&Calculations", "&Annuity", "&Annuity Due (Save)"}, {}, {{AnnuityControl::kPaymentsField, "360"}}, nullptr,
         {"Number of Payments,360"}, "Balloon"},
        {{"&Calculations", "Discounted Cash &Flow"}, {}, {{CashFlowControl::kFlowsPerYearField, "1"}, {CashFlowControl::kRateField, "10"}},
         "1000 0\r\n0 300\r\n0 400",
         {"Cash Flows per Year,1", "Cash Flows,3", "Discount Rate for items below (%),10.000", "", "Period,CF Out,CF In",
          "0,1000,0", "1,0,300", "2,0,400"}, "Cash Flows (CF) in $"},
        {{"&Calculations", "&Loan Amortization"}, {}, {{LoanControl::kPreparedForField, "Jo Smith"}, {LoanControl::kPaymentsField, "14"}}, nullptr,
         {"Prepared for,Jo Smith", "Payments are Made,Monthly", "Number of Payments,14", "Balloon Payment ($),0.0",
          "Periodic Payment ($),0.0"}, nullptr},
    };
    // clang-format on
    int file = 0;
    for (const Case& c : cases) {
        // Most of these dialogs are exported as they open, with a few keys typed and no Calculate,
        // so the expected rows also show the defaults, such as Semiannually, Quarterly and
        // Monthly.
        OpenCalculator(c.menu);
        for (int id : c.clicks) {
            app.Click(id);
        }
        for (const FieldKeys& field : c.fields) {
            app.Type(field.id, field.keys);
        }
        // The cash flows are the one case that calculates: three lines pasted become a count of 3
        // and a table whose periods start at 0. The line "1000 0" becomes "0,1000,0".
        if (c.cashFlows) {
            app.Paste(CashFlowControl::kCashFlowBox, c.cashFlows);
            app.Click(IDOK);
        }
        const std::string name = "calculator" + std::to_string(++file) + ".csv";
        ExportTo(name.c_str());
        const std::string csv = Read(name.c_str());
        std::size_t from = 0;
        for (const char* row : c.expected) {
            const std::size_t at = csv.find("\r\n" + std::string(row) + "\r\n", from);
            EXPECT_NE(at, std::string::npos)
                << c.menu.back() << ": no row \"" << row << "\" after " << from << " in\n"
                << csv;
            // Moves on by one character, not past the row: the line end that closes this row also
            // opens the next, and skipping it would hide a row that follows directly. After a miss
            // the search stays where it was, so the later rows are still looked for.
            from = at == std::string::npos ? from : at + 1;
        }
        if (c.absent) {
            // The label is searched for at the start of a row and up to its comma, so the same
            // words inside another row do not count.
            EXPECT_EQ(csv.find(std::string("\r\n") + c.absent + ","), std::string::npos) << csv;
        }
        EXPECT_EQ(Check({"calculator", NativePath(name.c_str())}), "ok") << c.menu.back();
        // Takes away the boxes this case raised, so that they do not show up in a later check.
        Messages();
        app.Click(IDCANCEL);
    }
}

// The loan dialogs' due date is a date to a spreadsheet, written as the
// schedule's dates are, in the file and on the clipboard alike; a date still
// being typed goes as it stands.
TEST_F(ExportTest, TheLoanDialogsDueDateIsAnIsoDate) {
    struct Case {
        std::vector<std::string> menu;
        int dueDate;
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {{"&Calculations", "&Loan Amortization"}, LoanControl::kDueDateField, "1/31/2025", "2025-01-31"},
        {{"&Calculations", "Loan with &Extra Payments"},
         LoanExtraControl::kDueDateField,
         "12/5/1994",
         "1994-12-05"},
        {{"&Calculations", "&Loan Amortization"}, LoanControl::kDueDateField, "1/31", "1/31"},
    };
    int file = 0;
    // No Calculate is pressed: the date is rewritten by the export itself, from the text in the
    // field. 1/31 has no year, so it cannot become an ISO date and goes out as typed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenCalculator(c.menu);
        app.Type(c.dueDate, c.typed);
        const std::string name = "due" + std::to_string(++file) + ".csv";
        ExportTo(name.c_str());
        const std::string csv = Read(name.c_str());
        EXPECT_NE(csv.find(std::string("\r\nFirst Payment Due Date,") + c.written + "\r\n"),
                  std::string::npos)
            << csv;
        ASSERT_TRUE(app.Choose(kCopy));
        const std::string copied = ClipboardTextForTesting();
        // The same cell on the clipboard, with a tab in place of the comma and a line feed alone
        // at the end.
        EXPECT_NE(copied.find(std::string("First Payment Due Date\t") + c.written + "\n"), std::string::npos)
            << copied;
        app.Click(IDCANCEL);
    }
}

TEST_F(ExportTest, TheSchedulesCsvReadsBackAsAPaymentARow) {
    OpenSampleSchedule();
    ExportTo("schedule.csv");
    const std::string csv = Read("schedule.csv");
    // Cuts out the first two lines: the inner find gives the heading's line end, the outer one the
    // line end after it, and 2 more takes in its CR LF.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
              "Payment Number,Due Date,Payment,Principal Portion,Interest Portion,Remaining Principal\r\n"
              "1,1994-11-30,63.52,53.52,10.00,946.48\r\n");
    // The totals are no payment, and a row for them would break the rule of one payment a row.
    EXPECT_EQ(csv.find("Totals"), std::string::npos);
    EXPECT_EQ(Check({"schedule", NativePath("schedule.csv"), "1000"}), "ok");
}

// A spreadsheet of the desktop's reads the same file into its columns, when
// one is installed.
TEST_F(ExportTest, ASpreadsheetProgramReadsTheSchedulesNumbersAsNumbers) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty()) {
        // The program is not part of the build, so its absence skips the test instead of failing
        // it.
        GTEST_SKIP() << "libreoffice is not installed";
    }
    OpenSampleSchedule();
    ExportTo("schedule.csv");
    QProcess convert;
    // Converts to HTML because that can be searched as text. The program names its output after
    // the input, which gives schedule.html in the same folder.
    convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("html"), QStringLiteral("--outdir"), folder.path(),
                           QString::fromStdString(NativePath("schedule.csv"))});
    ASSERT_TRUE(convert.waitForFinished(120000));
    const std::string html = Read("schedule.html");
    EXPECT_NE(html.find("946.48"), std::string::npos);
}

// A PDF holds the printout's pages, written without the print dialog: the
// calculator's page with its caption and values, and every page of the
// schedule with its last payment.
TEST_F(ExportTest, PdfHoldsThePrintoutsPages) {
    const auto pdfText = [this](const char* name) {
        QProcess reader;
        // The final "-" sends the text to standard output, and -layout keeps the page's columns.
        // Unlike the spreadsheet test, this one fails when its tool is not installed.
        reader.start(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QString::fromStdString(NativePath(name)), QStringLiteral("-")});
        EXPECT_TRUE(reader.waitForFinished(30000)) << name;
        EXPECT_EQ(reader.exitCode(), 0) << "pdftotext could not read " << name;
        return reader.readAllStandardOutput().toStdString();
    };
    CalculateCompound();
    // The filter is still 1, CSV, so it is the name's extension that makes this a PDF; the
    // schedule below has both say PDF.
    ExportTo("compound.pdf");
    const std::string page = pdfText("compound.pdf");
    EXPECT_NE(page.find("COMPOUND INTEREST"), std::string::npos) << page;
    EXPECT_NE(page.find("2208.04"), std::string::npos) << page;
    EXPECT_TRUE(Messages().empty());
    app.Click(IDCANCEL);

    OpenSampleSchedule();
    ExportTo("schedule.pdf", 3);
    const std::string pages = pdfText("schedule.pdf");
    EXPECT_NE(pages.find("Sample Borrower"), std::string::npos) << pages;
    // 63.52 with the balloon of 200. It belongs to payment 14, so finding it shows that the pages
    // reach the schedule's end.
    EXPECT_NE(pages.find("263.52"), std::string::npos) << "the last payment, with its balloon";
    EXPECT_TRUE(Messages().empty());
    // The listing must hold exactly the two files asked for, which also rules out a temporary one
    // left from the writing.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("compound.pdf"), QStringLiteral("schedule.pdf")}))
        << "no temporary file left";
}

TEST_F(ExportTest, TextHoldsThePrintoutsLinesWithoutItsMargins) {
    CalculateCompound();
    ExportTo("compound", 2); // no extension: the filter's type, whose extension the dialog adds
    // Labels at the margin, values ending 50 characters on, the caption
    // centred between them, and two empty lines beneath it.
    const auto row = [](std::string label, const std::string& value) {
        // The label is padded to 50 less the value's length, so the value ends in column 50
        // whatever its width: "2208.04" starts after 43 characters.
        label.resize(50 - value.size(), ' ');
        return label + value + "\n";
    };
    // The caption has 17 characters, and (50 - 17) / 2 rounds down to 16 spaces before it. The
    // printout's labels end in a colon, which the CSV's do not.
    const std::string expected = std::string(16, ' ') + "COMPOUND INTEREST\n\n\n" +
                                 row("Compounding Periods per Year:", "4") +
                                 row("Number of Periods:", "40.000") + row("Annual Rate (%):", "8.000") +
                                 row("Present Value ($):", "1000.00") + row("Future Value ($):", "2208.04");
    EXPECT_EQ(Read("compound.txt"), expected);
}

TEST_F(ExportTest, TheSchedulesTextIsItsWindowsLinesEachOnce) {
    OpenSampleSchedule();
    ExportTo("schedule.txt");
    std::string window(static_cast<std::size_t>(
                           GetWindowTextLength(GetDlgItem(ActiveDialog, ScheduleControl::kScheduleText))) +
                           1,
                       '\0');
    // The size passed counts the terminating NUL, hence the 1 added to the length above. Without
    // it the last character would be cut off.
    GetDlgItemText(ActiveDialog, ScheduleControl::kScheduleText, window.data(),
                   static_cast<int>(window.size()));
    window.resize(std::strlen(window.c_str()));
    std::string expected;
    for (char c : window) {
        // The window's lines end in CR LF and the file's in LF alone, so the CRs are dropped
        // before the comparison.
        if (c != '\r') {
            expected += c;
        }
    }
    // The window's first and last lines are empty: the text runs from the
    // first line printed to the last.
    expected = expected.substr(expected.find_first_not_of('\n'));
    expected.erase(expected.find_last_not_of('\n') + 1);
    std::string lines;
    std::istringstream in(expected);
    for (std::string line; std::getline(in, line);) {
        // The file has no spaces at its lines' ends. For an empty line, or one of spaces alone,
        // find_last_not_of gives npos, and npos + 1 is 0, so the erase clears the whole line.
        line.erase(line.find_last_not_of(' ') + 1);
        lines += line + "\n";
    }
    EXPECT_EQ(Read("schedule.txt"), lines);
}

TEST_F(ExportTest, TheLoanDialogHasNoPrintoutToExportAsText) {
    OpenCalculator({"&Calculations", "&Loan Amortization"});
    ExportTo("loan.txt");
    // The name's extension asks for text although the filter says CSV. A loan dialog can go out as
    // CSV but has no page of its own to print, so the user is sent to the schedule and no file is
    // made.
    EXPECT_EQ(Messages(),
              (Boxes{{"The loan prints its schedule: open the schedule to export it as text or PDF.",
                      "Export Error"}}));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(ExportTest, AWriteThatFailsSaysWhyAndKeepsTheOldFile) {
    CalculateCompound();
    {
        // The block closes the file at its end, so "old" is on the disk before the first export
        // tries to replace it.
        QFile old(QString::fromStdString(NativePath("kept.csv")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    struct Case {
        const char* name;
        // 0 leaves the failure to the system: the folder "gone" does not exist, so the write fails
        // without help.
        int error; // made to fail with this, or 0
        const char* reason;
    };
    const Case cases[] = {
        {"kept.csv", ENOSPC, "No space left on device"},   {"kept.txt", EACCES, "Permission denied"},
        {"gone/kept.csv", 0, "No such file or directory"}, {"gone/kept.pdf", 0, "No such file or directory"},
        {"kept.pdf", ENOSPC, "No space left on device"},
    };
    for (const Case& c : cases) {
        if (c.error) {
            // Armed for the next write alone, so it is set again for each case that needs it, just
            // before the export.
            FailNextFileWriteForTesting(c.error);
        }
        ExportTo(c.name);
        const std::string path = NativePathToDos(NativePath(c.name));
        // Exactly one box for each failure. Its path is in the DOS form the user picked, its
        // reason in the system's words.
        EXPECT_EQ(Messages(),
                  (Boxes{{"The file " + path + " could not be written: " + c.reason, "Export Error"}}))
            << c.name;
        EXPECT_EQ(app.Text(CompoundControl::kFutureValueField), "2208.04") << "the dialog as it was";
    }
    // The first case failed while replacing this file, so the old text must have survived. That
    // means the new text may not be written over it before the write is known to succeed.
    EXPECT_EQ(Read("kept.csv"), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.csv")})
        << "no temporary file left";
}

TEST_F(ExportTest, CopyResultsPutsTabSeparatedLinesOnTheClipboard) {
    CalculateCompound();
    ASSERT_TRUE(app.Choose(kCopy));
    // A calculator's heading "Item, Value" is not copied, while the schedule below keeps its own.
    // The lines end in LF here, where TabText itself gives CR LF.
    EXPECT_EQ(ClipboardTextForTesting(), "Compounding Periods per Year\t4\nNumber of Periods\t40.000\n"
                                         "Annual Rate (%)\t8.000\nPresent Value ($)\t1000.00\n"
                                         "Future Value ($)\t2208.04\n");
    app.Click(IDCANCEL);
    OpenSampleSchedule();
    ASSERT_TRUE(app.Choose(kCopy));
    const std::string copied = ClipboardTextForTesting();
    EXPECT_EQ(copied.substr(0, copied.find('\n', copied.find('\n') + 1) + 1),
              "Payment Number\tDue Date\tPayment\tPrincipal Portion\tInterest Portion\tRemaining Principal\n"
              "1\t1994-11-30\t63.52\t53.52\t10.00\t946.48\n");
    // The heading and 14 payments, each with its line end.
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 15);
}

// The file and the clipboard hold one table: the items in the order the
// dialog shows them, its frequency third as it stands there (the printout
// puts it first), then the one-time extras after an empty row, blank lines of
// the box left out and each line's two words its cells.
TEST_F(ExportTest, TheLoanWithExtrasListsItsItemsInTheDialogsOrder) {
    OpenCalculator({"&Calculations", "Loan with &Extra Payments"});
    Fill({{LoanExtraControl::kPreparedForField, "Jo Smith"},
          {LoanExtraControl::kDueDateField, "11/30/1994"},
          {LoanExtraControl::kPaymentsField, "14"}});
    // The line of three spaces must vanish, and "7  50" must split into two cells in spite of its
    // double space.
    app.Paste(LoanExtraControl::kOneTimeBox, "5 100\r\n   \r\n7  50");
    // Calculate is not pressed, so the results stand as the dialog opens with them and the two
    // empty fields give empty cells. The date is turned into ISO form all the same.
    const std::string rows =
        "Prepared for,Jo Smith\r\n"
        "First Payment Due Date,1994-11-30\r\n" // a loan's date as its schedule writes it
        "Payments are Made,Monthly\r\n"
        "Number of Payments,14\r\n"
        "Annual Rate (%),\r\n"
        "Loan Principal ($),\r\n"
        "Balloon Payment ($),0.0\r\n"
        "Extra Payment per Period ($),0.0\r\n"
        "Starting with Payment Number,1\r\n"
        "Periodic Payment ($),0.0\r\n"
        "Payments Made,0\r\n"
        "Last Payment Due Date,\r\n"
        "Last Payment ($),0.0\r\n"
        "Total Interest ($),0.0\r\n"
        "Interest Saved ($),0.0\r\n"
        "Time Saved (years),0.00\r\n"
        "\r\n"
        "Payment Number,One-time Extra Payment\r\n"
        "5,100\r\n"
        "7,50\r\n";
    ExportTo("extras.csv");
    // The file has the heading "Item,Value" in front of the rows; the clipboard has the rows
    // alone.
    EXPECT_EQ(Read("extras.csv"), "Item,Value\r\n" + rows);
    ASSERT_TRUE(app.Choose(kCopy));
    std::string tabbed = rows;
    // The clipboard's text is made from the same rows, so the two cannot drift apart in this test.
    // Swapping all the commas works because no cell here holds one.
    std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
    tabbed.erase(std::remove(tabbed.begin(), tabbed.end(), '\r'), tabbed.end());
    EXPECT_EQ(ClipboardTextForTesting(), tabbed);
    EXPECT_TRUE(Messages().empty());
}

// The dialogs hold Latin-1; every file and the clipboard get UTF-8, as the
// other programs read them.
TEST_F(ExportTest, TextBeyondAsciiIsUtf8InEachFileAndOnTheClipboard) {
    // The last letter is the single byte E9 in the dialog's Latin-1 and the two bytes C3 A9 in
    // UTF-8. A file holding E9 would be an export that was not converted.
    const std::string cafe = "Caf\xC3\xA9";
    OpenCalculator({"&Calculations", "&Loan Amortization"});
    SetDlgItemText(app.Dialog(), LoanControl::kPreparedForField, "Caf\xE9");
    ExportTo("loan.csv");
    EXPECT_NE(Read("loan.csv").find("\r\nPrepared for," + cafe + "\r\n"), std::string::npos)
        << Read("loan.csv");
    // The script is also given the label and the text expected for it, so the letter is checked as
    // another program decodes it, not just as bytes.
    EXPECT_EQ(Check({"calculator", NativePath("loan.csv"), "Prepared for", cafe}), "ok");
    ASSERT_TRUE(app.Choose(kCopy));
    EXPECT_NE(ClipboardTextForTesting().find("Prepared for\t" + cafe + "\n"), std::string::npos)
        << ClipboardTextForTesting();
    app.Click(IDCANCEL);
    // The schedule's text comes by way of the printout and not the table of results, so the
    // conversion has to hold on that path too.
    OpenSampleSchedule("Caf\xE9");
    ExportTo("schedule.txt");
    EXPECT_NE(Read("schedule.txt").find(cafe), std::string::npos) << Read("schedule.txt");
    EXPECT_TRUE(Messages().empty());
}

} // namespace
