// The control classes of dialogs: static texts and frames, push buttons, radio
// buttons and group boxes, and single-line entry fields.
//
// An entry field tells its dialog of every change of its text, typed, pasted or
// set by the program, with EN_UPDATE, after the text has changed and before it
// is painted. A dialog that answers by sending the field a backspace (WM_CHAR 8)
// gets the next EN_UPDATE nested inside the first, so a refused character is
// gone before anything is shown.

#include "platform/qt_objects.h"
#include "platform/user.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

namespace {

// Nested EN_UPDATEs beyond this depth are sent one after another instead, so a
// long paste that is refused character by character cannot exhaust the stack.
// Shallower chains, every ordinary keystroke and paste among them, nest exactly.
constexpr int kMaxNestedNotifications = 32;

// The kind of a control within its class sits in the low four bits of its style. The same number
// can stand for one kind of button and another kind of static, so a test of the kind holds only
// once the class is known.
constexpr DWORD kClassStyleMask = 0x0F;

// The toolkit's length bound cuts program-set text as well as typed text, so it
// is kept at the typing limit or the text's length, whichever is longer: typing
// and pasting are bounded, a longer text the program set stays whole. Moving
// the bound makes the toolkit set its text again, so the caret and selection
// are put back.
void FitLengthBound(const EditControl& state, QLineEdit& edit, int length) {
    // With a limit of 10 and a program text of 25 the bound is 25. As the user deletes, it follows
    // the text down through 24 and 23 until it rests at 10, so nothing can be typed back above the
    // limit.
    const int bound = std::max(state.limit, length);
    if (edit.maxLength() == bound) {
        return;
    }
    const bool selected = edit.hasSelectedText();
    const int start = selected ? static_cast<int>(edit.selectionStart()) : 0;
    const int count = selected ? static_cast<int>(edit.selectedText().size()) : 0;
    const int caret = edit.cursorPosition();
    edit.setMaxLength(bound);
    if (selected) {
        // A negative length puts the caret at the left end of the selection. Characters 2 to 5
        // selected with the caret at 2 come back as (5, -3), so a later Shift+arrow still moves
        // the same end.
        edit.setSelection(caret == start ? start + count : start, caret == start ? -count : count);
    } else {
        edit.setCursorPosition(caret);
    }
}

// Typed and pasted letters become capitals as they arrive.
class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // The line edit takes the string back as changed here, so rewriting it is enough. No input is
    // refused.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Each running call counts one level of depth. At 32 a further change only leaves a mark, and the
// innermost running call, back from its own send, sees the mark and sends again. The dialog still
// hears of the latest text, but the stack stops growing.
void NotifyEditUpdate(EditControl& edit) {
    if (edit.notifyDepth >= kMaxNestedNotifications) {
        edit.notifyPending = true;
        return;
    }
    // The dialog may destroy the field while it handles EN_UPDATE, so the field is looked up by
    // handle after each send, before its members are touched again.
    const HWND handle = edit.handle;
    ++edit.notifyDepth;
    bool again = false;
    do {
        // Cleared before the send, not after it: a mark left while the dialog is answering must
        // survive until the loop tests it.
        edit.notifyPending = false;
        NotifyParent(edit, EN_UPDATE);
        EditControl* still = FindWindowAs<EditControl>(handle);
        if (!still) {
            return; // the dialog went away while handling it
        }
        again = still->notifyPending;
    } while (again);
    --edit.notifyDepth;
}

// What a click does to an auto radio button: it is checked, the others of its
// group are not, and the dialog is told.
void ClickRadioButton(WindowObject& radio) {
    // With the toolkit's exclusiveness off, a mouse click on a checked button has just unchecked
    // it, so the check is set again here. The siblings are cleared before the dialog is told, so
    // that its handler finds exactly one button of the group checked. Setting a check raises no
    // clicked signal, so this does not call itself.
    ControlProc(radio, BM_SETCHECK, 1, 0);
    UncheckGroupSiblings(radio);
    NotifyParent(radio, BN_CLICKED);
}

QLabel* MakeStaticText(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(control.text ? control.text : ""), parent);
    // Plain text keeps a caption with angle brackets from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const DWORD kind = control.style & kClassStyleMask;
    const Qt::Alignment horizontal = kind == SS_CENTER  ? Qt::AlignHCenter
                                     : kind == SS_RIGHT ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
    label->setMargin(0);
    return label;
}

