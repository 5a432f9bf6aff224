// Inside the platform: the objects behind the handles, and the Qt widgets that
// show them. Only platform/*.cpp includes this.
#pragma once

#include "platform/core/resources.h"
#include "platform/handle_table.h"
#include "platform/kernel/blocks.h"
#include "platform/types.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAccessibleInterface;
class QCloseEvent;
class QKeyEvent;
class QListWidget;
class QAction;
class QMenu;
class QMenuBar;
struct WNDCLASS;

enum class WindowType : std::uint8_t { Frame, Dialog, Static, Button, Edit, MultiEdit, ListBox, Custom };

inline constexpr int kDefaultTextLimit = 32767;

// What every window has. Each kind adds its own record below; a record is
// reached from a handle by a checked cast (FindWindowAs), never assumed.
struct WindowObject {
    virtual ~WindowObject() = default;
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    HWND handle;
    const WindowType type;
    QPointer<QWidget> widget;
    DWORD style = 0;
    int id = 0;
    HWND parent;             // a control's dialog; a dialog's or frame's owner
    HFONT font;              // given with WM_SETFONT; none: the dialog's own
    LONG_PTR userData = 0;   // GWLP_USERDATA
    std::vector<BYTE> extra; // the class's cbWndExtra bytes (custom controls)

protected:
    explicit WindowObject(WindowType kind) : type(kind) {}
};

template <WindowType Kind> struct WindowOfType : WindowObject {
    static constexpr WindowType kType = Kind;
    WindowOfType() : WindowObject(Kind) {}
};

struct FrameWindow final : WindowOfType<WindowType::Frame> {
    WNDPROC wndProc = nullptr;
    HMENU menu; // destroyed with the frame
};

struct DialogWindow final : WindowOfType<WindowType::Dialog> {
    DLGPROC dlgProc = nullptr;
    std::vector<HWND> controls; // in template order
    int defaultId = IDOK;
    HWND lastFocus; // the control of this dialog that last had the focus
    // The size and kind last told with WM_SIZE; none before the first.
    bool sizeTold = false;
    WPARAM sizeKind = SIZE_RESTORED;
    int clientWidth = 0;
    int clientHeight = 0;
    bool modal = false;
    bool ended = false;
    int result = 0;
};

struct StaticControl final : WindowOfType<WindowType::Static> {};
struct ButtonControl final : WindowOfType<WindowType::Button> {};

// A single-line entry field.
struct EditControl final : WindowOfType<WindowType::Edit> {
    int notifyDepth = 0;
    bool notifyPending = false;
    int suppressNotify = 0; // text set by the platform itself, notified by hand
    // What the user may type or paste (EM_LIMITTEXT); text set by the program
    // may be longer and is kept whole.
    int limit = kDefaultTextLimit;
    // The selection's length as the next change finds it, and whether the
    // change being told of put text in place of a selection (EditReplacedSelection).
    int selectedLength = 0;
    int textLength = 0;
    bool replacedSelection = false;
};

// A multi-line entry field (ES_MULTILINE). Its text's line breaks are "\r\n"
// to the program and its character positions count each as two characters.
// It holds at most kMultiEditCapacity characters, so counted, from any source:
// text beyond that is refused with EN_ERRSPACE.
inline constexpr int kMultiEditCapacity = 65535;
struct MultiEditControl final : WindowOfType<WindowType::MultiEdit> {
    int notifyDepth = 0;
    bool notifyPending = false;
    int suppressNotify = 0;
    // Changes made by the platform inside one edit of the document, notified
    // by hand, so that the editor lays out its text once, after the dialog has
    // had its say, rather than at each character a filter takes back.
    int batching = 0;
    // What the user may type or paste (EM_LIMITTEXT); the capacity by default.
    int limit = kMultiEditCapacity;
};

// A list box. `selected` is the selection the dialog was last told of (or
// that the program set), so that only a change by the user is notified, once.
struct ListBoxControl final : WindowOfType<WindowType::ListBox> {
    int selected = -1;
    int suppressNotify = 0; // changes made by the program itself
};

using DialogPainter = void (*)(HWND dialog, QWidget* widget);

// A window of a class the program registered, in a dialog (custom_controls.cpp).
struct CustomControl final : WindowOfType<WindowType::Custom> {
    WNDPROC wndProc = nullptr;
};

