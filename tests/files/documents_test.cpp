// Saving and opening calculations through the File menu, as a user does it:
// the calculator typed into, saved through the file dialog, closed, opened
// again, and every control compared with what the user saw.

#include "files/documents.h"
#include "platform/core/commdlg.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/whole_files.h"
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
#include "state/app_state.h"
#include "tests/files/documents_fixture.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace documents_test;

// One calculator's round trip: how it is opened, what the user does in it
// before Calculate.
struct RoundTrip {
    // Goes into SCOPED_TRACE, so a failure inside the shared loop says which row it came from.
    const char* name;
    std::vector<std::string> menu;
    // Ends up in templateName_, which Controls() needs to find the dialog's list of controls. A
    // name that matches no template makes Controls() record a failure and return an empty list.
    const char* templateName;
    std::vector<int> clicks;                // buttons clicked first
    // Steps are presses of the Down key from the item the list opens with, so they depend on that
    // starting item. A count of 0, as for the certificate's term unit, moves the focus to the list
    // and leaves its selection alone.
    std::vector<std::pair<int, int>> lists; // list, steps down
    // Typed last of the three, after the lists and the clicks. The value to be solved for is left
    // out of these keys, and Calculate fills it in.
    std::vector<FieldKeys> keys;
    // Null means the row has nothing to paste, and box is then not looked at.
    const char* pasteBox = nullptr; // the lines of the calculator's multi-line box
    // The default serves the discounted cash flow row. A row for a calculator with a different
    // multi-line box has to name that box, as the extra payments and dated cash flow rows do.
    int box = CashFlowControl::kCashFlowBox;
};

namespace Dated = DatedControl;
namespace Compound = CompoundControl;
namespace Annuity = AnnuityControl;
namespace Bond = BondControl;
namespace Certificate = CertificateControl;
namespace CashFlow = CashFlowControl;
namespace Loan = LoanControl;
namespace LoanExtra = LoanExtraControl;
namespace Compare = CompareLoansControl;
namespace DatedFlow = DatedFlowControl;
namespace Depreciation = DepreciationControl;
namespace RateConversion = RateConversionControl;

