// What assistive technology reads of our texts: an entry field, a multi-line
// field, the help viewer's topic (read as a document, with its text, rather
// than as one long label) and a static text. Each answers for itself what a
// screen reader asks as the caret moves: the character, word and line at,
// before and after each offset, the end of the text included, and its
// attribute runs, which cover the whole text; the toolkit's own account of a
// field never returns from the word at the end of its text, and reports empty
// runs, from which the line spoken lacks its last character. A static text
// keeps what it shows readable when it is named for something else; a live one
// (SS_LIVE) is always read by what it shows. A static text under a label of
// its dialog (a result under its caption) is read-only text named by that
// label.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

// Where the unit of text (character, word, line, the whole text) that holds
// offset starts and ends, as AT-SPI counts them: a word runs from its first
// letter or digit to the next word's, so that it takes the spaces and marks
// after it, and a line takes its line break. At the end of the text the unit
// is the last word or line; a character there is empty. The toolkit's own
// account of this never ends at the end of a field's text.
struct TextRange {
    int start;
    int end;
};

TextRange WordAt(const QString& text, int offset) {
    const int length = static_cast<int>(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    TextRange range{0, length};
    for (int position = 0; position <= length; ++position) {
        finder.setPosition(position);
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
            continue;
        }
        if (position <= offset) {
            range.start = position;
        } else {
            range.end = position;
            break;
        }
    }
    return range;
}

TextRange LineAt(const QString& text, int offset) {
    const int length = static_cast<int>(text.size());
    const int start = offset > 0 ? static_cast<int>(text.lastIndexOf(u'\n', offset - 1)) + 1 : 0;
    const int lineBreak = offset < length ? static_cast<int>(text.indexOf(u'\n', offset)) : -1;
    return {start, lineBreak < 0 ? length : lineBreak + 1};
}

TextRange UnitAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    switch (boundary) {
    case QAccessible::CharBoundary: return {offset, std::min(offset + 1, length)};
    case QAccessible::WordBoundary: return WordAt(text, offset);
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary: return LineAt(text, offset);
    case QAccessible::NoBoundary: break;
    }
    return {0, length};
}

// An offset as the text interface receives it: -1 is the end of the text and
// -2 the caret.
int ResolveOffset(int offset, int length, int caret) {
    return std::clamp(offset == -2 ? caret : offset == -1 ? length : offset, 0, length);
}

enum class Side { At, Before, After };

QString TextUnit(const QString& text, int offset, int caret, QAccessible::TextBoundaryType boundary,
                 Side side, int* start, int* end) {
    const int length = static_cast<int>(text.size());
    TextRange range = UnitAt(text, ResolveOffset(offset, length, caret), boundary);
    if (side == Side::Before) {
        range = range.start > 0 ? UnitAt(text, range.start - 1, boundary) : TextRange{0, 0};
    } else if (side == Side::After) {
        range = range.end < length ? UnitAt(text, range.end, boundary) : TextRange{length, length};
    }
    *start = range.start;
    *end = range.end;
    return text.mid(range.start, range.end - range.start);
}

// The part of a text interface every text of ours shares: its units by
// character, word and line, at, before and after each offset, and one run of
// attributes over the whole text (a screen reader builds the line it speaks
// from the runs).
class PlainTextUnits : public QAccessibleTextInterface {
public:
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return TextUnit(text(0, characterCount()), offset, cursorPosition(), boundary, Side::At, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return TextUnit(text(0, characterCount()), offset, cursorPosition(), boundary, Side::Before, start,
                        end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return TextUnit(text(0, characterCount()), offset, cursorPosition(), boundary, Side::After, start,
                        end);
    }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }
};
bool IsLiveText(const QWidget* widget) {
    const WindowObject* window = WindowOfWidget(widget);
    return window && window->type == WindowType::Static && (window->style & SS_LIVE) != 0;
}

