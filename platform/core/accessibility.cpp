// What assistive technology is told about our windows, where the toolkit's own
// account would mislead: a dialog is a "dialog", not a bare client area, and an
// auto radio button is a radio button with its checked state. The platform
// keeps a group's buttons exclusive itself (by WS_GROUP, in template order), so
// their widgets are not exclusive in the toolkit's sense, and the toolkit would
// call them check boxes. The help viewer's window is a window. A live static
// text (SS_LIVE) is told as its name changing at each change of it (the
// toolkit tells of an unnamed label's new text so; for a named one it is told
// here). A window of the program's own class in a dialog is a picture (AT-SPI
// "image") of its name and description, and of the point its dialog's live
// text tells of while it has the focus. What a dialog's default command shows
// is told as a notification. Texts are text_accessibility.cpp's.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWindow>

namespace {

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

// The point of a picture its dialog's live text tells of (a chart's values at
// its cursor): a child of the picture named by that text, which takes the
// focus as the text changes, as the current item of a list does. A screen
// reader speaks what takes the focus, and passes over a change of anything
// else; a description or name changing would be the toolkit's to tell, and it
// tells such changes without their new text.
class PicturePointAccessible : public QAccessibleInterface {
public:
    PicturePointAccessible(QWidget* picture, const QString& line) : picture_(picture), line_(line) {}

    bool isValid() const override { return !picture_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return picture_ ? picture_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(picture_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? line_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return picture_ ? QRect(picture_->mapToGlobal(QPoint(0, 0)), picture_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = picture_ && picture_->hasFocus();
        state.invisible = !picture_ || !picture_->isVisible();
        return state;
    }

private:
    QPointer<QWidget> picture_;
    QString line_;
};

// A window of the program's own class in a dialog: a picture of its name and
// description, and, once its dialog's live text has changed while it had the
// focus, of the point that text tells of.
class PictureAccessible : public QAccessibleWidget {
public:
    // The last point outlives it in the toolkit's registry, which deletes it
    // in the end; it reads as gone once the picture is.
    explicit PictureAccessible(CustomControlWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (point_ ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index == widgets && point_) {
            return QAccessible::accessibleInterface(point_);
        }
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (point_ && child == QAccessible::accessibleInterface(point_)) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    // A new point, given the focus when the picture has it: a new object each
    // time, since focus coming to the object that has it is not news.
    void ShowPoint(const QString& line) {
        ForgetPoint();
        point_ = QAccessible::registerAccessibleInterface(new PicturePointAccessible(widget(), line));
        if (widget()->hasFocus()) {
            QAccessibleEvent event(widget(), QAccessible::Focus);
            event.setChild(QAccessibleWidget::childCount());
            QAccessible::updateAccessibility(&event);
        }
    }

private:
    void ForgetPoint() {
        if (point_) {
            QAccessible::deleteAccessibleInterface(point_);
            point_ = 0;
        }
    }

    QAccessible::Id point_ = 0;
};

enum class Readers { FieldsAndResults, ResultsOnly };

// "Name text" of each of the controls that is an entry field or a result (not
// a caption, which says nothing new) and shows a text, joined by commas.
QString ValuesShown(const std::vector<QWidget*>& controls, Readers readers) {
    QStringList values;
    for (QWidget* control : controls) {
        QAccessibleInterface* value = QAccessible::queryAccessibleInterface(control);
        const bool wanted = readers == Readers::FieldsAndResults || qobject_cast<QLabel*>(control);
        if (!wanted || !value || value->role() != QAccessible::EditableText || !value->textInterface()) {
            continue;
        }
        QAccessibleTextInterface* text = value->textInterface();
        const QString shownText = text->text(0, text->characterCount());
        const QString name = value->text(QAccessible::Name);
        if (!shownText.isEmpty() && !name.isEmpty()) {
            values << name + u' ' + shownText;
        }
    }
    return values.join(QLatin1String(", "));
}

// What a dialog's command has just shown (ShowValues), told without moving the
// focus: a notification, a child of the dialog that appears named by the
// values. A screen reader speaks a notification as it appears; the toolkit has
// no announcement of its own here.
class NotificationAccessible : public QAccessibleInterface {
public:
    NotificationAccessible(QWidget* dialog, const QString& text) : dialog_(dialog), text_(text) {}

    bool isValid() const override { return !dialog_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return dialog_ ? dialog_->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(dialog_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = dialog_.isNull() || !dialog_->isVisible();
        return state;
    }

private:
    QPointer<QWidget> dialog_;
    QString text_;
};

// A dialog, described (unless it is given a description) by the results it
// shows under their captions, which a screen reader speaks as the dialog
// becomes active again: "Periodic Payment ($): 1264.14" when the user comes
// back to a calculated loan.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            const QList<QWidget*> children = widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            return ValuesShown(std::vector<QWidget*>(children.begin(), children.end()), Readers::ResultsOnly);
        }
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + (notice_ ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (notice_ && index == QAccessibleWidget::childCount()) {
            return QAccessible::accessibleInterface(notice_);
        }
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (notice_ && child == QAccessible::accessibleInterface(notice_)) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    // The notification before is gone, so that each one appears anew.
    void Notify(const QString& text) {
        if (notice_) {
            QAccessible::deleteAccessibleInterface(notice_);
        }
        auto* notice = new NotificationAccessible(widget(), text);
        notice_ = QAccessible::registerAccessibleInterface(notice);
        QAccessibleEvent event(notice, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }

private:
    QAccessible::Id notice_ = 0;
};

QAccessibleInterface* PlatformAccessible(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (key == QLatin1String("QRadioButton")) {
        return new RadioButtonAccessible(widget);
    }
    if (QAccessibleInterface* text = TextAccessible(key, widget)) {
        return text;
    }
    if (auto* picture = dynamic_cast<CustomControlWidget*>(widget)) {
        return new PictureAccessible(picture);
    }
    if (dynamic_cast<DialogWidget*>(widget)) {
        return new DialogAccessible(widget);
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
    // The point it tells of is the focused picture's.
    const auto* text = qobject_cast<const QLabel*>(label);
    QWidget* focus = label->window()->focusWidget();
    if (text && !text->text().isEmpty() && dynamic_cast<CustomControlWidget*>(focus)) {
        if (auto* picture = dynamic_cast<PictureAccessible*>(QAccessible::queryAccessibleInterface(focus))) {
            picture->ShowPoint(text->text());
        }
    }
}

void NotifyShownValues(QWidget* dialog, const std::vector<QWidget*>& shown) {
    const QString values = ValuesShown(shown, Readers::FieldsAndResults);
    auto* notifier = dynamic_cast<DialogAccessible*>(QAccessible::queryAccessibleInterface(dialog));
    if (notifier && !values.isEmpty()) {
        notifier->Notify(values);
    }
}