// A row must be input that Calculate accepts without a message, since the test expects no boxes
// after pressing it. Rows that share a template, such as the two annuities, the two bonds and the
// two depreciation methods, differ in the menu item, clicks or list steps that reach them.
const RoundTrip kRoundTrips[] = {
    {"simple interest",
     {"&Calculations", "&Simple Interest"},
     "Simple",
     {Dated::kBankersRuleButton, UnknownButtonOf(Dated::kRateField)},
     {},
     {{Dated::kStartDateField, "1/15/1995"},
      {Dated::kEndDateField, "4/15/1995"},
      {Dated::kPresentValueField, "1000"},
      {Dated::kFutureValueField, "1025"}}},
    // A date with fewer separators than the one the dialog opened with goes
    // back whole, not taken for a deleted separator.
    {"simple interest with a date still being typed",
     {"&Calculations", "&Simple Interest"},
     "Simple",
     {},
     {},
     {{Dated::kStartDateField, "1/1"},
      {Dated::kDaysField, "90"},
      {Dated::kRateField, "10"},
      {Dated::kPresentValueField, "1000"}}},
    {"bank discount",
     {"&Calculations", "&Bank Discount"},
     "Bkd",
     {UnknownButtonOf(Dated::kPresentValueField)},
     {},
     {{Dated::kStartDateField, "2/1/1995"},
      {Dated::kEndDateField, "8/1/1995"},
      {Dated::kRateField, "7.5"},
      {Dated::kFutureValueField, "5000"}}},
    {"compound interest",
     {"&Calculations", "&Compound Interest"},
     "Compound",
     {},
     {},
     {{Compound::kPeriodsPerYearField, "12"},
      {Compound::kPeriodsField, "40"},
      {Compound::kRateField, "8"},
      {Compound::kPresentValueField, "1000"}}},
    {"annuity due on present value",
     {"&Calculations", "&Annuity", "&Annuity Due (Save)"},
     "Annuity",
     {Annuity::kPresentValueButton, UnknownButtonOf(Annuity::kBalloonField)},
     {},
     {{Annuity::kPaymentsField, "36"},
      {Annuity::kRateField, "9"},
      {Annuity::kValueField, "10000"},
      {Annuity::kPaymentField, "300"}}},
    {"ordinary annuity",
     {"&Calculations", "&Annuity", "&Ordinary Annuity (Loan)"},
     "Annuity",
     {},
     {},
     {{Annuity::kPaymentsField, "360"}, {Annuity::kRateField, "9.5"}, {Annuity::kValueField, "100000"}}},
    {"corporate bond",
     {"&Calculations", "&Bond", "&Corporate Bond"},
     "Bond",
     {},
     {{Bond::kFrequencyList, 1}},
     {{Bond::kCouponRateField, "8"}, {Bond::kPriceField, "950"}, {Bond::kMaturityField, "6/1/2004"}}},
    {"Treasury bond",
     {"&Calculations", "&Bond", "&Treasury Bond"},
     "Bond",
     {UnknownButtonOf(Bond::kPriceField)},
     {},
     {{Bond::kCouponRateField, "6.25"}, {Bond::kYieldField, "7"}, {Bond::kMaturityField, "11/15/2001"}}},
    {"certificate of deposit, simple interest in days",
     {"&Calculations", "Certificate of &Deposit"},
     "CofD",
     {Certificate::kSimpleButton},
     {{Certificate::kPeriodList, 2}, {Certificate::kTermUnitList, 0}},
     {{Certificate::kTermField, "90"},
      {Certificate::kRateField, "5"},
      {Certificate::kPresentValueField, "2500"}}},
    {"discounted cash flow",
     {"&Calculations", "Discounted Cash &Flow"},
     "CF",
     {},
     {},
     {{CashFlow::kRateField, "10"}},
     "1000 0\n0 600\n0 600"},
    {"loan amortization",
     {"&Calculations", "&Loan Amortization"},
     "AMORT",
     {},
     {{Loan::kFrequencyList, 1}},
     {{Loan::kPreparedForField, "Sample Borrower"},
      {Loan::kDueDateField, "11/30/1994"},
      {Loan::kPaymentsField, "14"},
      {Loan::kRateField, "12"},
      {Loan::kPrincipalField, "1000"},
      {Loan::kBalloonField, "200"}}},
    {"loan with extra payments",
     {"&Calculations", "Loan with &Extra Payments"},
     "LOANXTRA",
     {},
     {{LoanExtra::kFrequencyList, 1}},
     {{LoanExtra::kPreparedForField, "Sample Borrower"},
      {LoanExtra::kDueDateField, "11/30/1994"},
      {LoanExtra::kPaymentsField, "40"},
      {LoanExtra::kRateField, "8"},
      {LoanExtra::kPrincipalField, "10000"},
      {LoanExtra::kExtraField, "25"},
      {LoanExtra::kExtraStartField, "4"}},
     "12 500\n\n3 100.5",
     LoanExtra::kOneTimeBox},
    // Loan B left empty: its empty fields and its fees come back as they were.
    {"compare loans",
     {"&Calculations", "Co&mpare Loans"},
     "COMPARE",
     {},
     {{Compare::kFrequencyList, 1}},
     {{Compare::kPreparedForField, "Sample Borrower"},
      {Compare::kDueDateField, "11/30/1994"},
      {Compare::ColumnId(0, Compare::kPaymentsItem), "360"},
      {Compare::ColumnId(0, Compare::kRateItem), "6"},
      {Compare::ColumnId(0, Compare::kPrincipalItem), "200000"},
      {Compare::ColumnId(2, Compare::kPaymentsItem), "360"},
      {Compare::ColumnId(2, Compare::kRateItem), "5.5"},
      {Compare::ColumnId(2, Compare::kPrincipalItem), "200000"},
      {Compare::ColumnId(2, Compare::kFeesItem), "4000"},
      {Compare::ColumnId(2, Compare::kBalloonItem), "-25.5"}}},
    {"dated cash flows",
     {"&Calculations", "Da&ted Cash Flows"},
     "DATEDCF",
     {},
     {},
     {{DatedFlow::kRateField, "9"}},
     "1/1/2008 -10000\n4/1/2009 2750\n3/1/2008 2750.00",
     DatedFlow::kFlowBox},
    {"depreciation by the declining balance",
     {"&Calculations", "De&preciation"},
     "DEPREC",
     {},
     {{Depreciation::kMethodList, 2}},
     {{Depreciation::kCostField, "2400"},
      {Depreciation::kSalvageField, "300"},
      {Depreciation::kLifeField, "10"},
      {Depreciation::kFactorField, "150"},
      {Depreciation::kYearField, "3"}}},
    {"depreciation by the digits, its factor greyed",
     {"&Calculations", "De&preciation"},
     "DEPREC",
     {},
     {{Depreciation::kMethodList, 1}},
     {{Depreciation::kCostField, "30000"},
      {Depreciation::kSalvageField, "7500"},
      {Depreciation::kLifeField, "10"},
      {Depreciation::kYearField, "1"}}},
    {"interest rate conversion to the nominal rate",
     {"&Calculations", "Interest &Rate Conversion"},
     "RateConv",
     {UnknownButtonOf(RateConversion::kNominalRateField)},
     {{RateConversion::kCompoundingList, 5}},
     {{RateConversion::kEffectiveRateField, "5.354"}}},
};

