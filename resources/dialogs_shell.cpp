// The shell's and the printouts' own dialogs: the About box and the printing box.

#include "resources/dialogs.h"

#include "platform/types.h"
#include "resources/dialog_styles.h"

namespace {

// clang-format off
constexpr ControlTemplate kAboutControls[] = {
    // id     class      style                      text                        x   y   cx   cy
    {kNoId,  C::Static, SS_BLACKFRAME,             nullptr,                    22, 12, 102, 52}, // around the logo
    {IDOK,   C::Button, kDefaultButton,            "OK",                       56, 88, 32,  14},
    {kNoId,  C::Static, SS_CENTER,                 "Financial Analysis Tools", 4,  72, 136, 8},
};

constexpr ControlTemplate kPrintControls[] = {
    // id        class      style    text                                x   y   cx   cy
    {kNoId,     C::Static, SS_LEFT, "Printing Calculation Data now...", 6,  12, 106, 8},
    {IDCANCEL,  C::Button, kButton, "Cancel Printing",                  26, 32, 62,  14},
};
// clang-format on

// The system font; a caption and a dialog frame, no system menu, so no close box.
constexpr FontSpec kSystemFont = {nullptr, 0};
constexpr DWORD kAboutStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr DWORD kPrintStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

} // namespace

const DialogTemplate kAboutBoxTemplate = {
    "AboutBox", "About Coinwise", kAboutStyle, kSystemFont, 22, 16, 144, 106, kAboutControls,
};

// Its caption is set when it opens.
const DialogTemplate kPrintTemplate = {
    "PRINT", "", kPrintStyle, kSansSerif8, 30, 18, 116, 56, kPrintControls,
};
