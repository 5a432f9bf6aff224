// Multi-line entry fields (ES_MULTILINE) over the toolkit's plain-text editor.
//
// To the program the text is lines ended by "\r\n": WM_SETTEXT takes them,
// WM_GETTEXT gives them back, and every character position (EM_GETSEL,
// EM_SETSEL, EM_LINEINDEX, EM_LINEFROMCHAR) counts a line break as the two
// characters it reads as. Enter typed by the user is a line break. A line is
// always a line of the text, between two line breaks: without ES_AUTOHSCROLL
// long lines wrap on the screen, but the line messages still count the text's
// own lines, so what the program reads does not depend on the window's width.
//
// The field tells its dialog of every change of its text, typed, pasted or set
// by the program, with EN_UPDATE after the change and before it is painted,
// exactly as a single-line field does: a backspace (WM_CHAR 8) sent from the
// notification removes the character before the caret and is notified nested.
//
// It holds at most kMultiEditCapacity characters, whatever their source. A
// program's text beyond that is not taken (WM_SETTEXT answers FALSE and the old
// text stays), nor is one when there is no memory for it (a test may say so:
// WM_SETTEXT counts as an allocation); typing or pasting beyond the capacity is
// cut to what fits. Either way the dialog gets EN_ERRSPACE. EM_LIMITTEXT bounds what the user may type or
// paste below the capacity, quietly, as in a single-line field. A character
// beyond the program's character set is refused with the warning beep, as there.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstring>

namespace {

// The program's length of a text with "\n" line breaks: each break is "\r\n".
int ProgramLength(const QString& text) {
    return static_cast<int>(text.size() + text.count(u'\n'));
}
int ProgramLength(const QTextDocument& document) {
    return document.characterCount() - 1 + document.blockCount() - 1;
}

// A text from the program, or pasted, with its line breaks as the editor's:
// "\r\n", and a carriage return or line separator on its own, become "\n". A
// NUL would cut the text short for every reader, so it is left out.
QString EditorText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.remove(QChar(u'\0'));
    return text;
}

// A position in the program's text as one in the document, and back. A
// position between the "\r" and the "\n" of a line break is the line's end.
int DocumentPosition(const QTextDocument& document, int position) {
    int program = 0; // where the block starts in the program's text
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        const int length = block.length() - 1; // without its line break
        if (position <= program + length) {
            return block.position() + std::max(position - program, 0);
        }
        program += length + 2;
        if (position < program) {
            return block.position() + length;
        }
    }
    return document.characterCount() - 1;
}
int ProgramPosition(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    return position + (block.isValid() ? block.blockNumber() : document.blockCount() - 1);
}

// The line a program's position (or, for -1, the caret, or the start of the
// selection) is on.
QTextBlock LineOf(const QPlainTextEdit& edit, WPARAM wParam) {
    const QTextDocument& document = *edit.document();
    const auto position = static_cast<int>(static_cast<std::intptr_t>(wParam));
    if (position < 0) {
        return document.findBlock(edit.textCursor().selectionStart());
    }
    return document.findBlock(DocumentPosition(document, position));
}

// Puts `text` in place of the whole text, with no undo step, as the editor's
// own setPlainText does. That one also gives every character the caret's
// format in a second pass over the whole document, a sixth of the time a box
// of 13,107 lines takes to go in; the field's text never has a format of its
// own, so the pass is left out where the caret's format is the plain one the
// text is inserted with anyway. The caret is off the text meanwhile, as the
// editor's own way has it: one left in the text would be carried to the end of
// what goes in, and moving it back would lay out lines no one sees. With a
// screen reader listening, the editor's own way is kept, for the caret events
// it sends.
void ReplaceText(QPlainTextEdit& edit, const QString& text) {
    if (QAccessible::isActive() || !edit.textCursor().charFormat().properties().isEmpty()) {
        edit.setPlainText(text);
        return;
    }
    QTextDocument& document = *edit.document();
    edit.setTextCursor(QTextCursor());
    document.setPlainText(text);
    document.setModified(false);
    edit.setTextCursor(QTextCursor(&document));
}

// Makes a change at the caret and tells the dialog, all inside one edit of
// the document: the text is there at once for the dialog to read and to change
// again (nested), but is laid out only when the outermost change is over. A
// change that changes nothing is not notified.
template <class Change> void ChangeAndNotify(MultiEditControl& window, QPlainTextEdit& edit, Change change) {
    const HWND handle = window.handle;
    QTextCursor cursor = edit.textCursor();
    cursor.beginEditBlock();
    ++window.batching;
    if (change(cursor)) {
        edit.setTextCursor(cursor);
        NotifyEditUpdate(window);
    }
    cursor.endEditBlock();
    if (MultiEditControl* still = FindWindowAs<MultiEditControl>(handle)) {
        --still->batching;
    }
}