// Takes a snapshot of the controls after Calculate, saves, closes, opens the file and takes a
// second snapshot. Opening a file also runs Calculate, so the computed results are compared along
// with the typed texts.
TEST_F(DocumentsTest, EveryCalculatorComesBackAsItWasSaved) {
    // The rows run in one fixture and write the same trip.coinwise, each over the last. A row
    // therefore has to close its dialog before the next begins.
    for (const RoundTrip& trip : kRoundTrips) {
        SCOPED_TRACE(trip.name);
        templateName_ = trip.templateName;
        OpenCalculator(trip.menu);
        // A list's item is chosen before the clicks: the CD's list greys
        // once its type is simple interest.
        for (const auto& [list, steps] : trip.lists) {
            ChooseListItem(list, steps);
        }
        for (const int id : trip.clicks) {
            app.Click(id);
        }
        for (const FieldKeys& field : trip.keys) {
            app.Type(field.id, field.keys);
        }
        if (trip.pasteBox) {
            app.Paste(trip.box, trip.pasteBox);
        }
        // The snapshot must come after this click, because Calculate rewrites the fields in its
        // own format (a rate typed as 12 becomes 12.000) and the file stores those rewritten
        // texts.
        app.Click(IDOK);
        EXPECT_EQ(Messages(), Boxes{});
        const std::vector<ControlState> saved = Controls();
        // The caption is compared as well as the controls. The corporate and Treasury bonds share
        // one template, as do the two annuities, so equal controls alone would not show that the
        // right one of the pair was opened.
        char caption[128] = "";
        GetWindowText(app.Dialog(), caption, sizeof caption);

        // Given without an extension, while the title checked below reads trip.coinwise: saving
        // adds the default one.
        Answer("D:\\trip");
        ASSERT_TRUE(app.Choose(kSaveAs));
        EXPECT_EQ(MainTitle(), "Coinwise - trip.coinwise");
        // The calculator has to be gone before the file is opened. Otherwise the second snapshot
        // could be reading the dialog that was just saved instead of one built from the file.
        app.Click(IDCANCEL);
        EXPECT_EQ(ActiveDialog, HWND{});
        EXPECT_EQ(MainTitle(), "Coinwise");

        Answer("D:\\trip.coinwise");
        ASSERT_TRUE(app.Choose(kOpen));
        // The app helper still holds the handle of the dialog closed above. Controls(), Text and
        // Click go through that handle, so it must be moved to the new dialog first.
        app.SetDialog(ActiveDialog);
        ASSERT_TRUE(app.Dialog()) << Contents("trip.coinwise");
        EXPECT_EQ(Messages(), Boxes{}) << Contents("trip.coinwise");
        // On a mismatch the file's text is printed too, which shows whether the saving or the
        // opening side lost the value.
        EXPECT_EQ(Controls(), saved) << Contents("trip.coinwise");
        char reopened[128] = "";
        GetWindowText(app.Dialog(), reopened, sizeof reopened);
        EXPECT_STREQ(reopened, caption);
        EXPECT_EQ(MainTitle(), "Coinwise - trip.coinwise");
        app.Click(IDCANCEL);
        // Adds this row's two dialogs, Save As and Open, to shown_, matching the two calls of
        // Answer. TearDown compares the totals.
        TakeAsked();
    }
}

