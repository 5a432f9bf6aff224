// The loan amortization dialog and the schedule window it opens.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/dialog_styles.h"
#include "resources/loan_ids.h"
#include "resources/schedule_ids.h"

namespace {

using namespace LoanControl;

// clang-format off
constexpr DWORD kNameEntry          = kEntry | ES_AUTOHSCROLL;                                      // longer than it is wide
// LBS_NOTIFY makes the list tell the dialog when the selection changes or an item is
// double-clicked; without it the dialog would hear of neither.
constexpr DWORD kFrequencyListStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP;  // one line high, not sorted
// Without WS_GROUP the arrow keys move between this button and the one before it, while WS_TABSTOP
// still lets Tab stop here.
constexpr DWORD kNextButton         = BS_PUSHBUTTON | WS_TABSTOP;                                   // in the group before it

// There are no --> buttons: the periodic payment is a static text, so it can only be a result.
// Calculate and Schedule form one group, and Cancel opens its own. An entry put between the first
// two must not carry WS_GROUP, or it would split them.
constexpr ControlTemplate kAmortControls[] = {
    // id                        class       style                text                       x    y    cx   cy
    {LabelOf(kPreparedForField), C::Static,  kLabel,              "Prepared for:",           2,   6,   46,  8},
    {kPreparedForField,          C::Edit,    kNameEntry,          "",                        48,  4,   126, 12},
    {LabelOf(kDueDateField),     C::Static,  kLabel,              "First Payment Due Date:", 20,  24,  80,  8},
    {kDueDateField,              C::Edit,    kEntry,              "",                        104, 22,  48,  12},
    {LabelOf(kFrequencyList),    C::Static,  kLabel,              "Payments are Made:",      20,  40,  70,  8},
    {kFrequencyList,             C::ListBox, kFrequencyListStyle, "",                        106, 40,  70,  14},
    {LabelOf(kPaymentsField),    C::Static,  kLabel,              "Number of Payments:",     20,  58,  70,  8},
    {kPaymentsField,             C::Edit,    kEntry,              "",                        104, 56,  32,  12},
    {LabelOf(kRateField),        C::Static,  kLabel,              "Annual Rate (%):",        20,  76,  56,  8},
    {kRateField,                 C::Edit,    kEntry,              "",                        104, 74,  40,  12},
    {LabelOf(kPrincipalField),   C::Static,  kLabel,              "Loan Principal ($):",     20,  94,  64,  8},
    {kPrincipalField,            C::Edit,    kEntry,              "",                        104, 92,  60,  12},
    {LabelOf(kBalloonField),     C::Static,  kLabel,              "Balloon Payment ($):",    20,  112, 68,  8},
    {kBalloonField,              C::Edit,    kEntry,              "",                        104, 110, 60,  12},
    {LabelOf(kPaymentText),      C::Static,  kLabel,              "Periodic Payment ($):",   20,  132, 70,  8},
    {kPaymentText,               C::Static,  kLabel,              "0.0",                     104, 132, 62,  8},   // the result
    {IDOK,                       C::Button,  kDefaultButton,      "Calculate",               6,   150, 40,  14},
    {kScheduleButton,            C::Button,  kNextButton,         "Schedule",                68,  150, 40,  14},
    {IDCANCEL,                   C::Button,  kButton,             "Cancel",                  130, 150, 40,  14},
};

// Sizable, and the text fills it; Enter makes a line break in the text.
constexpr DWORD kScheduleStyle     = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
// In a multi-line edit control ES_AUTOHSCROLL also turns word wrap off, so a long schedule row
// stays on one line and is reached with the horizontal bar.
constexpr DWORD kScheduleTextStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL |
                                     WS_HSCROLL | WS_TABSTOP;
// Courier gives every character the same width, so text padded with spaces lines up in columns.
constexpr FontSpec kCourier10      = {"Courier", 10};

// The size equals that of kSchTemplate, 162 by 118, so the text fills the window as it opens;
// change both together.
constexpr ControlTemplate kScheduleControls[] = {
    // id                            class    style               text x y  cx   cy
    {ScheduleControl::kScheduleText, C::Edit, kScheduleTextStyle, "", 0, 0, 162, 118},  // no border; not read-only
};
// clang-format on

} // namespace

// The frequency list ends at 106 + 70 = 176, so the width of 178 leaves 2 units beside it; the
// buttons end at 164, 8 above the bottom.
const DialogTemplate kAmortTemplate = {
    "AMORT", "Loan Amortization", kCalculatorStyle, kSansSerif8, 22, 16, 178, 172, kAmortControls,
};

// The units here follow Courier 10, not the calculators' 8-point font, so equal numbers give a
// different size on the screen than in the loan dialog.
const DialogTemplate kSchTemplate = {
    "SCH", "Loan Amortization Schedule", kScheduleStyle, kCourier10, 6, 18, 162, 118, kScheduleControls,
};
