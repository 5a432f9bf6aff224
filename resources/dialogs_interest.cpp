// The interest calculators' dialogs.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/certificate_ids.h"
#include "resources/compound_ids.h"
#include "resources/dated_ids.h"
#include "resources/dialog_styles.h"

namespace {

// clang-format off
namespace CompoundDialog {
using namespace CompoundControl;
// The order of the entries is the Tab order and also sets the radio group: kUnknownFirst opens it
// with WS_GROUP, and the next label, whose kLabel style has WS_GROUP too, ends it. Checking one
// --> button clears the other three only while all four stay in that run. Each --> button shares
// its y with its field, such as 40 for the periods and 100 for the future value. The periods per
// year have no such button, so they can't be picked as the unknown.
constexpr ControlTemplate kCompoundControls[] = {
    // id                                 class      style           text                             x    y    cx   cy
    {LabelOf(kPeriodsPerYearField),       C::Static, kLabel,         "Compounding Periods per Year:", 14,  8,   104, 8},
    {kPeriodsPerYearField,                C::Edit,   kEntry,         "",                              118, 8,   24,  12},
    {UnknownButtonOf(kPeriodsField),      C::Button, kUnknownFirst,  "-->",                           22,  40,  22,  10},
    {UnknownButtonOf(kRateField),         C::Button, kUnknown,       "-->",                           22,  60,  22,  10},
    {UnknownButtonOf(kPresentValueField), C::Button, kUnknown,       "-->",                           22,  80,  22,  10},
    {UnknownButtonOf(kFutureValueField),  C::Button, kUnknown,       "-->",                           22,  100, 22,  10},
    {kUnknownGroup,                       C::Button, BS_GROUPBOX,    "Unknown",                       6,   24,  40,  92},
    {LabelOf(kPeriodsField),              C::Static, kLabel,         "Number of Periods:",            54,  40,  64,  8},
    {kPeriodsField,                       C::Edit,   kEntry,         "",                              118, 40,  44,  12},
    {LabelOf(kRateField),                 C::Static, kLabel,         "Annual Rate (%):",              54,  60,  56,  8},
    {kRateField,                          C::Edit,   kEntry,         "",                              118, 60,  40,  12},
    {LabelOf(kPresentValueField),         C::Static, kLabel,         "Present Value ($):",            54,  80,  60,  8},
    {kPresentValueField,                  C::Edit,   kEntry,         "",                              118, 80,  60,  12},
    {LabelOf(kFutureValueField),          C::Static, kLabel,         "Future Value ($):",             54,  100, 60,  8},
    {kFutureValueField,                   C::Edit,   kEntry,         "",                              118, 100, 60,  12},
    {IDOK,                                C::Button, kDefaultButton, "Calculate",                     54,  124, 40,  14},
    {IDCANCEL,                            C::Button, kButton,        "Cancel",                        118, 124, 40,  14},
};
} // namespace CompoundDialog
// clang-format on

} // namespace

// The values go in by position: name, caption, style, font, then x, y, width and height, then the
// controls. The width of 184 leaves 6 units beside the widest fields, which end at 118 + 60 = 178,
// and the height of 146 leaves 8 under the buttons, which end at 124 + 14 = 138. The definition
// stands outside the unnamed namespace because dialogs.h declares it extern; without that
// declaration in view a const object would be local to this file.
const DialogTemplate kCompoundTemplate = {
    "Compound",
    "Compound Interest",
    kCalculatorStyle,
    kSansSerif8,
    12,
    18,
    184,
    146,
    CompoundDialog::kCompoundControls,
};