// The widget of a custom control: its paint, size, focus, key and mouse
// events reach its procedure as messages.
class CustomControlWidget final : public QWidget {
public:
    CustomControlWidget(HWND handle, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    HWND handle_;
};
QWidget* MakeCustomControl(CustomControl& window, const ControlTemplate& control, QWidget* parent);
LRESULT CustomControlProc(CustomControl& window, UINT message, WPARAM wParam, LPARAM lParam);
// Sends each custom control of the dialog WM_DESTROY, as the dialog goes.
void DestroyCustomControls(DialogWindow& dialog);
// What paints a custom control at the toolkit's paint event: its procedure is
// sent WM_PAINT inside it (handed in by the drawing services, as for dialogs).
void SetControlPainter(DialogPainter painter);

// The class registered under the name, or nullptr (windows.cpp).
const WNDCLASS* FindWindowClass(const char* name);
// The virtual key of a key of the toolkit's, 0 for one without (messages.cpp).
WORD VirtualKeyOf(int qtKey);

// The window as the record of its kind, or nullptr when it is another kind.
template <class Kind> Kind* As(WindowObject* window) {
    return window && window->type == Kind::kType ? static_cast<Kind*>(window) : nullptr;
}

HandleTable<WindowObject>& Windows();
WindowObject* FindWindowObject(HWND hwnd);
template <class Kind> Kind* FindWindowAs(HWND hwnd) {
    return As<Kind>(FindWindowObject(hwnd));
}
// The window object shown by `widget` or by the nearest of its ancestors within
// its own top-level window: a toolkit window (a message box, a context menu)
// belongs to none of ours, although its parent widget does.
WindowObject* WindowOfWidget(const QWidget* widget);
// The dialog or frame that a window belongs to (itself, for those).
WindowObject* TopLevelOf(WindowObject* window);
QWidget* WidgetOf(HWND hwnd);

// Creates the control's widget inside the dialog's widget and registers it.
HWND CreateControl(DialogWindow& dialog, const ControlTemplate& control, const QFont& font, int baseX,
                   int baseY);
// The procedure behind each control class.
LRESULT ControlProc(WindowObject& control, UINT message, WPARAM wParam, LPARAM lParam);
// Unchecks the other radio buttons of the control's group (template order).
void UncheckGroupSiblings(WindowObject& radio);
// Sends the parent dialog WM_COMMAND with a notification code.
void NotifyParent(WindowObject& control, WORD code);

// Tells an entry field's dialog of a change of its text (EN_UPDATE). A dialog
// that answers by changing the text again (a backspace that refuses the
// keystroke) gets the next EN_UPDATE nested inside the first; beyond
// kMaxNestedNotifications they come one after another instead, so a long paste
// refused character by character cannot exhaust the stack. Shallower chains,
// every ordinary keystroke and paste among them, nest exactly.
inline constexpr int kMaxNestedNotifications = 32;
template <class Edit> void NotifyEditUpdate(Edit& edit) {
    if (edit.notifyDepth >= kMaxNestedNotifications) {
        edit.notifyPending = true;
        return;
    }
    const HWND handle = edit.handle;
    ++edit.notifyDepth;
    bool again = false;
    do {
        edit.notifyPending = false;
        NotifyParent(edit, EN_UPDATE);
        Edit* still = FindWindowAs<Edit>(handle);
        if (!still) {
            return; // the dialog went away while handling it
        }
        again = still->notifyPending;
    } while (again);
    --edit.notifyDepth;
}

// The list box's widget and procedure (list_box.cpp). Once the widget has its
// place, FitToWholeItems cuts its height down to whole items.
QWidget* MakeListBox(ListBoxControl& window, const ControlTemplate& control, QWidget* parent);
void FitToWholeItems(QListWidget& list);
LRESULT ListBoxProc(ListBoxControl& window, QListWidget& list, UINT message, WPARAM wParam, LPARAM lParam);

// The multi-line entry field's widget and procedure (multi_edit.cpp).
QWidget* MakeMultiEdit(MultiEditControl& window, const ControlTemplate& control, QWidget* parent);
LRESULT MultiEditProc(MultiEditControl& window, QWidget& widget, UINT message, WPARAM wParam, LPARAM lParam);

// The toolkit's font behind a font handle, or nullptr (fonts.cpp).
const QFont* FontOf(HFONT font);
// What a font the program made was asked for (CreateFontIndirect), in the
// drawing services' terms; fonts.cpp keeps it with the font.
struct LogicalFont {
    int height = 0;
    int width = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string face;
};
// A font of the program's own, freed by DeleteObject; no font when the table
// is full.
HFONT AddFont(const QFont& font, const LogicalFont& description);
// A program's font's description, or nullptr (a stock font, a font gone).
const LogicalFont* LogicalFontOf(HFONT font);

// The close box of a top-level window: the close is refused, and the window's
// procedure is sent WM_CLOSE, if the window still exists, to decide.
void AskProcedureToClose(HWND handle, QCloseEvent* event);

// The widget of a top-level window (a frame or a dialog): closing it from the
// title bar asks its procedure, as WM_CLOSE does.
template <class Base> class TopLevelWidget : public Base {
public:
    template <class... BaseArguments>
    explicit TopLevelWidget(HWND handle, BaseArguments&&... arguments)
        : Base(std::forward<BaseArguments>(arguments)...), handle_(handle) {}

protected:
    void closeEvent(QCloseEvent* event) override { AskProcedureToClose(handle_, event); }

private:
    HWND handle_;
};

// The widget of a frame window: its menu bar, if it has one, above its client
// area, placed by a box layout. The toolkit's main window would place them
// alike, but with dock and tool bar machinery that no frame here uses and that
// every start-up would page in.
class FrameWidget final : public TopLevelWidget<QWidget> {
public:
    explicit FrameWidget(HWND handle);
    // The client area, made with the frame.
    QWidget* Client() const { return client_; }
    void SetMenuBar(QMenuBar* bar);

private:
    QWidget* client_;
};

// The client area when the widget is a frame's; any other widget is its own.
QWidget* ClientAreaOf(QWidget* widget);

// Sends the dialog's procedure WM_SIZE when its size or its maximized state
// differs from what it was last told.
void TellDialogSize(HWND dialog);

// The widget of a dialog, told apart from other top-level widgets so that
// assistive technology hears of a dialog; its procedure hears of its size.
class DialogWidget final : public TopLevelWidget<QWidget> {
public:
    DialogWidget(HWND handle, QWidget* parent, Qt::WindowFlags flags)
        : TopLevelWidget(handle, parent, flags), handle_(handle) {}

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The dialog's procedure is sent WM_PAINT, inside which BeginPaint gives it
    // a context of the client area (gdi.cpp, through SetDialogPainter).
    void paintEvent(QPaintEvent* event) override;

private:
    HWND handle_;
};

// What paints a dialog's client area at the toolkit's paint event: the
// drawing services (gdi.cpp) hand theirs in as the platform starts, so that
// the windows need nothing of drawing. Without one, the toolkit paints the
// dialog's background alone and its procedure hears nothing.
void SetDialogPainter(DialogPainter painter);

// Tells an X window manager the frame that a top-level window's style asks
// for (its buttons, whether it sizes) and the owner it stays above and is
// minimized with; called before the window is shown and again once it is,
// since the toolkit rewrites the owner as it maps a window. Nothing on another
// windowing system, where the toolkit's window flags speak alone
// (window_hints.cpp).
void TellWindowManager(QWidget* window, DWORD style, QWidget* owner);

// On Wayland, where the compositor reads nothing of the above, keeps every
// top-level window of a fixed size (a dialog without a sizing border, a
// message box) from being maximized: the toolkit's own title bar offers its
// maximize button whatever the window's size, and a compositor that
// maximizes a window which then keeps its size ends the connection, and with
// it the program. Nothing on another windowing system (window_hints.cpp).
void KeepFixedWindowsUnmaximized();

// Holds back the repaints that the other top-level windows have waiting until
// `shown`, a window just shown and not yet on the screen, has painted its first
// frame (or a tenth of a second has passed). The server says a new window may
// be drawn only after the toolkit has handled what it had waiting, so the
// window would otherwise wait for the repaints of the windows behind it: the
// menu bar of a menu just closed, the owner the new window disabled.
// Nothing when `shown` is on the screen already (windows.cpp).
void PaintBeforeOthers(QWidget* shown);

// Where a top-level window wanted at `wanted` (its frame's top left corner)
// goes so that it lies wholly on the screen that holds its owner (the primary
// screen for a window with none), as far as the screen is large enough.
QPoint KeepOnOwnersScreen(const QWidget* window, QPoint wanted, const QWidget* owner);

// Tells assistive technology the roles of our dialogs and radio buttons.
void InstallAccessibility();
// What assistive technology reads of an entry field, a multi-line field, a
// help topic or a static text (text_accessibility.cpp); null for any other
// widget.
QAccessibleInterface* TextAccessible(const QString& key, QWidget* widget);
// A button's text without its mnemonic marks ("&Yes" reads "Yes", "&&" "&").
QString WithoutMnemonic(const QString& text);
// Tells assistive technology of a live static text's new text (SS_LIVE).
void AnnounceLiveText(QWidget* label);

// While one lives for a dialog (its default button's command), the values
// the command shows are noted (NoteShownValue): the entry fields it enables,
// as Calculate enables the unknown's, and the static texts it sets. When the
// outermost ends, the entry fields and results among them that show a text
// are told to assistive technology as one notification, in template order
// ("Future Value ($): 2208.04"), so that a screen reader speaks the answer
// where the focus is. HWND{} watches nothing.
class ShownValuesWatch {
public:
    explicit ShownValuesWatch(HWND dialog);
    ~ShownValuesWatch();
    ShownValuesWatch(const ShownValuesWatch&) = delete;
    ShownValuesWatch& operator=(const ShownValuesWatch&) = delete;

private:
    bool outermost_ = false;
};
void NoteShownValue(HWND control);
// Tells the values of the controls shown (accessibility.cpp).
void NotifyShownValues(QWidget* dialog, const std::vector<QWidget*>& shown);

// Dialog procedure plus the defaults of a dialog window.
LRESULT DialogWindowProc(DialogWindow& dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Gives a control the focus as the dialog manager does: an entry field has its
// whole text selected, so that typing replaces it (dialog_keys.cpp).
void DialogSetFocus(HWND control);

// Builds the menu bar of a frame from a loaded menu.
QMenuBar* BuildMenuBar(HWND frame, HMENU menu, QWidget* parent);
// Opens the menu of the frame's bar that Alt and the key (a letter or a digit)
// names, as that key does on the frame itself: the frame becomes the active
// window and the menu opens with its first item chosen; a greyed menu's title
// is only highlighted. Returns false, doing nothing, when no menu has the key.
bool OpenMenuOfKey(HWND frame, WORD key);

// The pixels of an image resource.
QImage ImageFromTemplate(const ImageTemplate& image);
QColor ColourOf(COLORREF colour);
COLORREF BrushColour(HBRUSH brush);
// What a brush paints: one colour, hatch lines (HS_ style) of a colour, or
// nothing at all.
enum class BrushStyle : std::uint8_t { Solid, Hatched, Hollow };
struct BrushSpec {
    BrushStyle style = BrushStyle::Solid;
    int hatch = 0;
    COLORREF colour = 0;
};
// A brush of the spec; a stock brush is never freed (cursor.cpp).
HBRUSH AddBrush(const BrushSpec& spec, bool stock);
// The brush's spec, or nullptr when the handle names none.
const BrushSpec* BrushSpecOf(HBRUSH brush);
QIcon IconOf(HICON icon);

// How many objects of each kind are alive, for the tests' leak checks.
std::size_t LiveMenuCount();
// Where the command's item is: the innermost popup holding it (none when it
// is an item of `menu` itself) and that popup's position in its parent, and
// whether the item is greyed. False when no item has the command.
bool FindMenuCommand(HMENU menu, int command, HMENU* popup, int* position, bool* grayed);
// Whether the keystroke is one of an accelerator table the program loaded,
// so that a frame's key is queued for TranslateAccelerator (accelerators.cpp).
bool IsLoadedAccelerator(WORD key, Qt::KeyboardModifiers modifiers);
std::size_t LiveIconCount();
std::size_t LiveBrushCount();
std::size_t LiveFontCount();

// Dialog base units of a font: average character width and height in pixels.
struct BaseUnits {
    int x;
    int y;
};
BaseUnits DialogBaseUnits(const QFont& font);
QFont DialogFont(const FontSpec& spec);

// Copies a text into a caller's buffer of maxCount characters, terminator
// included, in the programs' 8-bit character set; returns the count copied.
LRESULT CopyTextOut(const QString& text, WPARAM maxCount, LPARAM buffer);
// Whether every character of the text is one of that character set (Latin-1),
// so that a control's text reads back as it is shown.
bool FitsProgramText(const QString& text);

// Widgets marked as gone are deleted at the next turn of the message loop.
void DeleteWidgetLater(QWidget* widget);
void DeletePendingWidgets();

// Keyboard input taken from the toolkit for the message queue.
struct InputEvent {
    std::unique_ptr<QKeyEvent> event;
    QPointer<QWidget> target;
    // Arrived at the window with the focus, so goes to whichever window has
    // the focus when the loop takes it; a key sent to another window on
    // purpose keeps its target.
    bool followsFocus = false;
    ~InputEvent();
};
void InstallInputFilter();
void QueueMessage(MSG msg);
// Delivers a queued keystroke to its widget, past the input filter.
void DeliverInput(const InputEvent& input);
