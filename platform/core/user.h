// Windows, dialogs, controls, menus, the message queue, message boxes, beeps,
// cursors and mouse capture: the user-interface calls the application is built on.
//
// Every call here runs on the one thread of the program. Messages sent with
// SendMessage reach the window's procedure at once (nested, if need be);
// messages posted with PostMessage wait in the queue for GetMessage.
#pragma once

#include "platform/core/resources.h"
#include "platform/types.h"

#include <cstddef>
#include <string>
#include <vector>

// ---- Window classes and windows -------------------------------------------

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

// Returns nonzero on success, 0 when the class name is taken or incomplete.
BOOL RegisterClass(const WNDCLASS& wc);

// Creates a top-level window of a registered class; returns no window when the
// class is unknown or WM_CREATE answers -1. The menu, when none is given, is
// the class menu.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param);

BOOL ShowWindow(HWND hwnd, int showCommand);
void UpdateWindow(HWND hwnd);

// Destroys the window, first every window it owns; each gets WM_DESTROY. The
// handle stops resolving at once; the toolkit's object goes at the next turn of
// the message loop, so a window may destroy itself from inside its own procedure.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// A disabled window takes no input: no keys, no clicks, no close box; a
// disabled dialog is greyed with all its controls, and enabling it gives each
// control back the state it had. Returns TRUE when it was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
// Moves and sizes a control within its dialog's client area, or a top-level
// window's client area on the screen, in pixels. A dialog's procedure hears of
// its new size with WM_SIZE. FALSE when the handle names no window.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// The window's client area: left and top 0, right and bottom its width and
// height in pixels (all 0 for a window that is gone). FALSE when it is gone.
BOOL GetClientRect(HWND hwnd, RECT* rect);
HWND GetParent(HWND hwnd);
// The name assistive technology reads for the window, in place of its visible
// text (a button showing "-->" says what it does).
void SetAccessibleName(HWND hwnd, const char* name);
int GetDlgCtrlID(HWND hwnd);
// Asked while an entry field tells its dialog of a change (EN_UPDATE): TRUE when
// the change put typed or pasted text in place of selected text; FALSE for any
// other change (a character typed at the caret, a deletion, text the program
// set) and for a window that is no single-line entry field.
BOOL EditReplacedSelection(HWND edit);

void SetWindowText(HWND hwnd, const char* text);
// Copies at most maxCount - 1 characters and a terminator; returns the count copied.
// A null buffer or a count below 1 is left alone and 0 returned; for a window
// that is gone the buffer gets an empty text.
int GetWindowText(HWND hwnd, char* buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Messages --------------------------------------------------------------

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Waits for the next message; returns FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg);
enum : UINT { PM_NOREMOVE = 0, PM_REMOVE = 1 };
// Takes the next message if there is one, without waiting for new input.
BOOL PeekMessage(MSG* msg, UINT removeFlag);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

// ---- Dialogs ---------------------------------------------------------------

// A modeless dialog from the named template, owned by `owner`. The procedure
// gets WM_INITDIALOG with `param`; when it answers TRUE the focus goes to the
// first tab stop. Returns no window when the template is unknown.
// A template with WS_THICKFRAME makes a dialog the user can resize (with
// WS_MAXIMIZEBOX, maximize); every other dialog keeps its template's size.
// Each dialog's procedure gets WM_SIZE once its WM_INITDIALOG is over, and
// again whenever its client area changes size or it is maximized or restored.
// SetFocus on a dialog gives the focus to the control that last had it there,
// or, when that one cannot take it, to the first tab stop.
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc, LPARAM param);
inline HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}
// A modal dialog: the owner is disabled until EndDialog; returns its result, or -1.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
void EndDialog(HWND dialog, int result);

// Tab, Shift+Tab, the arrow keys within a group, Enter (the focused push button,
// else the default button) and Esc (IDCANCEL) for the dialog; every other message
// for the dialog or its controls is dispatched. Returns FALSE for messages that
// belong to other windows.
BOOL IsDialogMessage(HWND dialog, MSG* msg);

HWND GetDlgItem(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int id, const char* text);
// As GetWindowText; a control that is not there reads as an empty text.
int GetDlgItemText(HWND dialog, int id, char* buffer, int maxCount);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
UINT IsDlgButtonChecked(HWND dialog, int id);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// ---- Focus -----------------------------------------------------------------

