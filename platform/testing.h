// What the platform's own tests and the user-like test driver may see of its
// insides: the widget behind a window, and how many objects each handle table
// holds. Only tests link this; the programs know nothing of it.
#pragma once

#include "platform/types.h"

#include <cstddef>

class QWidget;

// The toolkit's widget that shows the window, or nullptr.
QWidget* WidgetForTesting(HWND hwnd);

// The live objects of each handle table.
struct LiveHandles {
    std::size_t windows = 0;
    std::size_t menus = 0;
    std::size_t icons = 0;
    std::size_t brushes = 0;
    std::size_t fonts = 0; // stock fonts, once asked for, stay
    friend bool operator==(const LiveHandles&, const LiveHandles&) = default;
};
LiveHandles CountLiveHandles();