namespace {

// clang-format off
namespace DatedDialogs {
using namespace DatedControl;
// There are two radio groups, the year basis and the unknown. The labels between them carry
// WS_GROUP, so choosing 360 days doesn't clear the chosen unknown. The bank discount table uses
// the same DatedControl ids but has no basis buttons, so code that serves both dialogs can't count
// on finding them. The day box is a text inside a separate frame: 16 by 8 at 162, 58 sits 2 units
// in from each side of 20 by 12 at 160, 56, so the two must move together.
constexpr ControlTemplate kSimpleControls[] = {
    // id                                 class      style           text                       x    y    cx   cy
    {kExactBasisButton,                   C::Button, kChoiceFirst,   "365 days/year",           48,  16,  60,  10},  // year basis
    {kBankersRuleButton,                  C::Button, kChoice,        "360 days/year",           116, 16,  56,  10},  // year basis
    {kNoId,                               C::Button, BS_GROUPBOX,    "Select for Calculation:", 44,  4,   136, 28},
    {LabelOf(kStartDateField),            C::Static, kLabel,         "Start Date:",             72,  40,  38,  8},
    {kStartDateField,                     C::Edit,   kEntry,         "",                        110, 38,  46,  12},
    {LabelOf(kEndDateField),              C::Static, kLabel,         "End Date:",               72,  58,  34,  8},
    {kEndDateField,                       C::Edit,   kEntry,         "",                        110, 56,  46,  12},
    {kNoId,                               C::Static, SS_BLACKFRAME,  nullptr,                   160, 56,  20,  12},
    {kDayBox,                             C::Static, kLabel,         "Day",                     162, 58,  16,  8},   // the day box
    {UnknownButtonOf(kDaysField),         C::Button, kUnknownFirst,  "-->",                     22,  82,  22,  10},
    {UnknownButtonOf(kRateField),         C::Button, kUnknown,       "-->",                     22,  102, 22,  10},
    {UnknownButtonOf(kPresentValueField), C::Button, kUnknown,       "-->",                     22,  122, 22,  10},
    {UnknownButtonOf(kFutureValueField),  C::Button, kUnknown,       "-->",                     22,  142, 22,  10},
    {kNoId,                               C::Button, BS_GROUPBOX,    "Unknown",                 6,   66,  40,  90},
    {LabelOf(kDaysField),                 C::Static, kLabel,         "Number of Days:",         50,  84,  58,  8},
    {kDaysField,                          C::Edit,   kEntry,         "",                        110, 82,  32,  12},
    {LabelOf(kRateField),                 C::Static, kLabel,         "Annual Rate (%):",        50,  104, 56,  8},
    {kRateField,                          C::Edit,   kEntry,         "",                        110, 102, 40,  12},
    {LabelOf(kPresentValueField),         C::Static, kLabel,         "Present Value ($):",      50,  124, 60,  8},
    {kPresentValueField,                  C::Edit,   kEntry,         "",                        110, 122, 60,  12},
    {LabelOf(kFutureValueField),          C::Static, kLabel,         "Future Value ($):",       50,  144, 58,  8},
    {kFutureValueField,                   C::Edit,   kEntry,         "",                        110, 142, 60,  12},
    {LabelOf(kInterestText),              C::Static, kLabel,         "Interest ($):",           66,  162, 42,  8},
    {kInterestText,                       C::Static, kLabel,         "",                        110, 162, 62,  8},   // the interest result
    {IDOK,                                C::Button, kDefaultButton, "Calculate",               50,  178, 40,  14},
    {IDCANCEL,                            C::Button, kButton,        "Cancel",                  110, 178, 40,  14},
};

// The ids are those of the simple interest table, so kRateField here holds the discount rate. Its
// label ends at 50 + 62 = 112 and would overlap a field at 110, where the other table has its
// column; here the column is at 116. With no basis choice above, the rows from the unknowns down
// sit 28 units higher, such as the days field at 54 instead of 82. The entry fields lack
// ES_AUTOHSCROLL, so each takes no more text than fits its width, and narrowing one shortens what
// can be typed.
constexpr ControlTemplate kBkdControls[] = {
    // id                                 class      style           text                  x    y    cx  cy
    {LabelOf(kStartDateField),            C::Static, kLabel,         "Start Date:",        78,  14,  38, 8},
    {kStartDateField,                     C::Edit,   kEntry,         "",                   116, 12,  46, 12},
    {LabelOf(kEndDateField),              C::Static, kLabel,         "End Date:",          78,  32,  34, 8},
    {kEndDateField,                       C::Edit,   kEntry,         "",                   116, 30,  46, 12},
    {kNoId,                               C::Static, SS_BLACKFRAME,  nullptr,              166, 30,  20, 12},
    {kDayBox,                             C::Static, kLabel,         "Day",                168, 32,  16, 8},   // the day box
    {UnknownButtonOf(kDaysField),         C::Button, kUnknownFirst,  "-->",                22,  54,  22, 10},
    {UnknownButtonOf(kRateField),         C::Button, kUnknown,       "-->",                22,  74,  22, 10},
    {UnknownButtonOf(kPresentValueField), C::Button, kUnknown,       "-->",                22,  94,  22, 10},
    {UnknownButtonOf(kFutureValueField),  C::Button, kUnknown,       "-->",                22,  114, 22, 10},
    {kNoId,                               C::Button, BS_GROUPBOX,    "Unknown",            6,   38,  40, 90},
    {LabelOf(kDaysField),                 C::Static, kLabel,         "Number of Days:",    50,  56,  58, 8},
    {kDaysField,                          C::Edit,   kEntry,         "",                   116, 54,  32, 12},
    {LabelOf(kRateField),                 C::Static, kLabel,         "Discount Rate (%):", 50,  76,  62, 8},
    {kRateField,                          C::Edit,   kEntry,         "",                   116, 74,  40, 12},
    {LabelOf(kPresentValueField),         C::Static, kLabel,         "Present Value ($):", 50,  96,  60, 8},
    {kPresentValueField,                  C::Edit,   kEntry,         "",                   116, 94,  60, 12},
    {LabelOf(kFutureValueField),          C::Static, kLabel,         "Future Value ($):",  50,  116, 58, 8},
    {kFutureValueField,                   C::Edit,   kEntry,         "",                   116, 114, 60, 12},
    {LabelOf(kInterestText),              C::Static, kLabel,         "Interest ($):",      66,  134, 42, 8},
    {kInterestText,                       C::Static, kLabel,         "",                   116, 134, 62, 8},   // the interest result
    {IDOK,                                C::Button, kDefaultButton, "Calculate",          50,  150, 40, 14},
    {IDCANCEL,                            C::Button, kButton,        "Cancel",             116, 150, 40, 14},
};
} // namespace DatedDialogs
// clang-format on

} // namespace

