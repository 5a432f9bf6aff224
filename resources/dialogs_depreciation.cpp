// The depreciation dialog and the schedule window it opens.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/depreciation_ids.h"
#include "resources/dialog_styles.h"

namespace {

using namespace DepreciationControl;

// clang-format off
constexpr DWORD kMethodListStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP;  // one line high, not sorted
// With no WS_GROUP, the arrow keys treat this button as part of the group already open, while
// WS_TABSTOP still lets Tab stop on it. BS_PUSHBUTTON keeps it a plain button, so it does not take
// the default role from Calculate.
constexpr DWORD kNextButton      = BS_PUSHBUTTON | WS_TABSTOP;                                   // in the group before it

// Labels run from x 6 to 120 and the controls start at 122, so a longer label text has no room to
// grow without moving the right column. Entry rows are 16 apart from the cost down, and result
// rows 12 apart, as results have no box around them. The results are static texts that start empty
// and cannot be typed into. Tab follows the order of the entries, so a new field belongs at its
// place in the table, not at the end.
constexpr ControlTemplate kDepreciationControls[] = {
    // id                         class       style             text                                 x    y    cx   cy
    {LabelOf(kMethodList),        C::Static,  kLabel,           "Method:",                           6,   8,   114,  8},
    {kMethodList,                 C::ListBox, kMethodListStyle, "",                                  122, 8,   92,  14},
    {LabelOf(kCostField),         C::Static,  kLabel,           "Asset Cost ($):",                   6,   28,  114,  8},
    {kCostField,                  C::Edit,    kEntry,           "",                                  122, 26,  60,  12},
    {LabelOf(kSalvageField),      C::Static,  kLabel,           "Salvage Value ($):",                6,   44,  114,  8},
    {kSalvageField,               C::Edit,    kEntry,           "",                                  122, 42,  60,  12},
    {LabelOf(kLifeField),         C::Static,  kLabel,           "Useful Life (years):",              6,   60,  114,  8},
    {kLifeField,                  C::Edit,    kEntry,           "",                                  122, 58,  24,  12},
    {LabelOf(kFactorField),       C::Static,  kLabel,           "Declining Balance Factor (%):",     6,   76,  114, 8},
    {kFactorField,                C::Edit,    kEntry,           "",                                  122, 74,  40,  12},
    {LabelOf(kYearField),         C::Static,  kLabel,           "Year:",                             6,   92,  114,  8},
    {kYearField,                  C::Edit,    kEntry,           "",                                  122, 90,  24,  12},
    {LabelOf(kDepreciationText),  C::Static,  kLabel,           "Depreciation for the Year ($):",    6,   112, 114, 8},
    {kDepreciationText,           C::Static,  kLabel,           "",                                  122, 112, 70,  8},   // the results from here on
    {LabelOf(kAccumulatedText),   C::Static,  kLabel,           "Accumulated Depreciation ($):",     6,   124, 114, 8},
    {kAccumulatedText,            C::Static,  kLabel,           "",                                  122, 124, 70,  8},
    {LabelOf(kBookValueText),     C::Static,  kLabel,           "Book Value at Year End ($):",       6,   136, 114, 8},
    {kBookValueText,              C::Static,  kLabel,           "",                                  122, 136, 70,  8},
    {LabelOf(kRemainingText),     C::Static,  kLabel,           "Remaining Depreciable Value ($):",  6,   148, 114, 8},
    {kRemainingText,              C::Static,  kLabel,           "",                                  122, 148, 70,  8},
    {IDOK,                        C::Button,  kDefaultButton,   "Calculate",                         6,   166, 40,  14},
    {kScheduleButton,             C::Button,  kNextButton,      "Schedule",                          90,  166, 40,  14},
    {IDCANCEL,                    C::Button,  kButton,          "Cancel",                            174, 166, 40,  14},
};

// Sizable, and the text fills it; Enter makes a line break in the text.
constexpr DWORD kScheduleStyle     = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
// ES_AUTOHSCROLL turns off word wrap in a multi-line edit control, so a long line runs on to the
// right and the horizontal scroll bar reaches it. Without ES_WANTRETURN, Enter would go to the
// dialog's default button instead of the text.
constexpr DWORD kScheduleTextStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL |
                                     WS_HSCROLL | WS_TABSTOP;
// Courier is a fixed-pitch font, so columns padded with spaces line up; in a proportional font
// they would not.
constexpr FontSpec kCourier10      = {"Courier", 10};

// The text starts at the corner and has the window's own opening size, 162 by 118. These numbers
// hold only at opening: a template does not stretch its controls, so a resized window needs code
// to resize the text with it.
constexpr ControlTemplate kScheduleControls[] = {
    // id             class    style               text x y  cx   cy
    {kScheduleText,   C::Edit, kScheduleTextStyle, "", 0, 0, 162, 118},  // no border; not read-only
};
// clang-format on

} // namespace

// The size leaves a margin of 6 at the right and the bottom, matching the left: Cancel ends at 174
// + 40 = 214 of 220 and at 166 + 14 = 180 of 186.
const DialogTemplate kDepreciationTemplate = {
    "DEPREC", "Depreciation", kCalculatorStyle, kSansSerif8, 22, 16, 220, 186, kDepreciationControls,
};

// Keep 162 by 118 the same as the text control's size above, or the window opens with a bare strip
// or with part of the text and its scroll bars cut off. With no buttons in the table, the window
// is closed from its caption or system menu.
const DialogTemplate kDepreciationScheduleTemplate = {
    "DEPSCH", "Depreciation Schedule", kScheduleStyle, kCourier10, 6, 18, 162, 118, kScheduleControls,
};