// Opening a file is typing its texts: a field the file leaves empty is as a
// field the user empties (Tab into it, Backspace), down to Calculate's
// messages; a field the dialog opens with a text of its own (the balloon's
// "0.0", the periods a year's "4") is no exception.
TEST_F(DocumentsTest, OpeningAFileGivesWhatTypingItsTextsGives) {
    struct Case {
        const char* name;
        std::vector<std::string> menu;
        const char* templateName;
        std::string file;                               // after the first two lines
        std::vector<std::pair<int, std::string>> texts; // typed in this order; "" empties the field
    };
    // The first two cases differ in the balloon alone: an empty one means the user clears the
    // field, while 0.0 is what the dialog already shows, so nothing is typed for it. Keys with no
    // typed counterpart, such as frequency=Monthly or extra-from-payment=1, must equal the
    // dialog's opening values, because Controls() compares those controls too.
    const Case cases[] = {
        {"loan with an empty balloon",
         {"&Calculations", "&Loan Amortization"},
         "AMORT",
         "calculator=loan-amortization\npayments=360\nrate=7.5\nprincipal=150000\nballoon=\n"
         "first-due-date=1/31/2025\nprepared-for=\nfrequency=Monthly\n",
         {{Loan::kDueDateField, "1/31/2025"},
          {Loan::kPaymentsField, "360"},
          {Loan::kRateField, "7.5"},
          {Loan::kPrincipalField, "150000"},
          {Loan::kBalloonField, ""}}},
        {"loan with its balloon of 0",
         {"&Calculations", "&Loan Amortization"},
         "AMORT",
         "calculator=loan-amortization\npayments=360\nrate=7.5\nprincipal=150000\nballoon=0.0\n"
         "first-due-date=1/31/2025\nprepared-for=\nfrequency=Monthly\n",
         {{Loan::kDueDateField, "1/31/2025"},
          {Loan::kPaymentsField, "360"},
          {Loan::kRateField, "7.5"},
          {Loan::kPrincipalField, "150000"}}},
        {"loan with extra payments and no extra",
         {"&Calculations", "Loan with &Extra Payments"},
         "LOANXTRA",
         "calculator=loan-extra-payments\npayments=36\nrate=8\nprincipal=10000\nballoon=0.0\n"
         "first-due-date=1/31/"
         "2025\nprepared-for=\nfrequency=Monthly\nextra-per-period=\nextra-from-payment=1\nline=\n",
         {{LoanExtra::kDueDateField, "1/31/2025"},
          {LoanExtra::kPaymentsField, "36"},
          {LoanExtra::kRateField, "8"},
          {LoanExtra::kPrincipalField, "10000"},
          {LoanExtra::kExtraField, ""}}},
        {"compound interest without its periods a year",
         {"&Calculations", "&Compound Interest"},
         "Compound",
         "calculator=compound-interest\nunknown=future-value\nperiods-per-year=\nperiods=40\nrate=8\n"
         "present-value=1000\nfuture-value=\n",
         {{Compound::kPeriodsPerYearField, ""},
          {Compound::kPeriodsField, "40"},
          {Compound::kRateField, "8"},
          {Compound::kPresentValueField, "1000"}}},
    };
    // Each case runs twice, first by keyboard and then from a file, and the keyboard run supplies
    // the expected values. No result is written out here, so a change in Calculate's wording or
    // rounding does not touch this test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        templateName_ = c.templateName;
        OpenCalculator(c.menu);
        for (const auto& [id, text] : c.texts) {
            app.Focus(id);
            if (text.empty()) {
                // A single Backspace clears a text such as "0.0" only while the whole of it is
                // selected, which is how an edit field stands when it is tabbed into.
                app.Key(Qt::Key_Backspace);
            } else {
                app.TypeMore(text);
            }
        }
        app.Click(IDOK);
        // Kept for comparison instead of being required to be empty, since a case may leave out
        // something Calculate complains about. The file must then bring up the same complaint.
        const Boxes typedBoxes = Messages();
        const std::vector<ControlState> typed = Controls();
        // Closes the typed dialog so that nothing of it can reach the one opened from the file.
        app.Click(IDCANCEL);

        // The case's text starts at its calculator line, so only the format line is put before it.
        WriteFile("typed.coinwise", "coinwise-calculation=1\n" + c.file);
        Answer("D:\\typed.coinwise");
        ASSERT_TRUE(app.Choose(kOpen));
        app.SetDialog(ActiveDialog);
        ASSERT_TRUE(app.Dialog());
        // No click on Calculate comes before this check: opening the file has pressed it already,
        // and a second press could add its boxes again.
        EXPECT_EQ(Messages(), typedBoxes);
        EXPECT_EQ(Controls(), typed);
        app.Click(IDCANCEL);
        TakeAsked();
    }
}

