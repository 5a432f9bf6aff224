// The installer's dialogs: the destination and the copy in progress. Their
// captions are set when they open.

#include "resources/install_dialogs.h"

#include "platform/types.h"
#include "resources/dialog_styles.h"

namespace {

// clang-format off
constexpr DWORD kPathEntry = ES_LEFT | ES_UPPERCASE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Ids 1 and 2 are the numbers of IDOK and IDCANCEL. The second and third texts are one sentence
// cut in two: the third begins at 30 + 16 = 46, right where the second ends, so they must be
// changed and moved together. The path field, 105, turns typed letters into capitals and scrolls
// when a path is wider than its 92 units.
constexpr ControlTemplate kInstallControls[] = {
    // id     class      style                       text                                                                                         x   y   cx   cy
    {kNoId, C::Static, SS_LEFT,                    "A new directory can be created on your hard disk to install this application.",            8,  8,  144, 18},
    {kNoId, C::Static, SS_LEFT,                    "A suggested drive and directory are shown below. If you prefer a different drive and/or", 6,  30, 146, 16},
    {kNoId, C::Static, SS_LEFT,                    "directory, type in the name below:",                                                      6,  46, 146, 8},
    {kNoId, C::Static, SS_LEFT,                    "Copy to:",                                                                                 12, 64, 30,  8},
    {105,   C::Edit,   kPathEntry,                 "",                                                                                         44, 62, 92,  12},
    {1,     C::Button, BS_PUSHBUTTON | WS_TABSTOP, "&OK",                                                                                      28, 84, 40,  14},
    {2,     C::Button, BS_PUSHBUTTON | WS_TABSTOP, "&Cancel",                                                                                  86, 84, 40,  14},
};

// Item 106 starts empty and has one line beside its label, which ends at 4 + 44 = 48. Cancel is
// the default button, so Enter cancels as Esc does.
constexpr ControlTemplate kCopyControls[] = {
    // id     class      style                                          text             x   y   cx   cy
    {kNoId, C::Static, SS_LEFT,                                       "Copying File:", 4,  18, 44,  8},
    {106,   C::Static, SS_LEFT,                                       "",              50, 18, 102, 8},
    {2,     C::Button, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,      "Cancel",        54, 40, 56,  14},
};
// clang-format on

} // namespace

// The extern declaration in the header gives this constant external linkage; without it a const
// would stay private to its file.
const DialogTemplate kInstallTemplate = {
    "install", "", kCalculatorStyle, kSansSerif8, 6, 18, 156, 104, kInstallControls,
};

// The button ends at 40 + 14 = 54, 4 units above the bottom edge.
const DialogTemplate kCopyTemplate = {
    "copy", "", kCalculatorStyle, kSansSerif8, 6, 18, 160, 58, kCopyControls,
};

namespace {

// A dialog is found by name through this list, so a new template needs a line here.
constexpr const DialogTemplate* kInstallerDialogs[] = {&kInstallTemplate, &kCopyTemplate};

} // namespace

// The order is dialogs, menus, icons, bitmaps, accelerators; the last four are empty.
const ModuleResources kInstallerResources = {kInstallerDialogs, {}, {}, {}, {}};
