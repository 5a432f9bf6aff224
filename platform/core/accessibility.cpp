// What assistive technology is told about our windows, where the toolkit's own
// account would mislead: a dialog is a "dialog", not a bare client area, and an
// auto radio button is a radio button with its checked state. The platform
// keeps a group's buttons exclusive itself (by WS_GROUP, in template order), so
// their widgets are not exclusive in the toolkit's sense, and the toolkit would
// call them check boxes. The help viewer's topic is read as a document, with
// its text, rather than as one long label, and its window as a window. A static
// text keeps what it shows readable when it is named for something else; a
// live one (SS_LIVE) is always read by what it shows, and each change of it
// is told as its name changing (the toolkit tells of an unnamed label's new
// text so; for a named one it is told here). A window of the program's own
// class in a dialog is a picture (AT-SPI "image") of its name and description.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include <algorithm>

namespace {

bool IsLiveText(const QWidget* widget) {
    const WindowObject* window = WindowOfWidget(widget);
    return window && window->type == WindowType::Static && (window->style & SS_LIVE) != 0;
}

// A button's text without its mnemonic marks ("&Yes" reads "Yes", "&&" "&").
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

class RadioButtonAccessible : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        if (const QAbstractButton* radio = Button()) {
            state.checked = radio->isChecked();
        }
        return state;
    }

    // The name set for the window (SetAccessibleName) or else its visible text.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            const QAbstractButton* radio = Button();
            return !name.isEmpty() || !radio ? name : WithoutMnemonic(radio->text());
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << pressAction() << toggleAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    // Pressing or toggling is a click: the button is checked, the rest of its
    // group unchecked, and the dialog told, as with the mouse.
    void doAction(const QString& action) override {
        QAbstractButton* radio = Button();
        if ((action == pressAction() || action == toggleAction()) && radio && radio->isEnabled()) {
            radio->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* Button() const { return qobject_cast<QAbstractButton*>(object()); }
};

// A read-only rich text (a help topic): its role, and its plain text with the
// caret and selection, which a screen reader walks by character, word and line.
class DocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DocumentAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Document) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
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
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        Q_UNUSED(offset);
        return QString();
    }

private:
    QTextEdit* Edit() const { return qobject_cast<QTextEdit*>(object()); }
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

// A static text: its name is the name set for it (SetAccessibleName) or else
// what it shows, and what it shows is its text, so that a result named for its
// caption (the cash-flow count) still reads its figure. Like the toolkit's own
// account of a label, it tells that it labels its buddy.
class StaticTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StaticTextAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() || IsLiveText(widget()) ? Shown() : name;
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
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QLabel* Label() const { return qobject_cast<QLabel*>(object()); }
    QString Shown() const { return Label() ? Label()->text() : QString(); }
};

QAccessibleInterface* PlatformAccessible(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (key == QLatin1String("QRadioButton")) {
        return new RadioButtonAccessible(widget);
    }
    if (key == QLatin1String("QTextBrowser") && qobject_cast<QTextEdit*>(widget)) {
        return new DocumentAccessible(widget);
    }
    // A text, not a picture: those the toolkit tells of as graphics.
    if (auto* label = qobject_cast<QLabel*>(widget);
        label && key == QLatin1String("QLabel") && label->pixmap().isNull() && label->picture().isNull()) {
        return new StaticTextAccessible(widget);
    }
    if (dynamic_cast<CustomControlWidget*>(widget)) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (dynamic_cast<DialogWidget*>(widget)) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    // A plain widget standing alone on the screen (the help viewer) is a window.
    if (key == QLatin1String("QWidget") && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(PlatformAccessible);
        installed = true;
    }
}

void AnnounceLiveText(QWidget* label) {
    // The toolkit tells of a new text itself only for a label with no name of
    // its own.
    if (!label->accessibleName().isEmpty()) {
        QAccessibleEvent event(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