// Types or pastes `text` at the caret, in place of the selection, as much of
// it as the limit leaves room for. A text with a character the field cannot
// hold is refused whole, with the warning beep: nothing is put in its place.
void InsertByUser(MultiEditControl& window, QPlainTextEdit& edit, const QString& text) {
    if (!FitsProgramText(text)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    const int kept =
        ProgramLength(*edit.document()) - ProgramLength(EditorText(edit.textCursor().selectedText()));
    const int room = std::max(window.limit - kept, 0);
    const bool overCapacity = kept + ProgramLength(text) > kMultiEditCapacity;
    qsizetype fits = 0;
    for (int used = 0; fits < text.size(); ++fits) {
        used += text[fits] == u'\n' ? 2 : 1;
        if (used > room) {
            break;
        }
    }
    const HWND handle = window.handle;
    if (fits > 0) {
        ChangeAndNotify(window, edit, [&](QTextCursor& cursor) {
            cursor.insertText(text.left(fits));
            return true;
        });
    }
    MultiEditControl* still = FindWindowAs<MultiEditControl>(handle);
    if (still && overCapacity) {
        NotifyParent(*still, EN_ERRSPACE);
    }
}

// The editor of a multi-line field: typed text and pastes go through the
// field's limit, and Enter, with any modifier, is a plain line break.
class MultiEditWidget final : public QPlainTextEdit {
public:
    MultiEditWidget(HWND handle, QWidget* parent) : QPlainTextEdit(parent), handle_(handle) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        MultiEditControl* window = FindWindowAs<MultiEditControl>(handle_);
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool typed = !event->text().isEmpty() && event->text()[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (window && !isReadOnly() && (enter || typed)) {
            InsertByUser(*window, *this, enter ? QStringLiteral("\n") : event->text());
            ensureCursorVisible();
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        MultiEditControl* window = FindWindowAs<MultiEditControl>(handle_);
        if (window && source && source->hasText()) {
            InsertByUser(*window, *this, EditorText(source->text()));
            ensureCursorVisible();
        }
    }

    // A character composed by an input method is refused as a typed one is;
    // the composition still being written is the method's to show.
    void inputMethodEvent(QInputMethodEvent* event) override {
        if (!isReadOnly() && !FitsProgramText(event->commitString())) {
            MessageBeep(MB_ICONEXCLAMATION);
            QInputMethodEvent composing(event->preeditString(), event->attributes());
            QPlainTextEdit::inputMethodEvent(&composing);
            event->accept();
            return;
        }
        QPlainTextEdit::inputMethodEvent(event);
    }

private:
    HWND handle_;
};

// WM_SETTEXT: the program's text, taken whole or not at all.
LRESULT SetText(MultiEditControl& window, QPlainTextEdit& edit, LPARAM lParam) {
    const QString text = EditorText(QString::fromLatin1(lParam ? reinterpret_cast<const char*>(lParam) : ""));
    // The text takes a buffer of its own, which may not be there.
    if (ProgramLength(text) > kMultiEditCapacity || AllocationRefusedForTesting()) {
        NotifyParent(window, EN_ERRSPACE);
        return FALSE;
    }
    ++window.suppressNotify;
    ReplaceText(edit, text);
    edit.moveCursor(QTextCursor::Start);
    --window.suppressNotify;
    // Text set by the program is announced whether or not it differs.
    NotifyEditUpdate(window);
    return TRUE;
}

// WM_GETTEXT: the text with "\r\n" line breaks.
LRESULT GetText(const QTextDocument& document, WPARAM wParam, LPARAM lParam) {
    // The raw text: the plain one would turn a no-break space (0xA0 of
    // the programs' character set) into a space.
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return CopyTextOut(text, wParam, lParam);
}

// WM_CHAR: a backspace, a line break or a character, as if typed.
void TypeCharacter(MultiEditControl& window, QPlainTextEdit& edit, WPARAM character) {
    if (character == VK_BACK) {
        ChangeAndNotify(window, edit, [](QTextCursor& cursor) {
            const bool changes = cursor.hasSelection() || cursor.position() > 0;
            cursor.deletePreviousChar();
            return changes;
        });
    } else if (character == VK_RETURN || (character >= 0x20 && character <= 0xFF)) {
        InsertByUser(window, edit,
                     character == VK_RETURN ? QStringLiteral("\n")
                                            : QString(QChar(static_cast<char16_t>(character))));
    }
}

// EM_SETSEL: selects from one of the program's positions to another, an end
// past the text meaning the text's end.
void SetSelection(QPlainTextEdit& edit, WPARAM wParam, LPARAM lParam) {
    QTextDocument& document = *edit.document();
    const int length = ProgramLength(document);
    int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
    int end = static_cast<int>(lParam);
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::clamp(start, 0, length);
    if (start == 0 && end == length && length > 0) {
        // The whole text, as a dialog selects a field it gives the focus
        // to. Set as a cursor, it would have the editor lay out every line
        // at once to find where the caret at the end is; selected whole,
        // it does not, and the caret is scrolled into view at the next turn
        // of the event loop, before anything is painted: by then the
        // program has often put it back at the start (the schedule does).
        edit.selectAll();
        QPlainTextEdit* shown = &edit;
        QMetaObject::invokeMethod(
            shown, [shown] { shown->ensureCursorVisible(); }, Qt::QueuedConnection);
        return;
    }
    QTextCursor cursor(&document);
    cursor.setPosition(DocumentPosition(document, start));
    cursor.setPosition(DocumentPosition(document, end), QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
}

// EM_GETSEL: the selection's start and end in the program's positions.
LRESULT GetSelection(const QPlainTextEdit& edit) {
    const QTextDocument& document = *edit.document();
    const QTextCursor cursor = edit.textCursor();
    const int start = ProgramPosition(document, cursor.selectionStart());
    const int end = ProgramPosition(document, cursor.selectionEnd());
    return MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end));
}

// EM_LINEINDEX: where a line starts, -1 for the caret's line, or -1 when
// there is no such line.
LRESULT LineStart(const QPlainTextEdit& edit, WPARAM wParam) {
    const QTextDocument& document = *edit.document();
    const auto line = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const QTextBlock block = line < 0 ? LineOf(edit, wParam) : document.findBlockByNumber(line);
    return block.isValid() ? ProgramPosition(document, block.position()) : -1;
}

// EM_GETLINE: copies a line into the buffer, whose first word says its room;
// the count copied, with no terminating NUL.
LRESULT CopyLine(const QTextDocument& document, WPARAM wParam, LPARAM lParam) {
    char* buffer = reinterpret_cast<char*>(lParam);
    const QTextBlock block = document.findBlockByNumber(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    if (!buffer || !block.isValid()) {
        return 0;
    }
    WORD room = 0;
    std::memcpy(&room, buffer, sizeof room);
    const QByteArray line = block.text().toLatin1();
    const std::size_t count = std::min<std::size_t>(room, static_cast<std::size_t>(line.size()));
    std::copy_n(line.constData(), count, buffer);
    return static_cast<LRESULT>(count);
}

} // namespace

QWidget* MakeMultiEdit(MultiEditControl& window, const ControlTemplate& control, QWidget* parent) {
    auto* edit = new MultiEditWidget(window.handle, parent);
    edit->setFrameShape((control.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy((control.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((control.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode((control.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                           : QPlainTextEdit::WidgetWidth);
    edit->setTabChangesFocus(true);
    edit->document()->setDocumentMargin(1);
    const HWND handle = window.handle;
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [handle] {
        MultiEditControl* self = FindWindowAs<MultiEditControl>(handle);
        if (self && self->suppressNotify == 0 && self->batching == 0) {
            NotifyEditUpdate(*self);
        }
    });
    return edit;
}

LRESULT MultiEditProc(MultiEditControl& window, QWidget& widget, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* edit = qobject_cast<QPlainTextEdit*>(&widget);
    if (!edit) {
        return 0;
    }
    switch (message) {
    case WM_SETTEXT: return SetText(window, *edit, lParam);
    case WM_GETTEXT: return GetText(*edit->document(), wParam, lParam);
    case WM_GETTEXTLENGTH: return ProgramLength(*edit->document());
    case WM_CHAR: TypeCharacter(window, *edit, wParam); return 0;
    case EM_LIMITTEXT:
        window.limit =
            wParam == 0 ? kMultiEditCapacity : static_cast<int>(std::min<WPARAM>(wParam, kMultiEditCapacity));
        return 0;
    case EM_SETSEL: SetSelection(*edit, wParam, lParam); return 0;
    case EM_GETSEL: return GetSelection(*edit);
    case EM_GETLINECOUNT: return edit->document()->blockCount();
    case EM_LINEFROMCHAR: return LineOf(*edit, wParam).blockNumber();
    case EM_LINEINDEX: return LineStart(*edit, wParam);
    case EM_GETLINE: return CopyLine(*edit->document(), wParam, lParam);
    default: return 0;
    }
}
