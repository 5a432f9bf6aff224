// Inside the platform: the objects behind the handles, and the Qt widgets that
// show them. Only platform/*.cpp includes this.
#pragma once

#include "platform/resources.h"
#include "platform/types.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCloseEvent;
class QKeyEvent;
class QAction;
class QMenu;
class QMenuBar;

// A table of objects addressed by 16-bit handles. Handles are handed out in
// rising order and wrap around, skipping live ones, so that a handle freed a
// moment ago does not at once name a new object.
template <class Object> class HandleTable {
public:
    WORD Add(std::unique_ptr<Object> object) {
        if (slots_.empty()) {
            slots_.resize(1); // 0 is never a handle
        }
        for (std::size_t tries = 0; tries < 0xFFFF; ++tries) {
            next_ = next_ == 0xFFFF ? 1 : next_ + 1;
            if (next_ >= slots_.size()) {
                slots_.resize(next_ + 1);
            }
            if (!slots_[next_]) {
                slots_[next_] = std::move(object);
                return next_;
            }
        }
        return 0;
    }
    Object* Find(WORD handle) const { return handle < slots_.size() ? slots_[handle].get() : nullptr; }
    void Remove(WORD handle) {
        if (handle < slots_.size()) {
            slots_[handle].reset();
        }
    }
    template <class Visit> void ForEach(Visit visit) const {
        for (const auto& slot : slots_) {
            if (slot) {
                visit(*slot);
            }
        }
    }

private:
    std::vector<std::unique_ptr<Object>> slots_;
    WORD next_ = 0;
};

enum class WindowType : std::uint8_t { Frame, Dialog, Static, Button, Edit };

inline constexpr int kDefaultTextLimit = 32767;

struct EditState {
    int notifyDepth = 0;
    bool notifyPending = false;
    int suppressNotify = 0; // text set by the platform itself, notified by hand
    // What the user may type or paste (EM_LIMITTEXT); text set by the program
    // may be longer and is kept whole.
    int limit = kDefaultTextLimit;
};

struct WindowObject {
    HWND handle;
    WindowType type = WindowType::Frame;
    QPointer<QWidget> widget;
    DWORD style = 0;
    int id = 0;
    HWND parent; // a control's dialog; a dialog's or frame's owner
    // Frame windows
    WNDPROC wndProc = nullptr;
    HMENU menu;
    // Dialogs
    DLGPROC dlgProc = nullptr;
    std::vector<HWND> controls; // in template order
    int defaultId = IDOK;
    bool modal = false;
    bool ended = false;
    int result = 0;
    // Controls
    EditState edit;
};

HandleTable<WindowObject>& Windows();
WindowObject* FindWindowObject(HWND hwnd);
// The window object shown by `widget` or by the nearest of its ancestors.
WindowObject* WindowOfWidget(const QWidget* widget);
// The dialog or frame that a window belongs to (itself, for those).
WindowObject* TopLevelOf(WindowObject* window);
QWidget* WidgetOf(HWND hwnd);

// Creates the control's widget inside the dialog's widget and registers it.
HWND CreateControl(WindowObject& dialog, const ControlTemplate& control, const QFont& font, int baseX,
                   int baseY);
// The procedure behind each control class.
LRESULT ControlProc(WindowObject& control, UINT message, WPARAM wParam, LPARAM lParam);
// Unchecks the other radio buttons of the control's group (template order).
void UncheckGroupSiblings(WindowObject& radio);
// Sends the parent dialog WM_COMMAND with a notification code.
void NotifyParent(WindowObject& control, WORD code);

// The close box of a top-level window: the close is refused, and the window's
// procedure is sent WM_CLOSE, if the window still exists, to decide.
void AskProcedureToClose(HWND handle, QCloseEvent* event);

// The widget of a top-level window (a frame over QMainWindow, a dialog over
// QWidget): closing it from the title bar asks its procedure, as WM_CLOSE does.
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

// Dialog procedure plus the defaults of a dialog window.
LRESULT DialogWindowProc(WindowObject& dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Builds the menu bar of a frame from a loaded menu.
QMenuBar* BuildMenuBar(HWND frame, HMENU menu, QWidget* parent);

// The pixels of an image resource.
QImage ImageFromTemplate(const ImageTemplate& image);
QColor ColourOf(COLORREF colour);
COLORREF BrushColour(HBRUSH brush);
QIcon IconOf(HICON icon);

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

// Widgets marked as gone are deleted at the next turn of the message loop.
void DeleteWidgetLater(QWidget* widget);
void DeletePendingWidgets();

// Keyboard input taken from the toolkit for the message queue.
struct InputEvent {
    std::unique_ptr<QKeyEvent> event;
    QPointer<QWidget> target;
    ~InputEvent();
};
void InstallInputFilter();
void QueueMessage(MSG msg);
// Delivers a queued keystroke to its widget, past the input filter.
void DeliverInput(const InputEvent& input);
