// The handles, message words and constants of the windowing layer. The
// application above speaks in these terms only; nothing here knows the toolkit
// underneath.
#pragma once

#include <cstdint>
#include <memory>

using BOOL = int;
using BYTE = std::uint8_t;
using UINT = unsigned int;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG = std::int32_t;
using LONG_PTR = std::intptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// A handle is a small number into one of the platform's tables. Zero is "none";
// a handle whose object is gone simply no longer resolves, so a stale handle is
// harmless. Each kind has its own type so that a menu cannot be passed as a window.
template <class Kind> struct Handle {
    WORD value = 0;
    explicit constexpr operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
};
using HWND = Handle<struct WindowKind>;
using HMENU = Handle<struct MenuKind>;
using HICON = Handle<struct IconKind>;
using HCURSOR = Handle<struct CursorKind>;
using HBRUSH = Handle<struct BrushKind>;
using HFONT = Handle<struct FontKind>;
using HGLOBAL = Handle<struct GlobalMemoryKind>;
using HLOCAL = Handle<struct LocalMemoryKind>;
using HINSTANCE = Handle<struct InstanceKind>;

constexpr WORD LOWORD(LPARAM l) {
    return static_cast<WORD>(static_cast<std::uintptr_t>(l) & 0xFFFF);
}
constexpr WORD HIWORD(LPARAM l) {
    return static_cast<WORD>((static_cast<std::uintptr_t>(l) >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

using COLORREF = DWORD;
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

struct InputEvent; // the platform's own record of a keystroke; opaque above it

struct POINT {
    int x = 0;
    int y = 0;
};

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
    std::shared_ptr<const InputEvent> input; // set for keyboard messages
};

// Window messages.
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0005, // wParam: SIZE_RESTORED, SIZE_MINIMIZED or SIZE_MAXIMIZED; lParam: client width, height
    WM_SETFOCUS = 0x0007,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_SETFONT = 0x0030, // wParam: the HFONT's value; lParam: TRUE to repaint at once
    WM_GETFONT = 0x0031, // the HFONT's value the control was given, or 0
    WM_QUIT = 0x0012,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_INITMENUPOPUP = 0x0117,
    WM_USER = 0x0400,
};

// Edit control messages and notifications. A multi-line field's positions
// count each line break as the two characters ("\r\n") it reads as.
enum : UINT {
    EM_GETSEL = WM_USER + 0,
    EM_SETSEL = WM_USER + 1,
    EM_GETLINECOUNT = WM_USER + 10, // multi-line: the lines of the text; an empty text has one
    EM_LINEINDEX = WM_USER + 11,    // multi-line: wParam line (-1: the caret's); its first character, or -1
    EM_GETLINE = WM_USER + 20,      // multi-line: wParam line; lParam buffer, its first WORD the room;
                                    // returns the count copied, with no terminator
    EM_LIMITTEXT = WM_USER + 21,
    EM_LINEFROMCHAR = WM_USER + 25, // multi-line: wParam character (-1: the caret's); its line
};
enum : WORD {
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    EN_UPDATE = 0x0400,
    EN_ERRSPACE = 0x0500, // the control cannot hold the text it was given or typed
};

// List box messages and notifications. A list box holds its items in the
// order they were added (LBS_SORT is not offered), and at most one of them is
// selected.
enum : UINT {
    LB_ADDSTRING = WM_USER + 1,    // lParam: the item's text; returns its index, or LB_ERR
    LB_RESETCONTENT = WM_USER + 5, // every item gone, nothing selected
    LB_SETCURSEL = WM_USER + 7,    // wParam: the index to select, or -1 for none; no notification
    LB_GETCURSEL = WM_USER + 9,    // the selected index, or LB_ERR when nothing is selected
    LB_GETTEXT = WM_USER + 10,     // wParam: index; lParam: a buffer of LB_GETTEXTLEN + 1 characters
    LB_GETTEXTLEN = WM_USER + 11,  // wParam: index; the item's length, or LB_ERR
    LB_GETCOUNT = WM_USER + 12,
};
inline constexpr LRESULT LB_ERR = -1;
enum : WORD {
    LBN_SELCHANGE = 1, // the user changed the selection (keys, mouse, scroll bar, wheel)
};

// Button messages and notifications.
enum : UINT {
    BM_GETCHECK = WM_USER + 0,
    BM_SETCHECK = WM_USER + 1,
    BM_CLICK = WM_USER + 5, // a click as the mouse makes it: the focus, then the button's own action
};
enum : WORD {
    BN_CLICKED = 0,
};

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD DS_MODALFRAME = 0x00000080;
inline constexpr DWORD DS_SETFONT = 0x00000040;

// Control styles, in the low word of a control's style.
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_BLACKFRAME = 0x0007;
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD LBS_NOTIFY = 0x0001; // LBN_SELCHANGE goes to the dialog
inline constexpr DWORD LBS_SORT = 0x0002;   // not offered: items stay in the order added
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOW = 5,
};

// WM_SIZE's kinds of change.
enum : WPARAM {
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// Dialog command ids.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
};

// Virtual key codes, in MSG.wParam of WM_KEYDOWN and WM_KEYUP. Letters and
// digits are their upper-case characters; keys without a code here are 0.
enum : WORD {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21, // Page Up
    VK_NEXT = 0x22,  // Page Down
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F2 = 0x71,
};

// ---- Installer additions: upper-case entry fields, restoring a window ------

inline constexpr DWORD ES_UPPERCASE = 0x0008;
enum : int { SW_RESTORE = 9 };
