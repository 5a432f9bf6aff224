// The control classes of dialogs: static texts and frames, push buttons, radio
// buttons and group boxes, and single-line entry fields; list boxes
// (list_box.cpp) and multi-line fields (multi_edit.cpp) have files of their own.
//
// An entry field tells its dialog of every change of its text, typed, pasted or
// set by the program, with EN_UPDATE, after the text has changed and before it
// is painted. A dialog that answers by sending the field a backspace (WM_CHAR 8)
// gets the next EN_UPDATE nested inside the first, so a refused character is
// gone before anything is shown. A field holds the program's one-byte
// characters only: a character beyond them is refused, with the warning beep,
// before any of this, and a paste that holds one is refused whole.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

namespace {

constexpr DWORD kClassStyleMask = 0x0F;

// The toolkit's length bound cuts program-set text as well as typed text, so it
// is kept at the typing limit or the text's length, whichever is longer: typing
// and pasting are bounded, a longer text the program set stays whole. Moving
// the bound makes the toolkit set its text again, so the caret and selection
// are put back.
void FitLengthBound(const EditControl& state, QLineEdit& edit, int length) {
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
        edit.setSelection(caret == start ? start + count : start, caret == start ? -count : count);
    } else {
        edit.setCursorPosition(caret);
    }
}

// What a user's change may leave in an entry field. Only characters that the
// field's text can hold: a change that brings any other, typed, pasted,
// dropped or composed, is refused whole with the warning beep, as a refused
// keystroke is, so that what the field shows is what the program reads, saves
// and prints. With ES_UPPERCASE letters become capitals as they arrive, where
// the capital is itself one the field can hold (not so for "ÿ" and "µ").
class EntryValidator final : public QValidator {
public:
    EntryValidator(DWORD style, QObject* parent)
        : QValidator(parent), upperCase_((style & ES_UPPERCASE) != 0) {}

    State validate(QString& input, int&) const override {
        if (!FitsProgramText(input)) {
            MessageBeep(MB_ICONEXCLAMATION);
            return Invalid;
        }
        if (upperCase_) {
            for (QChar& c : input) {
                const QChar upper = c.toUpper();
                c = upper.unicode() <= 0xFF ? upper : c;
            }
        }
        return Acceptable;
    }

private:
    bool upperCase_;
};

// What a click does to an auto radio button: it is checked, the others of its
// group are not, and the dialog is told.
void ClickRadioButton(WindowObject& radio) {
    ControlProc(radio, BM_SETCHECK, 1, 0);
    UncheckGroupSiblings(radio);
    NotifyParent(radio, BN_CLICKED);
}

QLabel* MakeStaticText(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(control.text ? control.text : ""), parent);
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
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        return frame;
    }
    return MakeStaticText(control, parent);
}

