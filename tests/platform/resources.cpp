// A small module of our own for the platform's tests: one dialog with two
// radio groups, two entry fields, a label, and a default and a cancel button;
// one with list boxes; a menu bar with one drop-down; a small icon and a small
// bitmap.

#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "tests/platform/test_dialog.h"

namespace {

using C = ControlClass;
constexpr DWORD kEntry = WS_BORDER | WS_GROUP | WS_TABSTOP;

// clang-format off
constexpr ControlTemplate kControls[] = {
    // id              class      style                                        text     x   y   cx  cy
    {kFirstRadio,    C::Button, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "One",   4,  4,  40, 10},
    {kSecondRadio,   C::Button, BS_AUTORADIOBUTTON,                         "Two",   4,  16, 40, 10},
    {kThirdRadio,    C::Button, BS_AUTORADIOBUTTON,                         "Three", 4,  28, 40, 10},
    {kOtherRadio,    C::Button, BS_AUTORADIOBUTTON | WS_GROUP,              "Other", 60, 4,  40, 10},
    {kFieldLabel,    C::Static, SS_LEFT | WS_GROUP,                         "Name:", 4,  44, 30, 8},
    {kField,         C::Edit,   kEntry,                                     "",      40, 42, 60, 12},
    {kSecondField,   C::Edit,   kEntry,                                     "",      40, 58, 60, 12},
    {IDOK,           C::Button, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,   "OK",    4,  76, 40, 14},
    {kOtherButton,   C::Button, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP,      "Other", 48, 76, 40, 14},
    {IDCANCEL,       C::Button, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP,      "Cancel", 92, 76, 40, 14},
};
// clang-format on

constexpr DialogTemplate kTestDialog = {
    "Test", "Test Dialog", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, {"MS Sans Serif", 8}, 10, 10, 140,
    96,     kControls,
};

// One item high, as the calculators' lists are.
constexpr DWORD kListStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;

// clang-format off
constexpr ControlTemplate kListControls[] = {
    // id              class       style                                       text          x   y   cx  cy
    {kField,         C::Edit,    kEntry,                                     "",           60, 4,  60, 12},
    {kListLabel,     C::Static,  SS_LEFT | WS_GROUP,                         "Frequency:", 4,  22, 50, 8},
    {kList,          C::ListBox, kListStyle,                                 "",           60, 20, 70, 12},
    {kQuietList,     C::ListBox, WS_VSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, "",       60, 36, 70, 14},
    {IDOK,           C::Button,  BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,   "OK",         4,  76, 40, 14},
    {IDCANCEL,       C::Button,  BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP,      "Cancel",     92, 76, 40, 14},
};
// clang-format on

constexpr DialogTemplate kListDialog = {
    "Lists",
    "Lists",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    {"MS Sans Serif", 8},
    10,
    10,
    140,
    96,
    kListControls,
};

constexpr DWORD kLinesStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | kEntry;
constexpr DWORD kPageStyle =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;

// clang-format off
constexpr ControlTemplate kEditorControls[] = {
    // id              class     style                                        text     x    y   cx   cy
    {kField,         C::Edit,   kEntry,                                     "",       60,  4,  60,  12},
    {kLinesLabel,    C::Static, SS_LEFT | WS_GROUP,                         "Flows:", 4,   22, 50,  8},
    {kLines,         C::Edit,   kLinesStyle,                                "",       60,  20, 80,  40},
    {kPage,          C::Edit,   kPageStyle | WS_GROUP,                      "",       150, 4,  100, 60},
    {kPlainLines,    C::Edit,   ES_MULTILINE | kEntry,                      "",       60,  64, 80,  24},
    {IDOK,           C::Button, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,   "OK",     4,   96, 40,  14},
    {IDCANCEL,       C::Button, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP,      "Cancel", 92,  96, 40,  14},
};
// clang-format on

constexpr DialogTemplate kEditorDialog = {
    "Editors",
    "Editors",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    {"MS Sans Serif", 8},
    10,
    10,
    256,
    116,
    kEditorControls,
};

// A window the user can resize and maximize, filled by one page.
constexpr ControlTemplate kSizableControls[] = {
    {kPage, C::Edit, kPageStyle, "", 0, 0, 120, 80},
};

constexpr DialogTemplate kSizableDialog = {
    "Sizable",
    "Sizable",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX,
    {"Courier", 10},
    6,
    18,
    120,
    80,
    kSizableControls,
};

// clang-format off
constexpr ControlTemplate kPictureControls[] = {
    // id              class      style                                        text    x   y   cx   cy  class
    {kField,         C::Edit,   kEntry,                                     "",     4,  4,  60,  12},
    {kPicture,       C::Custom, WS_GROUP | WS_TABSTOP,                      "",     4,  20, 120, 60, "TestPicture"},
    {kValueLine,     C::Static, SS_LEFT | SS_LIVE | WS_GROUP,               "",     4,  82, 120, 8},
    {IDOK,           C::Button, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,   "OK",   4,  96, 40,  14},
    {IDCANCEL,       C::Button, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP,      "Cancel", 92, 96, 40, 14},
};
// clang-format on

constexpr DialogTemplate kPictureDialog = {
    "Picture",
    "Picture",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    {"MS Sans Serif", 8},
    10,
    10,
    140,
    116,
    kPictureControls,
};

// clang-format off
constexpr ControlTemplate kResultControls[] = {
    // id              class      style                                        text           x   y   cx  cy
    {kFieldLabel,    C::Static, SS_LEFT | WS_GROUP,                         "Name:",       4,  6,  40, 8},
    {kField,         C::Edit,   kEntry,                                     "",            50, 4,  60, 12},
    {kResultCaption, C::Static, SS_LEFT | WS_GROUP,                         "Payment ($):", 4, 22, 44, 8},
    {kResult,        C::Static, SS_LEFT | WS_GROUP,                         "0.0",         50, 22, 60, 8},
    {kNote,          C::Static, SS_LEFT | WS_GROUP,                         "Fill in all but one", 4, 34, 100, 8},
    {IDOK,           C::Button, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,   "OK",          4,  50, 40, 14},
};
// clang-format on

constexpr DialogTemplate kResultDialog = {
    "Results",
    "Results",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    {"MS Sans Serif", 8},
    10,
    10,
    120,
    70,
    kResultControls,
};

constexpr const DialogTemplate* kDialogs[] = {&kTestDialog,    &kListDialog,    &kEditorDialog,
                                              &kSizableDialog, &kPictureDialog, &kResultDialog};

constexpr MenuItemTemplate kFileItems[] = {
    {MenuItemTemplate::Command, "&Open", 101, {}},
    {MenuItemTemplate::Separator, nullptr, 0, {}},
    {MenuItemTemplate::Command, "E&xit", 102, {}},
};
constexpr MenuItemTemplate kBarItems[] = {
    {MenuItemTemplate::Popup, "&File", 0, kFileItems},
    {MenuItemTemplate::Command, "&Help", 103, {}},
};
constexpr MenuTemplate kTestMenu = {"TestMenu", kBarItems};
constexpr const MenuTemplate* kMenus[] = {&kTestMenu};

constexpr PaletteEntry kPalette[] = {{'x', RGB(0, 0, 0)}};
constexpr const char* kIconRows[] = {"x.", ".x"};
constexpr ImageTemplate kTestIcon = {"TestIcon", kPalette, kIconRows};
constexpr const ImageTemplate* kIcons[] = {&kTestIcon};
constexpr const char* kBitmapRows[] = {"x..", ".x."};
constexpr ImageTemplate kTestBitmap = {"TestBitmap", kPalette, kBitmapRows};
constexpr const ImageTemplate* kBitmaps[] = {&kTestBitmap};

// Keys for the test menu's commands; Ctrl+C is listed only to show that a
// field's own key never becomes an accelerator.
constexpr AcceleratorEntry kTestKeys[] = {
    {FVIRTKEY | FCONTROL, 'O', 101}, // "&Open", in the File menu
    {FVIRTKEY | FCONTROL, 'H', 103}, // "&Help", on the menu bar itself
    {FVIRTKEY | FCONTROL, 'C', 102},
};
constexpr AcceleratorTemplate kTestAccelerators = {"TestKeys", kTestKeys};
constexpr const AcceleratorTemplate* kAccelerators[] = {&kTestAccelerators};

} // namespace

const ModuleResources kModuleResources = {kDialogs, kMenus, kIcons, kBitmaps, kAccelerators};
