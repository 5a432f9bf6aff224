#include "platform/testing/testing.h"

#include "platform/core/qt_objects.h"
#include "platform/gdi/qt_printer.h"

QWidget* WidgetForTesting(HWND hwnd) {
    return WidgetOf(hwnd);
}

LiveHandles CountLiveHandles() {
    return LiveHandles{Windows().LiveCount(), LiveMenuCount(),   LiveIconCount(),
                       LiveBrushCount(),      LiveFontCount(),   LiveGlobalBlockCount(),
                       LiveLocalBlockCount(), LiveBitmapCount(), LiveDeviceContextCount()};
}

void FailNextAllocations(int passing, int failing) {
    FailAllocationsForTesting(passing, failing);
}