// Follows one calculator through its file states: no file yet, saved, saved again without a
// question, moved to another file, and a cancelled Save As. The number of dialogs shown at each
// step is what tells Save from Save As.
TEST_F(DocumentsTest, SaveAsAsksWithTheDesktopsDialogAndSaveWritesThereAgain) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    app.Type(CompoundControl::kPeriodsField, "40");
    Answer("D:\\plan");
    ASSERT_TRUE(app.Choose(kSave)); // a calculator without a file: as Save As
    std::vector<AskedFileDialog> asked = TakeAsked();
    ASSERT_EQ(asked.size(), 1u);
    // The open calculator owns the file dialog, not the main window.
    EXPECT_EQ(asked[0].owner, app.Dialog());
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].filter, "Coinwise calculations (*.coinwise)");
    EXPECT_EQ(asked[0].defaultExtension, "coinwise");
    // Tests the one bit, so the program may set other flags beside it.
    EXPECT_TRUE(asked[0].flags & OFN_OVERWRITEPROMPT);
    // The line breaks on both sides pin a whole line: the first rules out a longer key that ends
    // in "periods", the second a value such as 400.
    EXPECT_NE(Contents("plan.coinwise").find("\nperiods=40\n"), std::string::npos);

    app.Type(CompoundControl::kPeriodsField, "41");
    ASSERT_TRUE(app.Choose(kSave)); // no dialog: the file it was saved to
    // No answer was prepared for this Save, so a dialog here would also upset the count in
    // TearDown.
    EXPECT_TRUE(TakeAsked().empty());
    EXPECT_NE(Contents("plan.coinwise").find("\nperiods=41\n"), std::string::npos);

    Answer("D:\\other.coinwise");
    ASSERT_TRUE(app.Choose(kSaveAs)); // Save As asks again, starting from the file
    asked = TakeAsked();
    ASSERT_EQ(asked.size(), 1u);
    // The dialog starts from the full DOS path with the extension that saving added, not from the
    // "D:\\plan" that was answered.
    EXPECT_EQ(asked[0].start, "D:\\plan.coinwise");
    EXPECT_EQ(MainTitle(), "Coinwise - other.coinwise");

    // An empty path becomes a default FileDialogAnswer, which stands for Cancel. It still counts
    // as an answer, because the dialog is shown.
    Answer("");
    ASSERT_TRUE(app.Choose(kSaveAs)); // cancelled: nothing written, the file kept
    EXPECT_EQ(MainTitle(), "Coinwise - other.coinwise");
    EXPECT_EQ(Messages(), Boxes{});
}

// Paths longer than the old 260-byte buffers are taken, as far as the system
// itself takes them.
TEST_F(DocumentsTest, SaveAsTakesAPathOfAnyLengthTheSystemTakes) {
    // Six folder names of 60 characters, each with its slash, make 366. With "D:\\" (3) and
    // "plan.coinwise" (13) the DOS path comes to 382 characters. The length is spread over several
    // folders because file systems commonly limit a single name to 255 bytes.
    std::string folders;
    for (int i = 0; i < 6; ++i) {
        folders += std::string(60, static_cast<char>('a' + i)) + "/";
    }
    // The folders must exist beforehand, since saving into a missing folder fails instead of
    // creating it.
    ASSERT_TRUE(std::filesystem::create_directories(Native(folders)));
    std::string dosFolders = folders;
    // The same folders are needed in two spellings: backslashes for the path the program is given,
    // slashes for Contents(), which reads the native file directly.
    std::replace(dosFolders.begin(), dosFolders.end(), '/', '\\');
    const std::string path = "D:\\" + dosFolders + "plan.coinwise";
    // Guards the test itself: if the folder names were shortened, it would otherwise go on passing
    // without trying a long path.
    ASSERT_GT(path.size(), 360u);
    OpenCalculator({"&Calculations", "&Compound Interest"});
    app.Type(CompoundControl::kPeriodsField, "40");
    Answer(path);
    ASSERT_TRUE(app.Choose(kSaveAs));
    TakeAsked();
    EXPECT_EQ(Messages(), Boxes{});
    EXPECT_NE(Contents(folders + "plan.coinwise").find("\nperiods=40\n"), std::string::npos);
    EXPECT_EQ(MainTitle(), "Coinwise - plan.coinwise");
}