// A text of many lines: a read-only rich text (a help topic), read as a
// document, or a multi-line entry field (QPlainTextEdit), read as a
// multi-line text; its plain text with the caret and selection, which a
// screen reader walks by character, word and line. The field is edited by
// its keys only, which keep its limit.
template <class Editor> class MultiLineAccessible : public QAccessibleWidget, public PlainTextUnits {
public:
    MultiLineAccessible(Editor* editor, QAccessible::Role role) : QAccessibleWidget(editor, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = role() == QAccessible::Document || Edit()->isReadOnly();
        state.editable = !state.readOnly;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return PlainText();
        }
        return QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = Edit()->textCursor();
        const bool selected = index == 0 && cursor.hasSelection();
        *start = selected ? cursor.selectionStart() : 0;
        *end = selected ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return Edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor cursor = Edit()->textCursor();
        cursor.clearSelection();
        Edit()->setTextCursor(cursor);
    }
    void setSelection(int, int start, int end) override {
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(Clamp(start));
        cursor.setPosition(Clamp(end), QTextCursor::KeepAnchor);
        Edit()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return Edit()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = Edit()->textCursor();
        cursor.setPosition(Clamp(position));
        Edit()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override {
        const QString plain = PlainText();
        start = std::clamp(start, 0, static_cast<int>(plain.size()));
        end =
            std::clamp(end < 0 ? static_cast<int>(plain.size()) : end, start, static_cast<int>(plain.size()));
        return plain.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(PlainText().size()); }
    QRect characterRect(int offset) const override {
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(Clamp(offset));
        QRect rect = Edit()->cursorRect(cursor);
        const QString plain = PlainText();
        const QChar shown = offset >= 0 && offset < plain.size() ? plain[offset] : QChar(u' ');
        rect.setWidth(QFontMetrics(Edit()->font()).horizontalAdvance(shown));
        return QRect(Edit()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Edit()->viewport()->mapFromGlobal(point);
        return Edit()->viewport()->rect().contains(local) ? Edit()->cursorForPosition(local).position() : -1;
    }
    void scrollToSubstring(int start, int end) override {
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(Clamp(end));
        Edit()->setTextCursor(cursor);
        Edit()->ensureCursorVisible();
        cursor.setPosition(Clamp(start));
        Edit()->setTextCursor(cursor);
        Edit()->ensureCursorVisible();
    }

private:
    Editor* Edit() const { return static_cast<Editor*>(object()); }
    // One character per position of the document, as its cursor counts them.
    QString PlainText() const {
        QString plain = Edit()->document()->toRawText();
        for (QChar& c : plain) {
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
                c = u'\n';
            } else if (c == QChar::Nbsp) {
                c = u' ';
            }
        }
        return plain;
    }
    int Clamp(int position) const { return std::clamp(position, 0, characterCount()); }
};

// A single-line entry field: its text, caret and selection, editable through
// the field itself so that its dialog hears of every change as of a typed
// one, and its units and attributes as every text of ours gives them.
class LineEditAccessible : public QAccessibleWidget,
                           public PlainTextUnits,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface && !Edit()->isReadOnly()) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value && !Edit()->isReadOnly()) {
            Edit()->setText(text);
            return;
        }
        QAccessibleWidget::setText(kind, text);
    }

    void selection(int index, int* start, int* end) const override {
        const bool selected = index == 0 && Edit()->hasSelectedText();
        *start = selected ? Edit()->selectionStart() : 0;
        *end = selected ? Edit()->selectionStart() + Edit()->selectionLength() : 0;
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Edit()->deselect(); }
    void setSelection(int, int start, int end) override {
        Edit()->setSelection(Clamp(start), Clamp(end) - Clamp(start));
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(Clamp(position)); }
    QString text(int start, int end) const override {
        const QString shown = Edit()->text();
        start = Clamp(start);
        end = end < 0 ? static_cast<int>(shown.size()) : std::max(start, Clamp(end));
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    // Measured from the caret, which the field places, so that a scrolled
    // text is measured where it is shown.
    QRect characterRect(int offset) const override {
        const QString shown = Edit()->text();
        offset = Clamp(offset);
        const QFontMetrics metrics(Edit()->font());
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretAt = Edit()->cursorPosition();
        const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(caretAt));
        const QChar character = offset < shown.size() ? shown[offset] : QChar(u' ');
        const QRect rect(x, caret.y(), metrics.horizontalAdvance(character), caret.height());
        return QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Edit()->mapFromGlobal(point);
        return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int start, int end) override {
        Edit()->setCursorPosition(Clamp(end));
        Edit()->setCursorPosition(Clamp(start));
    }

    // Through the field's own editing, which keeps its limit and its filter.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        Edit()->setSelection(Clamp(start), Clamp(end) - Clamp(start));
        Edit()->insert(text);
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(object()); }
    int Clamp(int position) const { return std::clamp(position, 0, characterCount()); }
};

