// The compare loans dialog: the loan amortization dialog's shared fields and
// look, then three loans side by side, each with the loan's fields, its points
// and fees, and what the loan costs.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/compare_loans_ids.h"
#include "resources/dialog_styles.h"

namespace {

using namespace CompareLoansControl;

// clang-format off
constexpr DWORD kNameEntry          = kEntry | ES_AUTOHSCROLL;                                      // longer than it is wide
// This is LBS_STANDARD without LBS_SORT. Because the list does not sort, its entries stay in the
// order they are added, so an entry's index can stand for its place in that order; adding LBS_SORT
// would put them in alphabetical order and change the indexes. LBS_NOTIFY makes the list tell the
// dialog when the selection changes or an entry is double-clicked. The list shows a single entry
// at a time, so the scroll bar is how the mouse reaches the others. WS_GROUP ends the group of the
// controls before it, and WS_TABSTOP lets the Tab key stop here.
constexpr DWORD kFrequencyListStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP;  // one line high, not sorted
// The labels that name a column's fields and results; the dialog hides them
// when it opens (the captions at the left stand for them on the screen).
constexpr DWORD kColumnLabel        = kLabel;

// Columns start at x 104, 166 and 228, a step of 62; the widest field is 58, which leaves a gap of
// 4. An entry field sits 2 units above its caption to line up the text: 72 against 74 in the first
// row. Column labels share their field's x but are 150 wide, so Loan A's reach from 104 to 254,
// across the other two columns, and would cover them if shown. Tab order follows the order of
// entries, so it runs down one loan before the next; keep each label directly before its control,
// since a preceding static text names it for screen readers.
constexpr ControlTemplate kCompareControls[] = {
    // id                                     class       style                text                                    x    y   cx  cy
    {LabelOf(kPreparedForField),               C::Static,  kLabel,              "Prepared for:",                          6,     6,   46,   8},
    {kPreparedForField,                        C::Edit,    kNameEntry,          "",                                     54,     4, 132, 12},
    {LabelOf(kDueDateField),                   C::Static,  kLabel,              "First Payment Due Date:",                6,   24,   80,   8},
    {kDueDateField,                            C::Edit,    kEntry,              "",                                    104,   22,   48, 12},
    {LabelOf(kFrequencyList),                  C::Static,  kLabel,              "Payments are Made:",                     6,   40,   70,   8},
    {kFrequencyList,                           C::ListBox, kFrequencyListStyle, "",                                    104,   40,   70, 14},
    // The headings over the columns and the captions at the left of their rows
    {kNoId,                                    C::Static,  kLabel,              "Loan A",                              104,   60,   40,   8},
    {kNoId,                                    C::Static,  kLabel,              "Loan B",                             166,   60,   40,   8},
    {kNoId,                                    C::Static,  kLabel,              "Loan C",                             228,   60,   40,   8},
    {kNoId,                                    C::Static,  kLabel,              "Number of Payments:",                    6,   74,   96,   8},
    {kNoId,                                    C::Static,  kLabel,              "Annual Rate (%):",                       6,   92,   96,   8},
    {kNoId,                                    C::Static,  kLabel,              "Loan Principal ($):",                    6, 110,   96,   8},
    {kNoId,                                    C::Static,  kLabel,              "Points and Fees ($):",                   6, 128,   96,   8},
    {kNoId,                                    C::Static,  kLabel,              "Balloon Payment ($):",                   6, 146,   96,   8},
    {kNoId,                                    C::Static,  kLabel,              "Periodic Payment ($):",                  6, 166,   96,   8},
    {kNoId,                                    C::Static,  kLabel,              "Total Interest ($):",                    6, 178,   96,   8},
    {kNoId,                                    C::Static,  kLabel,              "Total Cost ($):",                        6, 190,   96,   8},
    {kNoId,                                    C::Static,  kLabel,              "Annual Percentage Rate (%):",            6, 202,   96,   8},
    {kNoId,                                    C::Static,  kLabel,              "Last Payment Due Date:",                 6, 214,   96,   8},
    // Loan A: each field and result after its label naming the column
    {LabelOf(ColumnId(0, kPaymentsItem)),      C::Static,  kColumnLabel,        "Loan A Number of Payments:",          104,   74, 150,   8},
    {ColumnId(0, kPaymentsItem),               C::Edit,    kEntry,              "",                                    104,   72,   32, 12},
    {LabelOf(ColumnId(0, kRateItem)),          C::Static,  kColumnLabel,        "Loan A Annual Rate (%):",             104,   92, 150,   8},
    {ColumnId(0, kRateItem),                   C::Edit,    kEntry,              "",                                    104,   90,   40, 12},
    {LabelOf(ColumnId(0, kPrincipalItem)),     C::Static,  kColumnLabel,        "Loan A Loan Principal ($):",          104, 110, 150,   8},
    {ColumnId(0, kPrincipalItem),              C::Edit,    kEntry,              "",                                    104, 108,   58, 12},
    {LabelOf(ColumnId(0, kFeesItem)),          C::Static,  kColumnLabel,        "Loan A Points and Fees ($):",         104, 128, 150,   8},
    {ColumnId(0, kFeesItem),                   C::Edit,    kEntry,              "",                                    104, 126,   58, 12},
    {LabelOf(ColumnId(0, kBalloonItem)),       C::Static,  kColumnLabel,        "Loan A Balloon Payment ($):",         104, 146, 150,   8},
    {ColumnId(0, kBalloonItem),                C::Edit,    kEntry,              "",                                    104, 144,   58, 12},
    {LabelOf(ColumnId(0, kPaymentItem)),       C::Static,  kColumnLabel,        "Loan A Periodic Payment ($):",        104, 166, 150,   8},
    {ColumnId(0, kPaymentItem),                C::Static,  kLabel,              "",                                    104, 166,   58,   8},
    {LabelOf(ColumnId(0, kTotalInterestItem)), C::Static,  kColumnLabel,        "Loan A Total Interest ($):",          104, 178, 150,   8},
    {ColumnId(0, kTotalInterestItem),          C::Static,  kLabel,              "",                                    104, 178,   58,   8},
    {LabelOf(ColumnId(0, kTotalCostItem)),     C::Static,  kColumnLabel,        "Loan A Total Cost ($):",              104, 190, 150,   8},
    {ColumnId(0, kTotalCostItem),              C::Static,  kLabel,              "",                                    104, 190,   58,   8},
    {LabelOf(ColumnId(0, kAprItem)),           C::Static,  kColumnLabel,        "Loan A Annual Percentage Rate (%):",  104, 202, 150,   8},
    {ColumnId(0, kAprItem),                    C::Static,  kLabel,              "",                                    104, 202,   58,   8},
    {LabelOf(ColumnId(0, kLastDueDateItem)),   C::Static,  kColumnLabel,        "Loan A Last Payment Due Date:",       104, 214, 150,   8},
    {ColumnId(0, kLastDueDateItem),            C::Static,  kLabel,              "",                                    104, 214,   58,   8},
    // Loan B: each field and result after its label naming the column
    {LabelOf(ColumnId(1, kPaymentsItem)),      C::Static,  kColumnLabel,        "Loan B Number of Payments:",         166,   74, 150,   8},
    {ColumnId(1, kPaymentsItem),               C::Edit,    kEntry,              "",                                   166,   72,   32, 12},
    {LabelOf(ColumnId(1, kRateItem)),          C::Static,  kColumnLabel,        "Loan B Annual Rate (%):",            166,   92, 150,   8},
    {ColumnId(1, kRateItem),                   C::Edit,    kEntry,              "",                                   166,   90,   40, 12},
    {LabelOf(ColumnId(1, kPrincipalItem)),     C::Static,  kColumnLabel,        "Loan B Loan Principal ($):",         166, 110, 150,   8},
    {ColumnId(1, kPrincipalItem),              C::Edit,    kEntry,              "",                                   166, 108,   58, 12},
    {LabelOf(ColumnId(1, kFeesItem)),          C::Static,  kColumnLabel,        "Loan B Points and Fees ($):",        166, 128, 150,   8},
    {ColumnId(1, kFeesItem),                   C::Edit,    kEntry,              "",                                   166, 126,   58, 12},
    {LabelOf(ColumnId(1, kBalloonItem)),       C::Static,  kColumnLabel,        "Loan B Balloon Payment ($):",        166, 146, 150,   8},
    {ColumnId(1, kBalloonItem),                C::Edit,    kEntry,              "",                                   166, 144,   58, 12},
    {LabelOf(ColumnId(1, kPaymentItem)),       C::Static,  kColumnLabel,        "Loan B Periodic Payment ($):",       166, 166, 150,   8},
    {ColumnId(1, kPaymentItem),                C::Static,  kLabel,              "",                                   166, 166,   58,   8},
    {LabelOf(ColumnId(1, kTotalInterestItem)), C::Static,  kColumnLabel,        "Loan B Total Interest ($):",         166, 178, 150,   8},
    {ColumnId(1, kTotalInterestItem),          C::Static,  kLabel,              "",                                   166, 178,   58,   8},
    {LabelOf(ColumnId(1, kTotalCostItem)),     C::Static,  kColumnLabel,        "Loan B Total Cost ($):",             166, 190, 150,   8},
    {ColumnId(1, kTotalCostItem),              C::Static,  kLabel,              "",                                   166, 190,   58,   8},
    {LabelOf(ColumnId(1, kAprItem)),           C::Static,  kColumnLabel,        "Loan B Annual Percentage Rate (%):", 166, 202, 150,   8},
    {ColumnId(1, kAprItem),                    C::Static,  kLabel,              "",                                   166, 202,   58,   8},
    {LabelOf(ColumnId(1, kLastDueDateItem)),   C::Static,  kColumnLabel,        "Loan B Last Payment Due Date:",      166, 214, 150,   8},
    {ColumnId(1, kLastDueDateItem),            C::Static,  kLabel,              "",                                   166, 214,   58,   8},
    // Loan C: each field and result after its label naming the column
    {LabelOf(ColumnId(2, kPaymentsItem)),      C::Static,  kColumnLabel,        "Loan C Number of Payments:",         228,   74, 150,   8},
    {ColumnId(2, kPaymentsItem),               C::Edit,    kEntry,              "",                                   228,   72,   32, 12},
    {LabelOf(ColumnId(2, kRateItem)),          C::Static,  kColumnLabel,        "Loan C Annual Rate (%):",            228,   92, 150,   8},
    {ColumnId(2, kRateItem),                   C::Edit,    kEntry,              "",                                   228,   90,   40, 12},
    {LabelOf(ColumnId(2, kPrincipalItem)),     C::Static,  kColumnLabel,        "Loan C Loan Principal ($):",         228, 110, 150,   8},
    {ColumnId(2, kPrincipalItem),              C::Edit,    kEntry,              "",                                   228, 108,   58, 12},
    {LabelOf(ColumnId(2, kFeesItem)),          C::Static,  kColumnLabel,        "Loan C Points and Fees ($):",        228, 128, 150,   8},
    {ColumnId(2, kFeesItem),                   C::Edit,    kEntry,              "",                                   228, 126,   58, 12},
    {LabelOf(ColumnId(2, kBalloonItem)),       C::Static,  kColumnLabel,        "Loan C Balloon Payment ($):",        228, 146, 150,   8},
    {ColumnId(2, kBalloonItem),                C::Edit,    kEntry,              "",                                   228, 144,   58, 12},
    {LabelOf(ColumnId(2, kPaymentItem)),       C::Static,  kColumnLabel,        "Loan C Periodic Payment ($):",       228, 166, 150,   8},
    {ColumnId(2, kPaymentItem),                C::Static,  kLabel,              "",                                   228, 166,   58,   8},
    {LabelOf(ColumnId(2, kTotalInterestItem)), C::Static,  kColumnLabel,        "Loan C Total Interest ($):",         228, 178, 150,   8},
    {ColumnId(2, kTotalInterestItem),          C::Static,  kLabel,              "",                                   228, 178,   58,   8},
    {LabelOf(ColumnId(2, kTotalCostItem)),     C::Static,  kColumnLabel,        "Loan C Total Cost ($):",             228, 190, 150,   8},
    {ColumnId(2, kTotalCostItem),              C::Static,  kLabel,              "",                                   228, 190,   58,   8},
    {LabelOf(ColumnId(2, kAprItem)),           C::Static,  kColumnLabel,        "Loan C Annual Percentage Rate (%):", 228, 202, 150,   8},
    {ColumnId(2, kAprItem),                    C::Static,  kLabel,              "",                                   228, 202,   58,   8},
    {LabelOf(ColumnId(2, kLastDueDateItem)),   C::Static,  kColumnLabel,        "Loan C Last Payment Due Date:",      228, 214, 150,   8},
    {ColumnId(2, kLastDueDateItem),            C::Static,  kLabel,              "",                                   228, 214,   58,   8},
    {LabelOf(kLowestCostText),                 C::Static,  kLabel,              "Lowest Total Cost:",                     6, 232,   70,   8},
    {kLowestCostText,                          C::Static,  kLabel,              "",                                    104, 232, 180,   8},
    {IDOK,                                     C::Button,  kDefaultButton,      "Calculate",                              6, 248,   40, 14},
    {IDCANCEL,                                 C::Button,  kButton,             "Cancel",                             244, 248,   40, 14},
};
// clang-format on

} // namespace

// The last four numbers are the position, 22 and 10, and the size, 290 by 270, in dialog units,
// which scale with the dialog's font, so another font resizes the whole layout. The size just
// holds the table: Loan C's widest fields end at 228 + 58 = 286 and the buttons at 248 + 14 = 262.
// A fourth column at the same step would start at 290, outside the dialog, so it would need a
// greater width here as well as new entries above. A new result row likewise means moving the
// lowest cost line and the buttons down and raising the height.
const DialogTemplate kCompareTemplate = {
    "COMPARE", "Compare Loans", kCalculatorStyle, kSansSerif8, 22, 10, 290, 270, kCompareControls,
};
