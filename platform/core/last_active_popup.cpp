// Which of an owner's windows was last active: each activation of one of the
// program's top-level windows is stamped with a rising count, taken from the
// toolkit's own word that the active window changed, so that a click, a
// window manager's choice and SetFocus all count alike.

#include "platform/core/qt_objects.h"
#include "platform/core/user.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

#include <cstdint>
#include <map>

namespace {

struct Activation {
    // The window's widget when it was stamped: a handle handed out again
    // names another window.
    QPointer<QWidget> widget;
    std::uint64_t order;
};

std::map<WORD, Activation>& Activations() {
    static std::map<WORD, Activation> activations;
    return activations;
}

// The window as it was stamped, or nullptr once it is gone.
WindowObject* StillThere(WORD handle, const Activation& activation) {
    WindowObject* window = FindWindowObject(HWND{handle});
    return window && activation.widget && window->widget == activation.widget ? window : nullptr;
}

void NoteActivation(QWindow* active) {
    static std::uint64_t count = 0;
    if (!active) {
        return; // between two windows, or away from the program: nothing is activated
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != active) {
            continue;
        }
        if (WindowObject* window = WindowOfWidget(top)) {
            std::map<WORD, Activation>& activations = Activations();
            std::erase_if(activations,
                          [](const auto& entry) { return !StillThere(entry.first, entry.second); });
            activations[window->handle.value] = {top, ++count};
        }
        return;
    }
}

// Heard from as soon as the toolkit is up, before the first window shows.
void WatchActivations() {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, NoteActivation);
}
Q_COREAPP_STARTUP_FUNCTION(WatchActivations)

// Whether `window` is owned by `owner`, directly or through windows it owns.
bool OwnedBy(const WindowObject& window, HWND owner) {
    HWND above = window.parent;
    // The chain is short; the bound only guards against a loop.
    for (int depth = 0; above && depth < 64; ++depth) {
        if (above == owner) {
            return true;
        }
        const WindowObject* next = FindWindowObject(above);
        above = next ? next->parent : HWND{};
    }
    return false;
}

} // namespace

HWND GetLastActivePopup(HWND owner) {
    if (!IsWindow(owner)) {
        return HWND{};
    }
    HWND last = owner;
    std::uint64_t latest = 0;
    for (const auto& [handle, activation] : Activations()) {
        const WindowObject* window = StillThere(handle, activation);
        if (window && window->handle != owner && activation.order > latest && OwnedBy(*window, owner)) {
            last = window->handle;
            latest = activation.order;
        }
    }
    return last;
}
