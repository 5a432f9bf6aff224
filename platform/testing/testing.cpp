#include "platform/testing/testing.h"

#include "platform/core/qt_objects.h"
#include "platform/gdi/qt_printer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

QWidget* WidgetForTesting(HWND hwnd) {
    return WidgetOf(hwnd);
}

ShownPixels ShownPixelsForTesting(HWND hwnd) {
    QWidget* widget = WidgetOf(hwnd);
    if (!widget || !widget->isVisible() || !widget->screen()) {
        return {};
    }
    // The screen's copy of the top-level window, which holds what was last
    // painted, where a grab of the widget would paint it anew.
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    const QImage image = widget->screen()
                             ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    ShownPixels shown{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        shown.pixels.insert(shown.pixels.end(), row, row + image.width());
    }
    return shown;
}

LiveHandles CountLiveHandles() {
    return LiveHandles{Windows().LiveCount(), LiveMenuCount(),   LiveIconCount(),
                       LiveBrushCount(),      LiveFontCount(),   LiveGlobalBlockCount(),
                       LiveLocalBlockCount(), LiveBitmapCount(), LiveDeviceContextCount()};
}

void FailNextAllocations(int passing, int failing) {
    FailAllocationsForTesting(passing, failing);
}

std::string ClipboardTextForTesting() {
    return QGuiApplication::clipboard()->text().toStdString();
}
