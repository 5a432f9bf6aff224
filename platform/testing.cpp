/*
 * Forwards each request to the platform's own tables and allocation counters, keeping no state
 * here, so a count reflects the moment of the call.
 */
#include "platform/testing.h"

#include "platform/qt_objects.h"

QWidget* WidgetForTesting(HWND hwnd) {
    return WidgetOf(hwnd);
}

LiveHandles CountLiveHandles() {
    return LiveHandles{Windows().LiveCount(), LiveMenuCount(),        LiveIconCount(),      LiveBrushCount(),
                       LiveFontCount(),       LiveGlobalBlockCount(), LiveLocalBlockCount()};
}

void FailNextAllocations(int passing, int failing) {
    FailAllocationsForTesting(passing, failing);
}
