// The loan with extra payments dialog: the loan amortization dialog's fields
// and look, two fields for an extra with every payment, a box of one-time
// extras and the results of paying them. Its schedule is the schedule window.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/dialog_styles.h"
#include "resources/loan_extra_ids.h"

namespace {

using namespace LoanExtraControl;

// clang-format off
constexpr DWORD kNameEntry          = kEntry | ES_AUTOHSCROLL;                                      // longer than it is wide
// Without LBS_SORT the entries stay in the order in which they are added, so an index into the
// list keeps meaning the same frequency. LBS_NOTIFY makes the list tell the dialog of a new
// selection or a double click. A text line in the table below is 8 units high, so the list's 14
// have room for one row but not for two, and the others are reached by scrolling.
constexpr DWORD kFrequencyListStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP;  // one line high, not sorted
// Without WS_GROUP the button belongs to the group of the row above it in the table, Calculate, so
// the arrow keys can move between the two; with it a new group would begin here. WS_TABSTOP makes
// it a stop of its own for Tab as well.
constexpr DWORD kNextButton         = BS_PUSHBUTTON | WS_TABSTOP;                                   // in the group before it
// As the cash-flow box: Enter breaks the line, and the box scrolls down.
constexpr DWORD kOneTimeBoxStyle    = ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | kEntry;

// The order of the rows is the Tab order and does not follow the ids: the frequency list, 150,
// stands between 152 and 153. A label takes its id from its value's through LabelOf, so code that
// knows the value can find the caption. Entry rows are 18 units apart with the label 2 below the
// field's top (fields at 56, 74, 92, labels at 58, 76, 94), and result rows are 12 apart. The two
// hints come last but sit at 178 and 188, left of the box that spans 164 to 208; they have no id
// because no code needs to address them.
constexpr ControlTemplate kLoanExtraControls[] = {
    // id                         class       style                text                              x    y    cx   cy
    {LabelOf(kPreparedForField),  C::Static,  kLabel,              "Prepared for:",                  6,   6,   46,  8},
    {kPreparedForField,           C::Edit,    kNameEntry,          "",                               54,  4,   132, 12},
    {LabelOf(kDueDateField),      C::Static,  kLabel,              "First Payment Due Date:",        6,   24,  80,  8},
    {kDueDateField,               C::Edit,    kEntry,              "",                               116, 22,  48,  12},
    {LabelOf(kFrequencyList),     C::Static,  kLabel,              "Payments are Made:",             6,   40,  70,  8},
    {kFrequencyList,              C::ListBox, kFrequencyListStyle, "",                               118, 40,  70,  14},
    {LabelOf(kPaymentsField),     C::Static,  kLabel,              "Number of Payments:",            6,   58,  70,  8},
    {kPaymentsField,              C::Edit,    kEntry,              "",                               116, 56,  32,  12},
    {LabelOf(kRateField),         C::Static,  kLabel,              "Annual Rate (%):",               6,   76,  56,  8},
    {kRateField,                  C::Edit,    kEntry,              "",                               116, 74,  40,  12},
    {LabelOf(kPrincipalField),    C::Static,  kLabel,              "Loan Principal ($):",            6,   94,  64,  8},
    {kPrincipalField,             C::Edit,    kEntry,              "",                               116, 92,  60,  12},
    {LabelOf(kBalloonField),      C::Static,  kLabel,              "Balloon Payment ($):",           6,   112, 68,  8},
    {kBalloonField,               C::Edit,    kEntry,              "",                               116, 110, 60,  12},
    {LabelOf(kExtraField),        C::Static,  kLabel,              "Extra Payment per Period ($):",  6,   130, 104, 8},
    {kExtraField,                 C::Edit,    kEntry,              "",                               116, 128, 60,  12},
    {LabelOf(kExtraStartField),   C::Static,  kLabel,              "Starting with Payment Number:",  6,   148, 104, 8},
    {kExtraStartField,            C::Edit,    kEntry,              "",                               116, 146, 32,  12},
    {LabelOf(kOneTimeBox),        C::Static,  kLabel,              "One-time Extra Payments:",       6,   166, 88,  8},
    {kOneTimeBox,                 C::Edit,    kOneTimeBoxStyle,    "",                               116, 164, 72,  44},  // "payment amount" a line
    {LabelOf(kPaymentText),       C::Static,  kLabel,              "Periodic Payment ($):",          6,   216, 76,  8},
    {kPaymentText,                C::Static,  kLabel,              "0.0",                            116, 216, 70,  8},   // the results from here on
    {LabelOf(kPaymentsMadeText),  C::Static,  kLabel,              "Payments Made:",                 6,   228, 60,  8},
    {kPaymentsMadeText,           C::Static,  kLabel,              "0",                              116, 228, 70,  8},
    {LabelOf(kLastDueDateText),   C::Static,  kLabel,              "Last Payment Due Date:",         6,   240, 80,  8},
    {kLastDueDateText,            C::Static,  kLabel,              "",                               116, 240, 70,  8},
    {LabelOf(kLastPaymentText),   C::Static,  kLabel,              "Last Payment ($):",              6,   252, 64,  8},
    {kLastPaymentText,            C::Static,  kLabel,              "0.0",                            116, 252, 70,  8},
    {LabelOf(kTotalInterestText), C::Static,  kLabel,              "Total Interest ($):",            6,   264, 64,  8},
    {kTotalInterestText,          C::Static,  kLabel,              "0.0",                            116, 264, 70,  8},
    {LabelOf(kInterestSavedText), C::Static,  kLabel,              "Interest Saved ($):",            6,   276, 68,  8},
    {kInterestSavedText,          C::Static,  kLabel,              "0.0",                            116, 276, 70,  8},
    {LabelOf(kTimeSavedText),     C::Static,  kLabel,              "Time Saved (years):",            6,   288, 70,  8},
    {kTimeSavedText,              C::Static,  kLabel,              "0.00",                           116, 288, 70,  8},
    {IDOK,                        C::Button,  kDefaultButton,      "Calculate",                      6,   304, 40,  14},
    {kScheduleButton,             C::Button,  kNextButton,         "Schedule",                       76,  304, 40,  14},
    {IDCANCEL,                    C::Button,  kButton,             "Cancel",                         146, 304, 40,  14},
    {kNoId,                       C::Static,  kLabel,              "Payment Number and",             12,  178, 72,  8},   // beside the box
    {kNoId,                       C::Static,  kLabel,              "Amount, with a Space",           12,  188, 76,  8},
};
// clang-format on

} // namespace

// The dialog is created by the name "LOANXTRA", not by this constant, so the text must agree with
// the name that is asked for, and the template must be listed in kDialogs to be found. Position
// and size are in dialog units, which grow with the font. The size follows from the table: the
// buttons end at 304 + 14 = 318 and the last one at 146 + 40 = 186, which leaves a margin of 6 in
// 324 by 192. A new entry row therefore moves all rows below it by 18 and adds 18 to the height.
const DialogTemplate kLoanExtraTemplate = {
    "LOANXTRA", "Loan with Extra Payments", kCalculatorStyle, kSansSerif8, 22, 10, 192,
    324,        kLoanExtraControls,
};
