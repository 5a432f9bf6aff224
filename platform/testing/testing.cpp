/*
 * Gives tests a view into the platform: pixels on screen or in a bitmap, object counts, the
 * clipboard's text, and switches that alter how it behaves. It also supplies a fake drawing
 * device. CreateRecordingDC wraps a CallRecorder in a context, drawing calls on that context reach
 * the recorder through the DrawingRecorder interface, and RecordedCallsForTesting finds the
 * recorder again from the handle. Both pixel readers convert to one 32-bit format first, so their
 * results can be compared directly.
 */
#include "platform/testing/testing.h"

#include "platform/core/qt_objects.h"
#include "platform/gdi/qt_contexts.h"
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
    // The grab takes its offset within the top-level window, so a child's own origin must be
    // mapped there first.
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    const QImage image = widget->screen()
                             ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    // The size comes from the image, not the widget: at a device pixel ratio of 2, a 100 x 50
    // widget yields 200 x 100 pixels. A failed grab gives a null image and so an empty result.
    ShownPixels shown{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        shown.pixels.insert(shown.pixels.end(), row, row + image.width());
    }
    return shown;
}

LiveHandles CountLiveHandles() {
    // Filled by position, so the order must match the fields of LiveHandles; they share one type,
    // and a swapped pair would still compile.
    return LiveHandles{Windows().LiveCount(), LiveMenuCount(),   LiveIconCount(),
                       LiveBrushCount(),      LiveFontCount(),   LiveGlobalBlockCount(),
                       LiveLocalBlockCount(), LiveBitmapCount(), LiveDeviceContextCount(),
                       LivePenCount()};
}

ShownPixels BitmapPixelsForTesting(HBITMAP bitmap) {
    const QImage* image = BitmapImage(bitmap);
    if (!image) {
        return {};
    }
    const QImage pixels = image->convertToFormat(QImage::Format_ARGB32);
    ShownPixels shown{pixels.width(), pixels.height(), {}};
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y));
        shown.pixels.insert(shown.pixels.end(), row, row + pixels.width());
    }
    return shown;
}

namespace {

class CallRecorder final : public DrawingRecorder {
public:
    CallRecorder(int width, int height) : width_(width), height_(height) {}

    void Call(std::string call, std::vector<int> numbers, std::string text) override {
        calls.push_back(RecordedCall{std::move(call), std::move(numbers), std::move(text)});
    }
    TEXTMETRIC Metrics(const LogicalFont* font) const override {
        // A font height of -13 gives cell 13, descent 2, ascent 11 and width 7.
        const int cell = Cell(font);
        TEXTMETRIC metrics;
        metrics.tmHeight = cell;
        metrics.tmDescent = cell / 5;
        metrics.tmAscent = cell - metrics.tmDescent;
        metrics.tmAveCharWidth = (cell + 1) / 2;
        metrics.tmMaxCharWidth = metrics.tmAveCharWidth;
        return metrics;
    }
    int TextWidth(const LogicalFont* font, const std::string& text) const override {
        // Must round as Metrics does, or measured text and average width would disagree: five
        // characters at cell 13 take 35.
        return static_cast<int>(text.size()) * ((Cell(font) + 1) / 2);
    }
    int Caps(int index) const override {
        switch (index) {
        case HORZRES: return width_;
        case VERTRES: return height_;
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        default: return 0;
        }
    }

    std::vector<RecordedCall> calls;

private:
    static int Cell(const LogicalFont* font) {
        // The height's sign is dropped; a null font and a height of 0 both fall back to 16.
        const int height = font ? std::abs(font->height) : 0;
        return height > 0 ? height : 16;
    }
    int width_;
    int height_;
};

} // namespace

HDC CreateRecordingDC(int width, int height) {
    // The context takes ownership of the recorder, which keeps its own copy of the size to answer
    // Caps.
    return CreateRecordingContext(std::make_unique<CallRecorder>(width, height), width, height);
}

std::vector<RecordedCall> RecordedCallsForTesting(HDC dc) {
    // The cast yields null both for no recorder and for one of another kind. The calls are
    // returned as a copy, so they outlive the context.
    const auto* recorder = dynamic_cast<const CallRecorder*>(RecorderOf(dc));
    return recorder ? recorder->calls : std::vector<RecordedCall>{};
}

void SetPaperGlyphsForTesting(bool allowed) {
    AllowPaperGlyphs(allowed);
}

void FailNextAllocations(int passing, int failing) {
    FailAllocationsForTesting(passing, failing);
}

std::string ClipboardTextForTesting() {
    return QGuiApplication::clipboard()->text().toStdString();
}