// Checks the File menu in three states: no calculator, a calculator open, and the schedule window
// in front. Open depends on whether a new dialog may appear, Save and Save As on whether there is
// a calculation to save.
TEST_F(DocumentsTest, TheMenuOffersWhatCanBeDone) {
    EXPECT_TRUE(app.MenuEnabled(kOpen));
    EXPECT_FALSE(app.MenuEnabled(kSave));
    EXPECT_FALSE(app.MenuEnabled(kSaveAs));
    EXPECT_TRUE(app.MenuEnabled({"&File", "&Print..."}) == false);

    OpenCalculator({"&Calculations", "&Loan Amortization"});
    EXPECT_TRUE(app.MenuEnabled(kOpen));
    EXPECT_TRUE(app.MenuEnabled(kSave));
    EXPECT_TRUE(app.MenuEnabled(kSaveAs));

    // The schedule window: its loan dialog waits behind it, so nothing opens
    // over it, but the loan can be saved.
    Fill({{LoanControl::kPaymentsField, "12"},
          {LoanControl::kRateField, "10"},
          {LoanControl::kPrincipalField, "1000"}});
    // Calculate goes before the schedule button, as the schedule is made from a calculated loan.
    app.Click(IDOK);
    app.Click(LoanControl::kScheduleButton);
    // Stops the test if the schedule did not come up, because the checks below would then be
    // reading the menu of the plain loan dialog.
    ASSERT_EQ(ActiveCommand, kCmdSchedule);
    EXPECT_FALSE(app.MenuEnabled(kOpen));
    EXPECT_TRUE(app.MenuEnabled(kSave));
    EXPECT_TRUE(app.MenuEnabled(kSaveAs));
}

// A bad file: one "File Error" box naming the line, and nothing opened or
// changed, whether a calculator was open or not.
TEST_F(DocumentsTest, ABadFileOpensNothingAndChangesNothing) {
    WriteFile("bad.coinwise", "coinwise-calculation=1\ncalculator=compound-interest\nrate=12a\n");
    Answer("D:\\bad.coinwise");
    // True even though the file is bad: the result says that the menu command was carried out, not
    // that a file was opened.
    ASSERT_TRUE(app.Choose(kOpen));
    std::vector<MessageBoxRecord> boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
    // With no calculator open the box belongs to the main window. Further down, with a loan open,
    // the same error belongs to that dialog.
    EXPECT_EQ(boxes[0].owner, MainWindow);
    EXPECT_EQ(boxes[0].caption, "File Error");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes[0].text,
              "Cannot open bad.coinwise, line 3:\nThe text of \"rate\" is not accepted by its field!");
    EXPECT_EQ(ActiveDialog, HWND{});
    EXPECT_EQ(MainTitle(), "Coinwise");

    templateName_ = "AMORT";
    OpenCalculator({"&Calculations", "&Loan Amortization"});
    // Typed and not saved, so it would be lost if the open dialog were closed before the file had
    // been read and found good.
    app.Type(LoanControl::kPreparedForField, "Kept");
    const std::vector<ControlState> before = Controls();
    const HWND dialog = app.Dialog();
    Answer("D:\\bad.coinwise");
    ASSERT_TRUE(app.Choose(kOpen));
    boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
    EXPECT_EQ(boxes[0].owner, dialog);
    // The same handle, not merely another loan dialog with equal texts, shows that the calculator
    // was never closed and rebuilt.
    EXPECT_EQ(ActiveDialog, dialog);
    EXPECT_EQ(Controls(), before);

    Answer("D:\\missing.coinwise");
    ASSERT_TRUE(app.Choose(kOpen));
    boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
    // A file that cannot be read at all has no line to name, so the box gives the system's reason
    // in place of a line number.
    EXPECT_EQ(boxes[0].text, "Cannot open missing.coinwise:\nNo such file or directory");
    EXPECT_EQ(ActiveDialog, dialog);
}