QWidget* MakeStatic(const ControlTemplate& control, QWidget* parent) {
    if ((control.style & kClassStyleMask) == SS_BLACKFRAME) {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        QPalette palette = frame->palette();
        // A plain frame draws its line in the WindowText colour, so this keeps it black under any
        // desktop theme.
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        return frame;
    }
    return MakeStaticText(control, parent);
}

QWidget* MakeButton(WindowObject& window, const ControlTemplate& control, QWidget* parent) {
    const QString text = QString::fromLatin1(control.text ? control.text : "");
    // The click handlers below keep the handle, not the object's address, and do nothing once the
    // handle no longer finds a window.
    const HWND handle = window.handle;
    switch (control.style & kClassStyleMask) {
    case BS_GROUPBOX: {
        auto* box = new QGroupBox(text, parent);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    case BS_AUTORADIOBUTTON: {
        auto* radio = new QRadioButton(text, parent);
        // The toolkit would treat all radio buttons under one parent as a single group, so two
        // groups in one dialog would uncheck each other. UncheckGroupSiblings does this work by
        // WS_GROUP instead.
        radio->setAutoExclusive(false);
        QObject::connect(radio, &QRadioButton::clicked, radio, [handle] {
            if (WindowObject* self = FindWindowObject(handle)) {
                ClickRadioButton(*self);
            }
        });
        return radio;
    }
    default: {
        auto* button = new QPushButton(text, parent);
        // In a QDialog, an auto-default button becomes the default when it gets the focus. With
        // this off, the template's style decides which button starts as the default.
        button->setAutoDefault(false);
        button->setDefault((control.style & kClassStyleMask) == BS_DEFPUSHBUTTON);
        button->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(button, &QPushButton::clicked, button, [handle] {
            if (WindowObject* self = FindWindowObject(handle)) {
                NotifyParent(*self, BN_CLICKED);
            }
        });
        return button;
    }
    }
}

QWidget* MakeEdit(EditControl& window, const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame((control.style & WS_BORDER) != 0);
    edit->setTextMargins(1, 0, 1, 0);
    const HWND handle = window.handle;
    edit->setMaxLength(kDefaultTextLimit);
    if (control.style & ES_UPPERCASE) {
        edit->setValidator(new UpperCaseValidator(edit));
    }
    // The bound is fitted even while notices are suppressed, since it depends on the text alone.
    // It is fitted before the dialog is told, because the dialog may change the text again or
    // destroy the field.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [handle, edit](const QString& text) {
        EditControl* self = FindWindowAs<EditControl>(handle);
        if (self) {
            FitLengthBound(*self, *edit, static_cast<int>(text.size()));
        }
        if (self && self->suppressNotify == 0) {
            NotifyEditUpdate(*self);
        }
    });
    return edit;
}