QWidget* MakeButton(WindowObject& window, const ControlTemplate& control, QWidget* parent) {
    const QString text = QString::fromLatin1(control.text ? control.text : "");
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
    edit->setValidator(new EntryValidator(control.style, edit));
    // The toolkit tells of the new text before it tells of the selection the
    // change cleared, so the selection kept here is still the one the change met.
    QObject::connect(edit, &QLineEdit::selectionChanged, edit, [handle, edit] {
        if (EditControl* self = FindWindowAs<EditControl>(handle)) {
            self->selectedLength = static_cast<int>(edit->selectedText().size());
        }
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [handle, edit](const QString& text) {
        EditControl* self = FindWindowAs<EditControl>(handle);
        if (self) {
            const int length = static_cast<int>(text.size());
            self->replacedSelection =
                self->selectedLength > 0 && length > self->textLength - self->selectedLength;
            self->textLength = length;
            self->selectedLength = 0;
            FitLengthBound(*self, *edit, length);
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
        ++window.suppressNotify;
        FitLengthBound(window, edit, static_cast<int>(std::max(text.size(), edit.text().size())));
        edit.setText(text);
        edit.setCursorPosition(0);
        --window.suppressNotify;
        window.replacedSelection = false;
        // Text set by the program is announced whether or not it differs.
        NotifyEditUpdate(window);
        return TRUE;
    }
    case WM_GETTEXT: return CopyTextOut(edit.text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return edit.text().size();
    case WM_CHAR:
        if (wParam == VK_BACK) {
            edit.backspace();
        } else if (wParam >= 0x20 && wParam <= 0xFF) {
            edit.insert(QString(QChar(static_cast<char16_t>(wParam))));
        }
        return 0;
    case EM_LIMITTEXT:
        window.limit =
            wParam == 0 ? kDefaultTextLimit : static_cast<int>(std::min<WPARAM>(wParam, kDefaultTextLimit));
        FitLengthBound(window, edit, static_cast<int>(edit.text().size()));
        return 0;
    case EM_SETSEL: {
        const int length = static_cast<int>(edit.text().size());
        int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
        int end = static_cast<int>(lParam);
        if (end < 0 || end > length) {
            end = length;
        }
        start = std::clamp(start, 0, length);
        edit.setSelection(start, end - start);
        return 0;
    }
    case EM_GETSEL: {
        const int start =
            edit.hasSelectedText() ? static_cast<int>(edit.selectionStart()) : edit.cursorPosition();
        const int end = start + static_cast<int>(edit.selectedText().size());
        return MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    default: return 0;
    }
}

LRESULT ButtonProc(WindowObject& window, QWidget& widget, UINT message, WPARAM wParam, LPARAM lParam) {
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

LRESULT StaticProc(WindowObject& window, QWidget& widget, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* label = qobject_cast<QLabel*>(&widget);
    switch (message) {
    case WM_SETTEXT:
        if (label) {
            const QString text = QString::fromLatin1(reinterpret_cast<const char*>(lParam));
            const bool changed = text != label->text();
            label->setText(text);
            NoteShownValue(window.handle);
            if (changed && (window.style & SS_LIVE)) {
                AnnounceLiveText(label);
            }
        }
        return TRUE;
    case WM_GETTEXT: return CopyTextOut(label ? label->text() : QString(), wParam, lParam);
    case WM_GETTEXTLENGTH: return label ? label->text().size() : 0;
    default: return 0;
    }
}

} // namespace

BOOL EditReplacedSelection(HWND edit) {
    const EditControl* field = FindWindowAs<EditControl>(edit);
    return field && field->replacedSelection ? TRUE : FALSE;
}

HWND CreateControl(DialogWindow& dialog, const ControlTemplate& control, const QFont& font, int baseX,
                   int baseY) {
    std::unique_ptr<WindowObject> object;
    switch (control.cls) {
    case ControlClass::Static: object = std::make_unique<StaticControl>(); break;
    case ControlClass::Button: object = std::make_unique<ButtonControl>(); break;
    case ControlClass::Edit:
        if (control.style & ES_MULTILINE) {
            object = std::make_unique<MultiEditControl>();
        } else {
            object = std::make_unique<EditControl>();
        }
        break;
    case ControlClass::ListBox: object = std::make_unique<ListBoxControl>(); break;
    case ControlClass::Custom: {
        const WNDCLASS* cls = control.className ? FindWindowClass(control.className) : nullptr;
        if (!cls) {
            return HWND{}; // no such class: the dialog goes without the control
        }
        auto custom = std::make_unique<CustomControl>();
        custom->wndProc = cls->lpfnWndProc;
        custom->extra.assign(static_cast<std::size_t>(std::max(0, cls->cbWndExtra)), 0);
        object = std::move(custom);
        break;
    }
    }
    WindowObject* window = object.get();
    window->id = control.id;
    window->style = control.style;
    window->parent = dialog.handle;
    const WORD value = Windows().Add(std::move(object));
    if (!value) {
        return HWND{};
    }
    window->handle = HWND{value};

    QWidget* parent = dialog.widget;
    QWidget* widget = nullptr;
    if (auto* edit = As<EditControl>(window)) {
        widget = MakeEdit(*edit, control, parent);
    } else if (auto* multiEdit = As<MultiEditControl>(window)) {
        widget = MakeMultiEdit(*multiEdit, control, parent);
    } else if (auto* listBox = As<ListBoxControl>(window)) {
        widget = MakeListBox(*listBox, control, parent);
    } else if (auto* custom = As<CustomControl>(window)) {
        widget = MakeCustomControl(*custom, control, parent);
    } else if (window->type == WindowType::Button) {
        widget = MakeButton(*window, control, parent);
    } else {
        widget = MakeStatic(control, parent);
    }
    widget->setProperty("coinwise.hwnd", value);
    widget->setFont(font);
    widget->setGeometry(control.x * baseX / 4, control.y * baseY / 8, control.cx * baseX / 4,
                        control.cy * baseY / 8);
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        FitToWholeItems(*list);
    }
    widget->setEnabled((control.style & WS_DISABLED) == 0);
    if ((control.style & kClassStyleMask) == BS_GROUPBOX && control.cls == ControlClass::Button) {
        widget->lower(); // a group box frames its siblings; it must not cover them
    }
    window->widget = widget;
    widget->show();
    const HWND handle = window->handle;
    if (auto* custom = As<CustomControl>(window)) {
        CustomControlProc(*custom, WM_CREATE, 0, 0);
    }
    return handle;
}

LRESULT ControlProc(WindowObject& control, UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = control.widget;
    if (!widget) {
        return 0;
    }
    // Every control takes a font.
    if (message == WM_SETFONT) {
        const HFONT font{static_cast<WORD>(wParam)};
        if (const QFont* shown = FontOf(font)) {
            control.font = font;
            widget->setFont(*shown);
            if (lParam) {
                widget->repaint();
            }
        }
        return 0;
    }
    if (message == WM_GETFONT) {
        return control.font.value;
    }
    switch (control.type) {
    case WindowType::MultiEdit:
        return MultiEditProc(*As<MultiEditControl>(&control), *widget, message, wParam, lParam);
    case WindowType::Edit:
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            return EditProc(*As<EditControl>(&control), *line, message, wParam, lParam);
        }
        return 0;
    case WindowType::ListBox:
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            return ListBoxProc(*As<ListBoxControl>(&control), *list, message, wParam, lParam);
        }
        return 0;
    case WindowType::Button: return ButtonProc(control, *widget, message, wParam, lParam);
    case WindowType::Static: return StaticProc(control, *widget, message, wParam, lParam);
    case WindowType::Custom: return CustomControlProc(*As<CustomControl>(&control), message, wParam, lParam);
    default: return 0;
    }
}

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
        if (index > first && (other->style & WS_GROUP)) {
            break;
        }
        if (other != &radio && other->type == WindowType::Button &&
            (other->style & kClassStyleMask) == BS_AUTORADIOBUTTON) {
            ControlProc(*other, BM_SETCHECK, 0, 0);
        }
    }
}

void NotifyParent(WindowObject& control, WORD code) {
    SendMessage(control.parent, WM_COMMAND, static_cast<WPARAM>(control.id),
                MAKELPARAM(control.handle.value, code));
}