// File names are the system's UTF-8; the title and the boxes show Latin-1,
// with a '?' for a character beyond it.
TEST_F(DocumentsTest, NamesBeyondAsciiAreShownInTheTitleAndTheBoxes) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    // The bytes C3 AA are the UTF-8 form of one letter, e with a circumflex, which Latin-1 holds
    // as the single byte EA. The title below is therefore one byte shorter than the name on disk.
    Answer("D:\\Pr\xC3\xAAt");
    ASSERT_TRUE(app.Choose(kSaveAs));
    EXPECT_EQ(MainTitle(), "Coinwise - Pr\xEAt.coinwise");
    // Contents() returns an empty string for a file that does not exist, so any text at all proves
    // that the file is there under exactly this name.
    EXPECT_NE(Contents("Pr\xC3\xAAt.coinwise"), "") << "written under its UTF-8 name";
    // E2 82 AC is the euro sign, which has no place in Latin-1. Its three bytes must become one
    // '?', not three. The file was never written, so opening it brings up the box that shows the
    // name.
    Answer("D:\\5 \xE2\x82\xAC Pr\xC3\xAAt.coinwise");
    ASSERT_TRUE(app.Choose(kOpen));
    const std::vector<MessageBoxRecord> boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
    EXPECT_EQ(boxes[0].text, "Cannot open 5 ? Pr\xEAt.coinwise:\nNo such file or directory");
    // The failed opening leaves the earlier file's name in the title.
    EXPECT_EQ(MainTitle(), "Coinwise - Pr\xEAt.coinwise");
}

// A borrower's name is kept as it is shown: a character no field can hold is
// refused as it is typed, so the file, and the dialog it opens again, hold
// what the user saw.
TEST_F(DocumentsTest, ANameIsSavedAndOpensAgainAsItWasShown) {
    templateName_ = "AMORT";
    OpenCalculator({"&Calculations", "&Loan Amortization"});
    app.Focus(Loan::kPreparedForField);
    app.TypeMoreUtf8("Zo\u00EB \u20ACuro \u03A9 \u4E2D Ltd");
    // One beep for each refused character: the euro sign, the Greek letter and the Chinese one.
    // The e with a diaeresis is in Latin-1 and goes in.
    EXPECT_EQ(app.TakeBeeps(), 3);
    const std::string shown = app.Text(Loan::kPreparedForField);
    // The spaces around the refused characters stay, so three stand together before "Ltd", and the
    // word after the euro sign begins at its u.
    EXPECT_EQ(shown, "Zo\xEB uro   Ltd");
    app.Type(Loan::kPaymentsField, "14");
    app.Type(Loan::kRateField, "12");
    app.Type(Loan::kPrincipalField, "1000");
    app.Click(IDOK);
    Answer("D:\\name");
    ASSERT_TRUE(app.Choose(kSaveAs));
    EXPECT_EQ(Messages(), Boxes{});
    // The field holds the accented letter as the one byte EB, the file as the two UTF-8 bytes C3
    // AB. Saving converts one way and opening has to convert back for the last check to hold.
    EXPECT_NE(Contents("name.coinwise").find("\nprepared-for=Zo\xC3\xAB uro   Ltd\n"), std::string::npos)
        << Contents("name.coinwise");
    app.Click(IDCANCEL);
    Answer("D:\\name.coinwise");
    ASSERT_TRUE(app.Choose(kOpen));
    app.SetDialog(ActiveDialog);
    EXPECT_EQ(Messages(), Boxes{});
    EXPECT_EQ(app.Text(Loan::kPreparedForField), shown);
}