// Gives the keyboard focus to the window and activates its top-level window;
// returns the window that had the focus. The focus moves at once: GetFocus
// names the window as soon as SetFocus returns, whenever the toolkit gets to
// activating its top-level window.
HWND SetFocus(HWND hwnd);
// The window with the keyboard focus; no window while the keyboard is in a
// window that is none of the program's (a message box, a field's menu).
HWND GetFocus();
// Of the top-level windows `owner` owns (directly, or through a window it
// owns), the one that was active last and is still open; the owner itself
// when none of them has been active or all those that were are gone, and no
// window when the owner is none. Activating the owner itself changes nothing:
// its menu, reached with the mouse, acts on what the user last worked in.
HWND GetLastActivePopup(HWND owner);

// ---- Menus -----------------------------------------------------------------

HMENU LoadMenu(HINSTANCE instance, const char* name);
// Destroys the menu and its submenus; a frame's menu goes with the frame.
// FALSE when the handle names no menu.
BOOL DestroyMenu(HMENU menu);
HMENU GetMenu(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_BYPOSITION = 0x0400;
// Returns the item's previous state (MF_ENABLED or MF_GRAYED), or -1 when the
// menu has no such item.
int EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags);
UINT GetMenuState(HMENU menu, UINT idOrPosition, UINT flags);
void DrawMenuBar(HWND hwnd);

// ---- Message boxes and beeps -----------------------------------------------

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
enum : int { IDYES = 6, IDNO = 7 };
// Modal to its owner; returns the id of the button pressed. The box takes Enter,
// Esc and Space itself; when it closes, the focus is back at once in the window
// that had it before.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
void MessageBeep(UINT type);

// A box off screen, where no one is there to answer it.
struct HeadlessMessage {
    std::string text; // as the box would show it (Latin-1)
    std::string caption;
    UINT type; // MB_ icon and button flags as passed
};
// For a program that runs without anyone at the screen (from the command
// line): while `record` is set, each message box is appended to it and
// answered at once with its first button (OK, Yes), and MessageBeep rings
// nothing. nullptr shows boxes again. A test's observer, when installed,
// still comes first.
void RecordMessageBoxes(std::vector<HeadlessMessage>* record);

// ---- Icons, brushes, cursors and capture -----------------------------------

// Each call makes an icon of its own, until DestroyIcon.
HICON LoadIcon(HINSTANCE instance, const char* name);
BOOL DestroyIcon(HICON icon);
// A brush lives until DeleteObject; a class's background brush must outlive
// every window of the class.
HBRUSH CreateSolidBrush(COLORREF colour);
BOOL DeleteObject(HBRUSH brush);

// Fonts. A stock font is the system's own: it is made at its first request,
// every later request gets the same handle, and it is never freed (DeleteObject
// leaves it alone and answers TRUE). A control given a font with WM_SETFONT
// shows its text in it.
enum class StockObject : int { DeviceDefaultFont = 14, SystemFixedFont = 16 };
inline constexpr StockObject SYSTEM_FIXED_FONT = StockObject::SystemFixedFont; // fixed pitch
// Selected into a device context: the context's own default font (gdi.h).
inline constexpr StockObject DEVICE_DEFAULT_FONT = StockObject::DeviceDefaultFont;
HFONT GetStockObject(StockObject object);
// FALSE when the handle names no font; a stock font stays.
BOOL DeleteObject(HFONT font);

enum class SystemCursor : WORD { Arrow = 32512, Wait = 32514 };
inline constexpr SystemCursor IDC_ARROW = SystemCursor::Arrow;
inline constexpr SystemCursor IDC_WAIT = SystemCursor::Wait;
// The programs have no cursor resources of their own: only the system's cursors.
HCURSOR LoadCursor(HINSTANCE instance, SystemCursor cursor);
// Makes `cursor` the mouse cursor; returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// ---- Placing windows and finding them --------------------------------------

// The window's outer rectangle on the screen, frame included.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
enum : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1 };
// The screen's width and height in pixels.
int GetSystemMetrics(int index);
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
// Moves and sizes a top-level window; `insertAfter` is not used (the
// toolkit keeps the stacking order).
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Raises a top-level window above the others.
BOOL BringWindowToTop(HWND hwnd);
// The top-level window of the class (and title, unless nullptr), among the
// windows other threads serve (dde.h); no window when none matches.
HWND FindWindow(const char* className, const char* title);

// ---- Waiting for one kind of message ---------------------------------------

// As PeekMessage, taking only messages for `hwnd` (any window when it is none)
// whose number lies in first..last (every message when both are 0).
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlag);
// Waits until a message may be waiting or `milliseconds` have passed.
void WaitMessageFor(DWORD milliseconds);
// Milliseconds since the program started.
DWORD GetTickCount();