// The year basis box and the day frame both reach 180 (44 + 136 and 160 + 20), so the width of 184
// leaves 4 units beside them. The buttons end at 178 + 14 = 192, 4 short of the height of 196, so
// a new row needs the height raised by as much as the buttons move down. No count of controls is
// given here, so the table can grow without one to keep in step.
const DialogTemplate kSimpleTemplate = {
    "Simple", "Exact Simple Interest",       kCalculatorStyle, kSansSerif8, 16, 16, 184,
    196,      DatedDialogs::kSimpleControls,
};

// The day frame ends at 166 + 20 = 186 and the buttons at 150 + 14 = 164, so 194 by 172 leaves 8
// units on both sides. The units come from the dialog's font, a quarter of its average character
// width across and an eighth of its height down, so another font rescales the window and its
// controls together.
const DialogTemplate kBkdTemplate = {
    "Bkd", "Bank Discount", kCalculatorStyle, kSansSerif8, 16, 16, 194, 172, DatedDialogs::kBkdControls,
};

namespace {

// One item high, in the order added, the user's changes notified.
constexpr DWORD kOneLineList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;
// A static text the dialog fills with a result.
constexpr DWORD kResult = SS_LEFT;

// clang-format off
namespace CertificateDialog {
using namespace CertificateControl;
// Only the present and the future value have --> buttons, so the term and the rate can't be picked
// as the unknown. The term's label comes before the unit list, not before its field: the row reads
// label, unit, amount at 36, 78 and 124, and Tab reaches the unit first. The three results stand
// after the buttons here though they are drawn above them, at 154 to 178 against 194; as static
// texts they take no focus, so this doesn't disturb the Tab order.
constexpr ControlTemplate kCofDControls[] = {
    // id                                 class       style           text                      x    y    cx  cy
    {kCompoundButton,                     C::Button,  kChoiceFirst,   "Compound Interest",      60,  16,  74, 10},  // CD type, a tab stop
    {kSimpleButton,                       C::Button,  kChoice,        "Simple Interest",        60,  28,  62, 10},  // CD type
    {kNoId,                               C::Button,  BS_GROUPBOX,    "CD Type",                54,  4,   84, 40},
    {LabelOf(kPeriodList),                C::Static,  kLabel,         "Compounding Period is:", 36,  52,  78, 8},
    {kPeriodList,                         C::ListBox, kOneLineList,   "",                       116, 52,  68, 12},  // compounding period
    {LabelOf(kTermField),                 C::Static,  kLabel,         "CD Term in:",            36,  68,  40, 8},
    {kTermUnitList,                       C::ListBox, kOneLineList,   "",                       78,  68,  38, 14},  // term unit
    {kTermField,                          C::Edit,    kEntry,         "",                       124, 66,  40, 12},  // the term
    {LabelOf(kIssueDateField),            C::Static,  kLabel,         "CD Issue Date:",         54,  84,  64, 8},
    {kIssueDateField,                     C::Edit,    kEntry,         "",                       124, 82,  46, 12},
    {LabelOf(kRateField),                 C::Static,  kLabel,         "Annual Rate (%):",       54,  100, 60, 8},
    {kRateField,                          C::Edit,    kEntry,         "",                       124, 98,  40, 12},
    {UnknownButtonOf(kPresentValueField), C::Button,  kUnknownFirst,  "-->",                    22,  118, 22, 10},
    {UnknownButtonOf(kFutureValueField),  C::Button,  kUnknown,       "-->",                    22,  134, 22, 10},
    {kNoId,                               C::Button,  BS_GROUPBOX,    "Unknown",                6,   104, 40, 48},
    {LabelOf(kPresentValueField),         C::Static,  kLabel,         "Present Value ($):",     54,  120, 60, 8},
    {kPresentValueField,                  C::Edit,    kEntry,         "",                       124, 118, 60, 12},
    {LabelOf(kFutureValueField),          C::Static,  kLabel,         "Future Value ($):",      54,  136, 66, 8},
    {kFutureValueField,                   C::Edit,    kEntry,         "",                       124, 134, 60, 12},
    {IDOK,                                C::Button,  kDefaultButton, "Calculate",              54,  194, 40, 14},
    {IDCANCEL,                            C::Button,  kButton,        "Cancel",                 124, 194, 40, 14},
    {LabelOf(kInterestText),              C::Static,  kLabel,         "Interest Earned ($):",   54,  154, 72, 8},
    {kInterestText,                       C::Static,  kResult,        "0.0",                    130, 154, 58, 8},   // interest earned
    {LabelOf(kYieldText),                 C::Static,  kLabel,         "Yield to Maturity (%):", 54,  166, 72, 8},
    {kYieldText,                          C::Static,  kResult,        "0.0",                    130, 166, 58, 8},   // yield to maturity
    {LabelOf(kMaturityText),              C::Static,  kLabel,         "Maturity Date:",         54,  178, 66, 8},
    {kMaturityText,                       C::Static,  kResult,        "",                       130, 178, 48, 8},   // maturity date
};
} // namespace CertificateDialog
// clang-format on

} // namespace

// The result texts reach furthest right, to 130 + 58 = 188, so the width of 190 leaves only 2
// units: a wider result needs this width raised too. At 4 units to an average character, 58 units
// hold about 14, and as the texts are one line high and don't scroll, what doesn't fit is not
// seen. The buttons end at 194 + 14 = 208, 4 short of the height.
const DialogTemplate kCofDTemplate = {
    "CofD", "Certificate of Deposit (CD)",    kCalculatorStyle, kSansSerif8, 12, 18, 190,
    212,    CertificateDialog::kCofDControls,
};