// Opening over an open calculator closes it as its Cancel would.
TEST_F(DocumentsTest, OpeningReplacesTheOpenCalculator) {
    WriteFile("loan.coinwise", "coinwise-calculation=1\ncalculator=loan-amortization\npayments=14\nrate=12\n"
                               "principal=1000\nballoon=200\nfirst-due-date=11/30/1994\n"
                               "prepared-for=Sample Borrower\nfrequency=Monthly\n");
    OpenCalculator({"&Calculations", "&Compound Interest"});
    // Kept so that the old window can be tested after app has been pointed at the new one.
    const HWND compound = app.Dialog();
    Answer("D:\\loan.coinwise");
    ASSERT_TRUE(app.Choose(kOpen));
    EXPECT_FALSE(IsWindow(compound));
    ASSERT_EQ(ActiveCommand, kCmdLoanAmortization);
    app.SetDialog(ActiveDialog);
    // The loan's own global handle must follow the new dialog as well as ActiveDialog.
    EXPECT_EQ(AmortDialog, ActiveDialog);
    EXPECT_EQ(app.Text(LoanControl::kPreparedForField), "Sample Borrower");
    // At 12 percent a year, 1 percent a month, the balloon of 200 after 14 payments is worth
    // 173.99 today. The remaining 826.01 divided by the annuity factor 13.0037 gives 63.52.
    EXPECT_EQ(app.Text(LoanControl::kPaymentText), "63.52") << "Calculate pressed once";
    EXPECT_TRUE(app.Enabled(LoanControl::kScheduleButton));
    EXPECT_EQ(MainTitle(), "Coinwise - loan.coinwise");
    // Save writes to the file it came from, with the texts Calculate wrote back.
    ASSERT_TRUE(app.Choose(kSave));
    // The file was written above with rate=12 and principal=1000, so finding the longer forms
    // shows that Save replaced it with the dialog's present texts.
    EXPECT_NE(Contents("loan.coinwise").find("\nrate=12.000\nprincipal=1000.00\n"), std::string::npos);
}

// A write that fails: the system's reason, the old file whole, no temporary
// file left, and the dialog as it was (still naming its old file).
TEST_F(DocumentsTest, AFailedSaveSaysWhyAndLosesNothing) {
    OpenCalculator({"&Calculations", "&Compound Interest"});
    app.Type(CompoundControl::kPeriodsField, "40");
    Answer("D:\\kept");
    ASSERT_TRUE(app.Choose(kSaveAs));
    // The contents with 40 periods are the reference. The field is changed to 41 next, so a write
    // that got through, even in part, would differ from them.
    const std::string kept = Contents("kept.coinwise");
    app.Type(CompoundControl::kPeriodsField, "41");

    // Makes the next write fail as if the disk were full, without having to fill one.
    FailNextFileWriteForTesting(ENOSPC);
    ASSERT_TRUE(app.Choose(kSave));
    std::vector<MessageBoxRecord> boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
    EXPECT_EQ(boxes[0].text, "Cannot save kept.coinwise:\nNo space left on device");
    EXPECT_EQ(boxes[0].caption, "File Error");
    EXPECT_EQ(boxes[0].owner, app.Dialog());
    EXPECT_EQ(Contents("kept.coinwise"), kept);
    // The unsaved 41 must still be in the field, so the user can try again.
    EXPECT_EQ(app.Text(CompoundControl::kPeriodsField), "41");
    // Counts the entries of the mapped folder, which the iterator gives without "." and "..". The
    // one allowed is kept.coinwise; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              1);

    Answer("D:\\gone\\plan.coinwise"); // a folder that is not there
    ASSERT_TRUE(app.Choose(kSaveAs));
    boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
    EXPECT_EQ(boxes[0].text, "Cannot save plan.coinwise:\nNo such file or directory");
    // The star marks unsaved changes. The name is still the old one because a Save As that fails
    // must not move the dialog to the path it could not write.
    EXPECT_EQ(MainTitle(), "Coinwise - *kept.coinwise") << "the change is still not saved";
}

// The refusal here comes from the real file system, through a folder without write permission,
// where the test above asks for a failure by its error number.
TEST_F(DocumentsTest, AReadOnlyFolderIsRefusedWithItsReason) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into a read-only folder";
    }
    const std::string locked = Native("locked");
    // Mode 0555 allows listing and entering the folder but not creating a file in it. That is
    // enough for is_empty to look inside later.
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    OpenCalculator({"&Calculations", "&Compound Interest"});
    Answer("D:\\locked\\plan.coinwise");
    ASSERT_TRUE(app.Choose(kSaveAs));
    const std::vector<MessageBoxRecord> boxes = app.TakeMessages();
    ASSERT_EQ(boxes.size(), 1u) << Describe(boxes);
    EXPECT_EQ(boxes[0].text, "Cannot save plan.coinwise:\nPermission denied");
    // Neither the file nor a temporary one may have been left behind by the refused save.
    EXPECT_TRUE(std::filesystem::is_empty(locked));
    // Write permission is given back before the fixture's temporary folder is removed, since
    // deleting anything inside this folder would need it.
    chmod(locked.c_str(), 0755);
}

} // namespace