LRESULT EditProc(EditControl& window, QLineEdit& edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(lParam));
        // The toolkit signals a change only when the text differs. That signal is silenced and one
        // notice is sent by hand below, so the dialog gets a single EN_UPDATE in either case,
        // after the caret is in place.
        ++window.suppressNotify;
        // The bound must cover both texts: too short for the new one, it would cut it, and too
        // short for the old one, it would alter it first. With a limit of 10, an old text of 25
        // and a new one of 12, it is 25 here and settles at 12 when the text changes.
        FitLengthBound(window, edit, static_cast<int>(std::max(text.size(), edit.text().size())));
        edit.setText(text);
        edit.setCursorPosition(0);
        --window.suppressNotify;
        // Text set by the program is announced whether or not it differs.
        NotifyEditUpdate(window);
        return TRUE;
    }
    case WM_GETTEXT: return CopyTextOut(edit.text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return edit.text().size();
    case WM_CHAR:
        // Both edits act at the caret, or on the selection if there is one, and raise textChanged.
        // The dialog is therefore normally told before this message returns, which is what lets a
        // refusal nest inside the notice that caused it.
        if (wParam == VK_BACK) {
            edit.backspace();
        } else if (wParam >= 0x20 && wParam <= 0xFF) {
            // Codes 0x20 to 0xFF are the same in Latin-1 and Unicode, so the number is used as the
            // character. Other control codes, such as Enter (13), insert nothing.
            edit.insert(QString(QChar(static_cast<char16_t>(wParam))));
        }
        return 0;
    case EM_LIMITTEXT:
        // Zero asks for the default limit, and a larger request is cut to it. Text already longer
        // than the new limit stays whole, because the bound below also takes its length into
        // account.
        window.limit =
            wParam == 0 ? kDefaultTextLimit : static_cast<int>(std::min<WPARAM>(wParam, kDefaultTextLimit));
        FitLengthBound(window, edit, static_cast<int>(edit.text().size()));
        return 0;
    case EM_SETSEL: {
        const int length = static_cast<int>(edit.text().size());
        int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
        int end = static_cast<int>(lParam);
        // A negative end means the end of the text: in a text of 8, the pair 2 and -1 selects the
        // 6 characters from 2, and 0 and -1 select everything.
        if (end < 0 || end > length) {
            end = length;
        }
        start = std::clamp(start, 0, length);
        edit.setSelection(start, end - start);
        return 0;
    }
    case EM_GETSEL: {
        // Without a selection, start and end are both the caret position. The start goes back in
        // the low word and the end in the high word.
        const int start =
            edit.hasSelectedText() ? static_cast<int>(edit.selectionStart()) : edit.cursorPosition();
        const int end = start + static_cast<int>(edit.selectedText().size());
        return MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    default: return 0;
    }
}

LRESULT ButtonProc(WindowObject& window, QWidget& widget, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for a group box, which is not a QAbstractButton in the toolkit; its title is set
    // through the other branch.
    auto* button = qobject_cast<QAbstractButton*>(&widget);
    switch (message) {
    case WM_SETTEXT: {
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(lParam));
        if (button) {
            button->setText(text);
        } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
            box->setTitle(text);
        }
        return TRUE;
    }
    case WM_GETTEXT: return CopyTextOut(button ? button->text() : QString(), wParam, lParam);
    case WM_GETTEXTLENGTH: return button ? button->text().size() : 0;
    case BM_SETCHECK:
        // This changes one button only. It neither clears the rest of the group nor tells the
        // dialog, and both ClickRadioButton and UncheckGroupSiblings count on that.
        if (button && (window.style & kClassStyleMask) == BS_AUTORADIOBUTTON) {
            button->setChecked(wParam != 0);
        }
        return 0;
    case BM_GETCHECK: return button && button->isChecked() ? 1 : 0;
    case BM_CLICK: {
        const DWORD kind = window.style & kClassStyleMask;
        if (!button || !widget.isEnabled() || kind == BS_GROUPBOX) {
            return 0;
        }
        const HWND handle = window.handle;
        SetFocus(handle);
        // Moving the focus can run the dialog's own code, so the button is looked up again before
        // it is used.
        WindowObject* self = FindWindowObject(handle);
        if (!self) {
            return 0;
        }
        if (kind == BS_AUTORADIOBUTTON) {
            ClickRadioButton(*self);
        } else {
            NotifyParent(*self, BN_CLICKED);
        }
        return 0;
    }
    default: return 0;
    }
}

LRESULT StaticProc(QWidget& widget, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for a black frame, which ignores a new text and reads as empty.
    auto* label = qobject_cast<QLabel*>(&widget);
    switch (message) {
    case WM_SETTEXT:
        if (label) {
            label->setText(QString::fromLatin1(reinterpret_cast<const char*>(lParam)));
        }
        return TRUE;
    case WM_GETTEXT: return CopyTextOut(label ? label->text() : QString(), wParam, lParam);
    case WM_GETTEXTLENGTH: return label ? label->text().size() : 0;
    default: return 0;
    }
}

} // namespace

