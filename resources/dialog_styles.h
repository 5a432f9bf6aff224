// Inside resources/: the styles and the font that the calculator dialogs'
// templates share, so that every calculator looks and behaves alike.
#pragma once

#include "platform/kernel/module_resources.h"
#include "platform/types.h"

inline constexpr DWORD kCalculatorStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
inline constexpr FontSpec kSansSerif8 = {"MS Sans Serif", 8};

// A control that nothing refers to by its id.
inline constexpr int kNoId = -1;

// clang-format off
inline constexpr DWORD kLabel         = SS_LEFT | WS_GROUP;
inline constexpr DWORD kEntry         = ES_LEFT | WS_BORDER | WS_GROUP | WS_TABSTOP;
inline constexpr DWORD kChoiceFirst   = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP; // a group of choices: Tab stops at it
inline constexpr DWORD kChoice        = BS_AUTORADIOBUTTON;
inline constexpr DWORD kUnknownFirst  = BS_AUTORADIOBUTTON | WS_GROUP;              // no tab stop: Tab passes them
inline constexpr DWORD kUnknown       = BS_AUTORADIOBUTTON;
inline constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
inline constexpr DWORD kButton        = BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP;
// clang-format on

using C = ControlClass;
