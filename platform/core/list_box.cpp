// List boxes over the toolkit's list widget.
//
// A list box has at most one item selected, and tells its dialog (LBN_SELCHANGE,
// with LBS_NOTIFY) of each change the user makes: the arrow keys, Home, End,
// Page Up and Down and a first letter while it has the focus, a click on an
// item, and, in a list that shows one item only, its scroll bar and the mouse
// wheel (while the list has the focus), which then step the selection rather
// than the view. A selection the
// program sets (LB_SETCURSEL, LB_RESETCONTENT) is not notified. The selected
// item is kept in view.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

namespace {

// The row selected in the list, or -1.
int SelectedRow(const QListWidget& list) {
    const QModelIndexList rows = list.selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Whether the list shows no more than one item at a time: its scroll bar and
// the wheel then step the selection, the only way to see another item.
bool ShowsOneRow(const QListWidget& list) {
    const int row = list.count() > 0 ? list.sizeHintForRow(0) : 0;
    return row <= 0 || list.viewport()->height() < 2 * row;
}

// Selects a row as the user's doing: the dialog hears of it if it is a change.
void SelectRowByUser(QListWidget& list, int row) {
    if (row >= 0 && row < list.count() && row != SelectedRow(list)) {
        list.setCurrentRow(row);
        list.scrollToItem(list.item(row), QAbstractItemView::EnsureVisible);
    }
}

// How many whole items the list shows at a time, at least one.
int VisibleRows(const QListWidget& list) {
    const int row = list.count() > 0 ? list.sizeHintForRow(0) : 0;
    return row > 0 ? std::max(1, list.viewport()->height() / row) : 1;
}

// The widget of a list box. A click or a key leaves exactly the item it names
// selected: the toolkit would let Ctrl take the selection away, which no user
// of these lists can mean. With nothing selected, the first arrow key selects
// the item in view. The wheel over a list of one visible item that has the
// focus moves the selection one item a notch.
class ListBoxWidget final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent*) const override {
        return index.isValid() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                               : QItemSelectionModel::NoUpdate;
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const int last = count() - 1;
        const int selected = SelectedRow(*this);
        const int shown = std::max(indexAt(QPoint(1, 1)).row(), 0);
        const int from = selected >= 0 ? selected : shown;
        const int page = std::max(1, VisibleRows(*this) - 1);
        int row = 0;
        switch (action) {
        case MoveUp: row = selected >= 0 ? from - 1 : from; break;
        case MoveDown: row = selected >= 0 ? from + 1 : from; break;
        case MovePageUp: row = from - page; break;
        case MovePageDown: row = from + page; break;
        case MoveHome: row = 0; break;
        case MoveEnd: row = last; break;
        default: return QListWidget::moveCursor(action, modifiers);
        }
        return last < 0 ? QModelIndex() : model()->index(std::clamp(row, 0, last), 0);
    }

