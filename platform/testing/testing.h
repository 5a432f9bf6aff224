// What the platform's own tests and the user-like test driver may see of its
// insides: the widget behind a window, and how many objects each handle table
// holds. Only tests link this; the programs know nothing of it.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class QWidget;

// The toolkit's widget that shows the window, or nullptr.
QWidget* WidgetForTesting(HWND hwnd);

// What the window shows on its screen as last painted there (not painted
// afresh for the asking): its pixels, 0xAARRGGBB row by row. Empty when the
// window is not shown.
struct ShownPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
ShownPixels ShownPixelsForTesting(HWND hwnd);

// The live objects of each handle table.
struct LiveHandles {
    std::size_t windows = 0;
    std::size_t menus = 0;
    std::size_t icons = 0;
    std::size_t brushes = 0;
    std::size_t fonts = 0; // stock fonts, once asked for, stay
    std::size_t globalBlocks = 0;
    std::size_t localBlocks = 0;
    std::size_t bitmaps = 0;
    std::size_t deviceContexts = 0;
    friend bool operator==(const LiveHandles&, const LiveHandles&) = default;
    // For test failures: which table holds what.
    friend std::ostream& operator<<(std::ostream& out, const LiveHandles& live) {
        return out << "{windows " << live.windows << ", menus " << live.menus << ", icons " << live.icons
                   << ", brushes " << live.brushes << ", fonts " << live.fonts << ", global blocks "
                   << live.globalBlocks << ", local blocks " << live.localBlocks << ", bitmaps "
                   << live.bitmaps << ", device contexts " << live.deviceContexts << "}";
    }
};
LiveHandles CountLiveHandles();

// Makes memory allocations fail, so that what a caller does without memory can
// be tried: after `passing` more allocations (GlobalAlloc and LocalAlloc alike)
// succeed, the next `failing` ones return no handle; then all succeed again.
// FailNextAllocations(0, 0) ends it at once; a test that starts it ends it.
// Setting a multi-line field's text counts as an allocation (the field's
// buffer): refused, the field keeps its text and sends EN_ERRSPACE.
void FailNextAllocations(int passing, int failing);

// What the desktop's clipboard holds as text, UTF-8, its lines ended by "\n"
// as the desktop has them; empty when it holds no text.
std::string ClipboardTextForTesting();