HWND CreateControl(DialogWindow& dialog, const ControlTemplate& control, const QFont& font, int baseX,
                   int baseY) {
    std::unique_ptr<WindowObject> object;
    switch (control.cls) {
    case ControlClass::Static: object = std::make_unique<StaticControl>(); break;
    case ControlClass::Button: object = std::make_unique<ButtonControl>(); break;
    case ControlClass::Edit: object = std::make_unique<EditControl>(); break;
    }
    WindowObject* window = object.get();
    window->id = control.id;
    window->style = control.style;
    window->parent = dialog.handle;
    // The window table takes ownership and gives the handle. This comes before the widget is made
    // because the widget's signal handlers capture the handle; with no handle, no widget is made.
    const WORD value = Windows().Add(std::move(object));
    if (!value) {
        return HWND{};
    }
    window->handle = HWND{value};

    QWidget* parent = dialog.widget;
    QWidget* widget = nullptr;
    if (auto* edit = As<EditControl>(window)) {
        widget = MakeEdit(*edit, control, parent);
    } else if (window->type == WindowType::Button) {
        widget = MakeButton(*window, control, parent);
    } else {
        widget = MakeStatic(control, parent);
    }
    widget->setProperty("coinwise.hwnd", value);
    widget->setFont(font);
    // Template units are a quarter of the base width and an eighth of the base height. With baseX
    // 6, an x of 10 gives 60 / 4 = 15 pixels; dividing first would give 12.
    widget->setGeometry(control.x * baseX / 4, control.y * baseY / 8, control.cx * baseX / 4,
                        control.cy * baseY / 8);
    widget->setEnabled((control.style & WS_DISABLED) == 0);
    if ((control.style & kClassStyleMask) == BS_GROUPBOX && control.cls == ControlClass::Button) {
        widget->lower(); // a group box frames its siblings; it must not cover them
    }
    // Until this is set, ControlProc answers 0 to every message for the control.
    window->widget = widget;
    widget->show();
    return window->handle;
}

LRESULT ControlProc(WindowObject& control, UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = control.widget;
    if (!widget) {
        return 0;
    }
    switch (control.type) {
    case WindowType::Edit:
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            return EditProc(*As<EditControl>(&control), *line, message, wParam, lParam);
        }
        return 0;
    case WindowType::Button: return ButtonProc(control, *widget, message, wParam, lParam);
    case WindowType::Static: return StaticProc(*widget, message, wParam, lParam);
    default: return 0;
    }
}

// A group runs from the nearest control with WS_GROUP, at or before this button, up to the next
// one that has it. If controls 1 and 4 carry the style, a click on 2 clears the radio buttons
// among 1 and 3. With no such control before it, the group starts at the first control.
void UncheckGroupSiblings(WindowObject& radio) {
    DialogWindow* dialog = FindWindowAs<DialogWindow>(radio.parent);
    if (!dialog) {
        return;
    }
    const auto& list = dialog->controls;
    const auto at = std::find(list.begin(), list.end(), radio.handle);
    if (at == list.end()) {
        return;
    }
    std::size_t first = static_cast<std::size_t>(at - list.begin());
    while (first > 0 && !(FindWindowObject(list[first])->style & WS_GROUP)) {
        --first;
    }
    for (std::size_t index = first; index < list.size(); ++index) {
        WindowObject* other = FindWindowObject(list[index]);
        // The control that opens the group carries WS_GROUP itself, so only a later one ends it.
        if (index > first && (other->style & WS_GROUP)) {
            break;
        }
        if (other != &radio && other->type == WindowType::Button &&
            (other->style & kClassStyleMask) == BS_AUTORADIOBUTTON) {
            ControlProc(*other, BM_SETCHECK, 0, 0);
        }
    }
}

// The control's id goes in wParam, its handle in the low word of lParam and the code in the high
// word. The dialog has handled the message when this returns, and the control may be gone by then.
void NotifyParent(WindowObject& control, WORD code) {
    SendMessage(control.parent, WM_COMMAND, static_cast<WPARAM>(control.id),
                MAKELPARAM(control.handle.value, code));
}