// ---- The clipboard ---------------------------------------------------------
//
// The desktop's clipboard, text only. The program opens it, empties it, gives
// it a block of text and closes it again; while one window holds it open, a
// second OpenClipboard fails.
inline constexpr UINT CF_TEXT = 1;
// What the clipboard hands back for the block it took: that block's handle.
using HANDLE = HGLOBAL;
BOOL OpenClipboard(HWND owner);
// Clears what the desktop's clipboard holds; FALSE unless it is open.
BOOL EmptyClipboard();
// CF_TEXT: a GlobalAlloc block holding NUL-terminated UTF-8 text (read no
// further than the block's size), with line ends "\r\n" as CF_TEXT has them;
// the desktop's clipboard gets it with "\n". The clipboard owns the block from
// then on (it is freed at once: the program must not use it again). Returns
// the handle, or {} (the block then still the caller's) when the clipboard is
// not open, the format is not CF_TEXT or the handle names no block.
HANDLE SetClipboardData(UINT format, HGLOBAL text);
BOOL CloseClipboard(); // FALSE when it was not open

// ---- Accelerators ----------------------------------------------------------

using HACCEL = Handle<struct AcceleratorKind>;
// The named table of the program's resources (the same handle each time), or
// none when there is no table of that name.
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);
// A WM_KEYDOWN of any window of the program (a dialog's field too) that
// matches an entry of the table becomes WM_COMMAND(command, 0) sent to
// `window`, and 1 is returned: the key is used up. When `window`'s menu has
// an item of that command, the popup holding it first hears WM_INITMENUPOPUP
// (as if opened, so that it may grey its items), and a greyed item's command
// is not sent (1 all the same, and no beep). 0 for every other message. The
// keys that entry fields use themselves (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z,
// Ctrl+A) are never accelerators, whatever a table says.
int TranslateAccelerator(HWND window, HACCEL table, MSG* msg);

// ---- A window of the program's own class in a dialog -----------------------
//
// A dialog template's ControlClass::Custom control is a window of the class
// its `className` names (RegisterClass; a class unknown leaves the control
// out). Its procedure, the class's lpfnWndProc, gets WM_CREATE (lParam 0) as
// it is made, WM_SIZE (SIZE_RESTORED; lParam: client width, height) whenever
// its size changes, the first time as it is shown, WM_PAINT whenever it is to
// be drawn (BeginPaint/EndPaint on it; it draws nowhere else), WM_SETFOCUS
// and WM_KILLFOCUS, WM_KEYDOWN (wParam the VK_ code) for the keys the dialog
// leaves to it, WM_MOUSEMOVE and WM_LBUTTONDOWN (lParam: x in the low word, y
// in the high word, client pixels) and WM_MOUSELEAVE when the mouse leaves it
// (without asking for it, unlike TrackMouseEvent elsewhere), and WM_DESTROY
// before its dialog goes. It is asked WM_GETDLGCODE: DLGC_WANTARROWS leaves
// Left, Right, Up and Down to it (Home and End are always its own), while Tab,
// Esc and Enter stay the dialog's. With WS_TABSTOP Tab brings the focus to it;
// a click always does. Messages it does not handle go to DefWindowProc.
enum : UINT {
    WM_KILLFOCUS = 0x0008,
    WM_GETDLGCODE = 0x0087,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_MOUSELEAVE = 0x02A3,
};
enum : LRESULT { DLGC_WANTARROWS = 0x0001 };

// Asks for the window (a dialog, a control) to be painted again: its
// procedure gets one WM_PAINT at the next turn of the message loop, however
// often this is called before it. `rect` nullptr: the whole client area.
// FALSE when the handle names no window.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);

// A window's own values. A custom control's class keeps cbWndExtra bytes for
// each of its windows, zero at first, read and written 4 at a time at index
// 0, 4, ... cbWndExtra - 4 (0 and nothing changed for an index outside them).
// Every window also keeps one pointer-sized value, GWLP_USERDATA, zero at
// first, through SetWindowLongPtr/GetWindowLongPtr (the form to use for a
// pointer). Each Set returns the value before.
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG GetWindowLong(HWND hwnd, int index);
enum : int { GWLP_USERDATA = -21 };
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);

// What assistive technology reads as the window's description, besides its
// name. A custom control is read as a picture (AT-SPI role "image") of the
// name given with SetAccessibleName.
void SetAccessibleDescription(HWND hwnd, const char* description);

// A static text with SS_LIVE (a style bit of this platform's own) tells a
// screen reader of each change of its text (SetWindowText): it is read as a
// label whose name is always its text, and a change is told as its name
// changing (AT-SPI object:property-change:accessible-name).
inline constexpr DWORD SS_LIVE = 0x2000;
