// Dialogs built from templates, modeless and modal, and their controls found
// by id. The dialog manager's keyboard is in dialog_keys.cpp.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

// A dialog with a sizing border is an ordinary window to the window manager,
// which offers dialogs no maximize.
Qt::WindowFlags DialogFlags(DWORD style) {
    // CustomizeWindowHint switches off the toolkit's default decorations, so the window asks only
    // for those added below from the style.
    Qt::WindowFlags flags = ((style & WS_THICKFRAME) ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint;
    // WS_CAPTION is made of two bits, one of them the plain border's. Comparing with the whole
    // mask keeps a dialog that has just a border from getting a title bar.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style & WS_MAXIMIZEBOX) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// Where the owner's client area starts on the screen: a dialog's position is
// counted from there.
QPoint OwnerClientOrigin(HWND owner) {
    QWidget* widget = WidgetOf(owner);
    if (!widget) {
        return QPoint(0, 0);
    }
    return ClientAreaOf(widget)->mapToGlobal(QPoint(0, 0));
}

} // namespace

BaseUnits DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The 52 letters' width divided by 26 is twice the average width, so adding 1 before halving
    // rounds to the nearest pixel. A width of 338 gives 13, then 14 / 2 = 7; a width of 312 gives
    // 12, then 13 / 2 = 6.
    return BaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

QFont DialogFont(const FontSpec& spec) {
    const QString face = QString::fromLatin1(spec.face ? spec.face : "");
    QFont font;
    if (face == QLatin1String("Courier")) {
        font = QFont(QStringLiteral("Monospace"));
        font.setStyleHint(QFont::TypeWriter);
    } else {
        // "MS Sans Serif" and the system font: the desktop's sans-serif.
        font = QFont(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    // A size of zero or less falls back to 8 points.
    font.setPointSize(spec.pointSize > 0 ? spec.pointSize : 8);
    return font;
}

namespace {

// The dialog whose default command is running, and what it has shown so far.
struct ShownValues {
    HWND dialog;
    std::vector<HWND> controls;
};
std::optional<ShownValues> Watched;

} // namespace

ShownValuesWatch::ShownValuesWatch(HWND dialog) {
    if (dialog && !Watched) {
        Watched = ShownValues{dialog, {}};
        outermost_ = true;
    }
}

ShownValuesWatch::~ShownValuesWatch() {
    if (!outermost_) {
        return;
    }
    const ShownValues shown = std::move(*Watched);
    Watched.reset();
    DialogWindow* dialog = FindWindowAs<DialogWindow>(shown.dialog);
    if (!dialog || shown.controls.empty()) {
        return;
    }
    std::vector<QWidget*> widgets;
    for (HWND control : dialog->controls) {
        if (std::find(shown.controls.begin(), shown.controls.end(), control) != shown.controls.end()) {
            widgets.push_back(WidgetOf(control));
        }
    }
    NotifyShownValues(dialog->widget, widgets);
}

void NoteShownValue(HWND control) {
    if (Watched && GetParent(control) == Watched->dialog &&
        std::find(Watched->controls.begin(), Watched->controls.end(), control) == Watched->controls.end()) {
        Watched->controls.push_back(control);
    }
}

LRESULT DialogWindowProc(DialogWindow& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND handle = dialog.handle;
    const ShownValuesWatch watch(message == WM_COMMAND && LOWORD(wParam) == dialog.defaultId ? handle
                                                                                             : HWND{});
    const BOOL handled = dialog.dlgProc ? dialog.dlgProc(handle, message, wParam, lParam) : FALSE;
    if (handled || !IsWindow(handle)) {
        return handled;
    }
    switch (message) {
    case WM_CLOSE:
        // A dialog that does not handle its close box treats it as Cancel.
        PostMessage(handle, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(handle, IDCANCEL).value, BN_CLICKED));
        return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return DefWindowProc(handle, message, wParam, lParam);
    default: return 0;
    }
}

namespace {

// The dialog's window and its widget, titled and in its font, not yet shown;
// nullptr when no handle is left for it.
DialogWindow* MakeDialogWindow(const DialogTemplate& tmpl, const QFont& font, HWND owner, DLGPROC proc) {
    auto object = std::make_unique<DialogWindow>();
    DialogWindow* dialog = object.get();
    dialog->style = tmpl.style;
    dialog->parent = owner;
    dialog->dlgProc = proc;
    const WORD value = Windows().Add(std::move(object));
    if (!value) {
        return nullptr;
    }
    dialog->handle = HWND{value};

    auto* widget = new DialogWidget(dialog->handle, WidgetOf(owner), DialogFlags(tmpl.style));
    widget->setProperty("coinwise.hwnd", value);
    widget->setWindowTitle(QString::fromLatin1(tmpl.caption));
    dialog->widget = widget;
    widget->setFont(font);
    return dialog;
}

// The template's controls, in its order, which is their tab order; the
// default push button's id becomes the dialog's default command.
void CreateControls(DialogWindow& dialog, const DialogTemplate& tmpl, const QFont& font, BaseUnits units) {
    for (const ControlTemplate& control : tmpl.controls) {
        const HWND handle = CreateControl(dialog, control, font, units.x, units.y);
        if (!handle) {
            continue; // no handle left for it: the dialog goes without the control
        }
        dialog.controls.push_back(handle);
        if (control.cls == ControlClass::Button && (control.style & 0x0F) == BS_DEFPUSHBUTTON) {
            dialog.defaultId = control.id;
        }
    }
}

// Each control that takes input, an entry field or a list box, is named for
// assistive technology by its label, the static text whose id is its own
// plus 200, and so is a static text under such a label (a result under
// its caption), which a screen reader then reads as a read-only value
// rather than passing over it as a bare label. No other control is: a
// button that some static text happens to sit 200 ids above (Calculate,
// 1, under "Number of", 201) is not that text's field.
void NameControlsByTheirLabels(const DialogWindow& dialog) {
    for (HWND handle : dialog.controls) {
        WindowObject* control = FindWindowObject(handle);
        const bool named = control->type == WindowType::Edit || control->type == WindowType::MultiEdit ||
                           control->type == WindowType::ListBox || control->type == WindowType::Static;
        WindowObject* label = named && control->id > 0
                                  ? FindWindowObject(GetDlgItem(dialog.handle, control->id + 200))
                                  : nullptr;
        if (label && label->type == WindowType::Static) {
            if (auto* text = qobject_cast<QLabel*>(label->widget.data())) {
                text->setBuddy(control->widget);
                // The toolkit reads a list's name from the list alone.
                if (control->type == WindowType::ListBox && control->widget->accessibleName().isEmpty()) {
                    control->widget->setAccessibleName(text->text());
                }
            }
        }
    }
}

// The template's size, fixed unless the dialog has a sizing frame, and its
// place in the owner's client area, kept on the owner's screen.
void SizeAndPlace(QWidget& widget, const DialogTemplate& tmpl, BaseUnits units, HWND owner) {
    const int width = tmpl.cx * units.x / 4;
    const int height = tmpl.cy * units.y / 8;
    if (tmpl.style & WS_THICKFRAME) {
        widget.resize(width, height);
    } else {
        widget.setFixedSize(width, height);
    }
    const QPoint wanted = OwnerClientOrigin(owner) + QPoint(tmpl.x * units.x / 4, tmpl.y * units.y / 8);
    widget.move(KeepOnOwnersScreen(&widget, wanted, WidgetOf(owner)));
}

// A WS_VISIBLE dialog appears at once, active, painted before anything else.
void ShowIfVisible(QWidget* widget, const DialogTemplate& tmpl, HWND owner) {
    if (tmpl.style & WS_VISIBLE) {
        TellWindowManager(widget, tmpl.style, WidgetOf(owner));
        widget->show();
        TellWindowManager(widget, tmpl.style, WidgetOf(owner));
        widget->raise();
        widget->activateWindow();
        PaintBeforeOthers(widget);
    }
}

} // namespace

HWND CreateDialogParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
    const DialogTemplate* tmpl = templateName ? FindDialogTemplate(templateName) : nullptr;
    if (!tmpl) {
        return HWND{};
    }
    const QFont font = DialogFont(tmpl->font);
    DialogWindow* dialog = MakeDialogWindow(*tmpl, font, owner, proc);
    if (!dialog) {
        return HWND{};
    }
    QWidget* widget = dialog->widget;
    const BaseUnits units = DialogBaseUnits(font);
    CreateControls(*dialog, *tmpl, font, units);
    NameControlsByTheirLabels(*dialog);
    SizeAndPlace(*widget, *tmpl, units, owner);

    const HWND handle = dialog->handle;
    const BOOL focusFirst = proc ? proc(handle, WM_INITDIALOG, 0, param) : TRUE;
    if (!IsWindow(handle)) {
        return HWND{}; // the procedure destroyed it during initialisation
    }
    TellDialogSize(handle);
    if (!IsWindow(handle)) {
        return HWND{};
    }
    ShowIfVisible(widget, *tmpl, owner);
    if (focusFirst) {
        const HWND first = GetNextDlgTabItem(handle, HWND{}, FALSE);
        if (first) {
            DialogSetFocus(first);
        }
    }
    return handle;
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) {
    // This is noted before the dialog exists, so that an owner which was already disabled, for
    // instance by an outer modal dialog, is not enabled when this one closes.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    const HWND handle = CreateDialogParam(instance, templateName, owner, proc, 0);
    if (!handle) {
        return -1;
    }
    DialogWindow* dialog = FindWindowAs<DialogWindow>(handle);
    dialog->modal = true;
    // A template without WS_VISIBLE is shown here, since the loop below would otherwise wait on a
    // dialog nobody can see.
    if (!IsWindowVisible(handle)) {
        ShowWindow(handle, SW_SHOW);
    }
    if (ownerWasEnabled) {
        EnableWindow(owner, FALSE);
    }
    int result = -1;
    MSG msg;
    for (;;) {
        // The dialog is looked up again on each turn because any message may have destroyed it;
        // the result then stays -1. Testing before GetMessage also catches an EndDialog called
        // during WM_INITDIALOG, when modal was not yet set and no wake-up message was posted.
        dialog = FindWindowAs<DialogWindow>(handle);
        if (!dialog || dialog->ended) {
            result = dialog ? dialog->result : result;
            break;
        }
        if (!GetMessage(&msg)) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // leave the quit for the outer loop
            break;
        }
        if (!IsDialogMessage(handle, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The owner is enabled before the dialog goes away, so that it can take the activation and the
    // focus back.
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
    }
    DestroyWindow(handle);
    if (owner) {
        SetFocus(owner);
    }
    return result;
}

void TellDialogSize(HWND handle) {
    DialogWindow* dialog = FindWindowAs<DialogWindow>(handle);
    QWidget* widget = dialog ? dialog->widget.data() : nullptr;
    if (!widget) {
        return;
    }
    // Minimized is tested first because the toolkit can hold both states at once, for a maximized
    // window that was then minimized.
    const WPARAM kind = widget->isMinimized()   ? SIZE_MINIMIZED
                        : widget->isMaximized() ? SIZE_MAXIMIZED
                                                : SIZE_RESTORED;
    // Creation, resize events and state changes all lead here, and one maximize can raise two of
    // them. An unchanged kind and size is therefore told once; sizeTold lets the first report
    // through whatever the other fields hold.
    if (dialog->sizeTold && dialog->sizeKind == kind && dialog->clientWidth == widget->width() &&
        dialog->clientHeight == widget->height()) {
        return;
    }
    // The new values are stored before the message is sent. A handler that causes another call is
    // then compared with the current size, and the dialog is not touched afterwards, when it may
    // be gone.
    dialog->sizeTold = true;
    dialog->sizeKind = kind;
    dialog->clientWidth = widget->width();
    dialog->clientHeight = widget->height();
    SendMessage(handle, WM_SIZE, kind,
                MAKELPARAM(static_cast<WORD>(widget->width()), static_cast<WORD>(widget->height())));
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
    TopLevelWidget::resizeEvent(event);
    TellDialogSize(handle_);
}

void DialogWidget::changeEvent(QEvent* event) {
    TopLevelWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        TellDialogSize(handle_);
    }
}

namespace {
DialogPainter Painter = nullptr;
} // namespace

void SetDialogPainter(DialogPainter painter) {
    Painter = painter;
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the painter draws on top of it.
    TopLevelWidget::paintEvent(event);
    if (Painter) {
        Painter(handle_, this);
    }
}

void EndDialog(HWND handle, int result) {
    if (DialogWindow* dialog = FindWindowAs<DialogWindow>(handle)) {
        // The dialog is only marked and hidden, not destroyed. For a modal one, DialogBox sees the
        // mark, reads the result and destroys the window; a modeless one still needs its own
        // DestroyWindow.
        dialog->ended = true;
        dialog->result = result;
        if (dialog->widget) {
            dialog->widget->hide();
        }
        // A modal loop waiting for its next message must see the end now,
        // also when it came from a click the toolkit delivered directly.
        if (dialog->modal) {
            PostMessage(handle, WM_NULL, 0, 0);
        }
    }
}

HWND GetDlgItem(HWND handle, int id) {
    DialogWindow* dialog = FindWindowAs<DialogWindow>(handle);
    if (!dialog) {
        return HWND{};
    }
    for (HWND control : dialog->controls) {
        WindowObject* window = FindWindowObject(control);
        // Where several controls share an id, the first in template order is found.
        if (window && window->id == id) {
            return control;
        }
    }
    return HWND{};
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    // A missing control gives 0, which cannot be told from a control that answered 0.
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, const char* text) {
    if (const HWND control = GetDlgItem(dialog, id)) {
        SetWindowText(control, text);
    }
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int maxCount) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) {
        // The buffer is emptied when the control is missing, so the caller does not read old
        // contents as the text.
        if (buffer && maxCount > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return GetWindowText(control, buffer, maxCount);
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id) {
        // Each id in the range is set or cleared: for 101 to 103 with 102 chosen, the values sent
        // are 0, 1, 0. A checkId outside the range clears them all, and ids without a control are
        // skipped.
        SendDlgItemMessage(dialog, id, BM_SETCHECK, id == checkId ? 1 : 0, 0);
    }
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