    // The toolkit makes the first item current, unselected, when the focus
    // comes in; the first arrow key would then move past it.
    void focusInEvent(QFocusEvent* event) override {
        QListWidget::focusInEvent(event);
        if (SelectedRow(*this) < 0 && currentIndex().isValid()) {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }

    void wheelEvent(QWheelEvent* event) override {
        if (!ShowsOneRow(*this)) {
            QListWidget::wheelEvent(event);
            return;
        }
        // A scroll over the dialog must not change a choice the user is not
        // working on: without the focus the wheel passes the list by.
        if (!hasFocus()) {
            event->ignore();
            return;
        }
        wheel_ += event->angleDelta().y();
        const int notches = wheel_ / QWheelEvent::DefaultDeltasPerStep;
        wheel_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        const int from =
            SelectedRow(*this) >= 0 ? SelectedRow(*this) : std::max(indexAt(QPoint(1, 1)).row(), 0);
        if (notches != 0 && count() > 0) {
            SelectRowByUser(*this, std::clamp(from - notches, 0, count() - 1));
        }
        event->accept();
    }

private:
    int wheel_ = 0; // the part of a notch turned so far (high-resolution wheels)
};

// The scroll bar of a list one item high: its two arrow buttons share a
// height the style would draw no arrows in, so they are drawn with less margin.
class SmallArrowsStyle final : public QProxyStyle {
public:
    // Over a style of the application's own kind, which it owns.
    SmallArrowsStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    // The two buttons take the whole bar; there is no room for a thumb.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const QRect bar = option->rect;
        if (control != CC_ScrollBar || bar.height() >= 2 * bar.width()) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        const int upper = bar.height() / 2;
        switch (part) {
        case SC_ScrollBarSubLine: return QRect(bar.left(), bar.top(), bar.width(), upper);
        case SC_ScrollBarAddLine:
            return QRect(bar.left(), bar.top() + upper, bar.width(), bar.height() - upper);
        default: return QRect();
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const bool arrowButton = element == CE_ScrollBarAddLine || element == CE_ScrollBarSubLine;
        if (!arrowButton || option->rect.height() >= 2 * option->rect.width()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOption button = *option;
        button.state &= ~State_HasFocus;
        if (!(button.state & State_Sunken)) {
            button.state |= State_Raised;
        }
        drawPrimitive(PE_PanelButtonBevel, &button, painter, widget);
        // A solid triangle as tall as the button allows, pointing away from
        // the middle, drawn a row of pixels at a time so that it stays sharp.
        QRect room = option->rect.adjusted(3, 1, -3, -1);
        if (option->state & State_Sunken) {
            room.translate(1, 1);
        }
        const int rows = std::max(1, std::min(room.height(), (room.width() + 1) / 2));
        const QPoint centre = room.center();
        const int top = centre.y() - (rows - 1) / 2;
        const bool down = element == CE_ScrollBarAddLine;
        const QPalette::ColorGroup group =
            (option->state & State_Enabled) ? QPalette::Active : QPalette::Disabled;
        painter->save();
        for (int row = 0; row < rows; ++row) {
            const int half = down ? rows - 1 - row : row; // the tip is one pixel wide
            painter->fillRect(centre.x() - half, top + row, 2 * half + 1, 1,
                              option->palette.color(group, QPalette::ButtonText));
        }
        painter->restore();
    }
};

// The list itself, drawn as a classic list box draws its items: the text two
// pixels in from either side of the item rather than the style's wider margin,
// so that a one-line list as narrow as its longest item shows it whole.
class ListTextStyle final : public QProxyStyle {
public:
    // Over a style of the application's own kind, which it owns.
    ListTextStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    // An item's text margin is this and a pixel.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_FocusFrameHMargin ? 1 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

// A list box shows whole items only: its height is cut down to the items that
// fit, and is never less than one item's, so a list one item high shows that
// item whole and nothing of the next.
void FitToWholeItems(QListWidget& list) {
    list.addItem(QStringLiteral("X"));
    const int row = list.sizeHintForRow(0);
    delete list.takeItem(0);
    const int frame = 2 * list.frameWidth();
    if (row > 0) {
        const int rows = std::max(1, (list.height() - frame) / row);
        list.resize(list.width(), rows * row + frame);
        if (rows == 1) {
            auto* style = new SmallArrowsStyle;
            style->setParent(list.verticalScrollBar()); // it goes with the scroll bar
            list.verticalScrollBar()->setStyle(style);
        }
    }
}

QWidget* MakeListBox(ListBoxControl& window, const ControlTemplate& control, QWidget* parent) {
    auto* list = new ListBoxWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setDragEnabled(false);
    // A bordered list has the classic list box's border, a single line, which
    // leaves its items the room the template gave them.
    if (control.style & WS_BORDER) {
        list->setFrameStyle(QFrame::Box | QFrame::Plain);
        list->setLineWidth(1);
    } else {
        list->setFrameShape(QFrame::NoFrame);
    }
    auto* style = new ListTextStyle;
    style->setParent(list); // it goes with the list
    list->setStyle(style);
    list->setVerticalScrollBarPolicy((control.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFocusPolicy(Qt::StrongFocus);
    const HWND handle = window.handle;
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list, [handle, list] {
        ListBoxControl* self = FindWindowAs<ListBoxControl>(handle);
        const int row = SelectedRow(*list);
        if (!self || self->selected == row) {
            return;
        }
        self->selected = row;
        if (self->suppressNotify == 0 && (self->style & LBS_NOTIFY)) {
            NotifyParent(*self, LBN_SELCHANGE);
        }
    });
    // The scroll bar's arrows, its trough and its thumb, in a list that shows
    // one item: the item scrolled to becomes the selection.
    QObject::connect(list->verticalScrollBar(), &QScrollBar::actionTriggered, list, [list](int) {
        if (ShowsOneRow(*list)) {
            SelectRowByUser(*list, list->verticalScrollBar()->sliderPosition());
        }
    });
    return list;
}

LRESULT ListBoxProc(ListBoxControl& window, QListWidget& list, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const bool inRange = index >= 0 && index < list.count();
    switch (message) {
    case LB_ADDSTRING:
        if (!lParam) {
            return LB_ERR;
        }
        list.addItem(QString::fromLatin1(reinterpret_cast<const char*>(lParam)));
        return list.count() - 1;
    case LB_RESETCONTENT:
        ++window.suppressNotify;
        list.clear();
        window.selected = -1;
        --window.suppressNotify;
        return 0;
    case LB_SETCURSEL:
        if (!inRange && index != -1) {
            return LB_ERR;
        }
        ++window.suppressNotify;
        if (inRange) {
            list.setCurrentRow(index);
            list.scrollToItem(list.item(index), QAbstractItemView::PositionAtTop);
        } else {
            list.clearSelection();
            list.setCurrentIndex(QModelIndex());
        }
        window.selected = SelectedRow(list);
        --window.suppressNotify;
        return inRange ? index : LB_ERR;
    case LB_GETCURSEL: {
        const int row = SelectedRow(list);
        return row >= 0 ? row : LB_ERR;
    }
    case LB_GETTEXT: {
        if (!inRange || !lParam) {
            return LB_ERR;
        }
        const QString text = list.item(index)->text();
        return CopyTextOut(text, static_cast<WPARAM>(text.size()) + 1, lParam);
    }
    case LB_GETTEXTLEN: return inRange ? list.item(index)->text().size() : LB_ERR;
    case LB_GETCOUNT: return list.count();
    case WM_GETTEXT: return CopyTextOut(QString(), wParam, lParam); // a list box has no text of its own
    default: return 0;
    }
}