// A static text: its name is the name set for it (SetAccessibleName) or else
// what it shows, and what it shows is its text, so that a result named for its
// caption (the cash-flow count) still reads its figure. Like the toolkit's own
// account of a label, it tells that it labels its buddy. A static text that
// is itself a label's buddy is a result: read-only text named by its caption,
// as a screen reader reads a value ("Periodic Payment ($): 1264.14") and
// never passes over as one more label.
class StaticTextAccessible : public QAccessibleWidget, public PlainTextUnits {
public:
    explicit StaticTextAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::Role role() const override {
        return Caption() ? QAccessible::EditableText : QAccessible::StaticText;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Caption()) {
            state.readOnly = true;
            state.selectableText = true;
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        const QString name = widget()->accessibleName();
        if (kind == QAccessible::Name && IsLiveText(widget())) {
            return Shown();
        }
        if (kind == QAccessible::Name) {
            const QLabel* caption = Caption();
            return !name.isEmpty() ? name : caption ? WithoutMnemonic(caption->text()) : Shown();
        }
        if (kind == QAccessible::Value && Caption()) {
            return Shown();
        }
        return QAccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        QWidget* buddy = Label() ? Label()->buddy() : nullptr;
        if ((match & QAccessible::Labelled) && buddy) {
            related.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Labelled});
        }
        return related;
    }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString shown = Shown();
        start = std::clamp(start, 0, static_cast<int>(shown.size()));
        end =
            std::clamp(end < 0 ? static_cast<int>(shown.size()) : end, start, static_cast<int>(shown.size()));
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    // Where the label lays the character out, so that a screen reader's review
    // of the screen finds the text where it is shown.
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (!Label() || offset < 0 || offset >= shown.size()) {
            return QRect();
        }
        QTextLayout layout(shown, Label()->font());
        LayOut(layout);
        const QTextLine line = layout.lineForTextPosition(offset);
        if (!line.isValid()) {
            return QRect();
        }
        const QRect area = Label()->contentsRect();
        const qreal x = line.cursorToX(offset);
        const qreal next = line.cursorToX(offset + 1);
        const QRect rect(area.left() + static_cast<int>(x), area.top() + static_cast<int>(line.y()),
                         std::max(1, static_cast<int>(next - x)), static_cast<int>(line.height()));
        return QRect(Label()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        if (!Label()) {
            return -1;
        }
        const QPoint local = Label()->mapFromGlobal(point) - Label()->contentsRect().topLeft();
        QTextLayout layout(Shown(), Label()->font());
        LayOut(layout);
        for (int index = 0; index < layout.lineCount(); ++index) {
            const QTextLine line = layout.lineAt(index);
            if (local.y() >= line.y() && local.y() < line.y() + line.height()) {
                return line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
            }
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}

private:
    QLabel* Label() const { return qobject_cast<QLabel*>(object()); }
    QString Shown() const { return Label() ? Label()->text() : QString(); }
    // The lines of the text as the label wraps and aligns them in its box.
    void LayOut(QTextLayout& layout) const {
        QTextOption option(Label()->alignment() & Qt::AlignHorizontal_Mask);
        option.setWrapMode(Label()->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        const int width = Label()->contentsRect().width();
        qreal y = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
    }
    // The static text of the same window that has this one for its buddy.
    const QLabel* Caption() const {
        const QWidget* parent = widget()->parentWidget();
        if (!parent) {
            return nullptr;
        }
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->buddy() == widget()) {
                return label;
            }
        }
        return nullptr;
    }
};

} // namespace

QString WithoutMnemonic(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 >= text.size()) {
                break;
            }
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

QAccessibleInterface* TextAccessible(const QString& key, QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && key == QLatin1String("QLineEdit")) {
        return new LineEditAccessible(edit);
    }
    if (auto* browser = qobject_cast<QTextEdit*>(widget); browser && key == QLatin1String("QTextBrowser")) {
        return new MultiLineAccessible<QTextEdit>(browser, QAccessible::Document);
    }
    if (auto* editor = qobject_cast<QPlainTextEdit*>(widget);
        editor && key == QLatin1String("QPlainTextEdit")) {
        return new MultiLineAccessible<QPlainTextEdit>(editor, QAccessible::EditableText);
    }
    // A text, not a picture: those the toolkit tells of as graphics.
    if (auto* label = qobject_cast<QLabel*>(widget);
        label && key == QLatin1String("QLabel") && label->pixmap().isNull() && label->picture().isNull()) {
        return new StaticTextAccessible(widget);
    }
    return nullptr;
}
