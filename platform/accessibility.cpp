// What assistive technology is told about our windows, where the toolkit's own
// account would mislead: a dialog is a "dialog", not a bare client area, and an
// auto radio button is a radio button with its checked state. The platform
// keeps a group's buttons exclusive itself (by WS_GROUP, in template order), so
// their widgets are not exclusive in the toolkit's sense, and the toolkit would
// call them check boxes.

#include "platform/qt_objects.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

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

QAccessibleInterface* PlatformAccessible(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (key == QLatin1String("QRadioButton")) {
        return new RadioButtonAccessible(widget);
    }
    if (dynamic_cast<DialogWidget*>(widget)) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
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
