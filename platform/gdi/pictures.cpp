// Pictures written to files: a context that draws a PNG (on an image at the
// screen's scale) or an SVG (through the toolkit's SVG writer), written whole
// when it is closed, as every file is written.
//
// The SVG writer writes QPainter::drawPolyline as one <polyline> element of
// its points, so each Polyline call (and each LineTo) is one element; areas
// are <rect> or <path> elements and texts <text> elements.

#include "platform/gdi/qt_contexts.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/whole_files.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

class PngPicture final : public PictureTarget {
public:
    PngPicture(std::string dosPath, int width, int height, double scale)
        : dosPath_(std::move(dosPath)),
          image_(std::max(1, static_cast<int>(std::lround(width * scale))),
                 std::max(1, static_cast<int>(std::lround(height * scale))), QImage::Format_RGB32) {
        image_.fill(Qt::white);
        if (painter_.begin(&image_)) {
            painter_.scale(scale, scale);
        }
    }
    QPainter* Painter() override { return painter_.isActive() ? &painter_ : nullptr; }
    bool Write(std::string& reason) override {
        if (painter_.isActive()) {
            painter_.end();
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (image_.isNull() || !image_.save(&buffer, "PNG")) {
            reason = std::strerror(ENOMEM);
            return false;
        }
        return WriteBytes(dosPath_, bytes, reason);
    }

    static bool WriteBytes(const std::string& dosPath, const QByteArray& bytes, std::string& reason) {
        char why[256] = "";
        if (!WriteFileReplacing(dosPath.c_str(), bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                why, sizeof why)) {
            reason = why;
            return false;
        }
        return true;
    }

private:
    std::string dosPath_;
    QImage image_;
    QPainter painter_;
};

class SvgPicture final : public PictureTarget {
public:
    SvgPicture(std::string dosPath, int width, int height, const char* title) : dosPath_(std::move(dosPath)) {
        buffer_.setBuffer(&bytes_);
        generator_.setOutputDevice(&buffer_);
        generator_.setSize(QSize(width, height));
        generator_.setViewBox(QRect(0, 0, width, height));
        generator_.setResolution(96); // a user unit is a pixel of a screen at 96 to the inch
        generator_.setTitle(QString::fromLatin1(title ? title : ""));
        painter_.begin(&generator_);
        // Nothing drawn is paper white, as on the screen and the PNG.
        painter_.fillRect(QRect(0, 0, width, height), Qt::white);
    }
    QPainter* Painter() override { return painter_.isActive() ? &painter_ : nullptr; }
    bool Write(std::string& reason) override {
        if (painter_.isActive()) {
            painter_.end();
        }
        return PngPicture::WriteBytes(dosPath_, bytes_, reason);
    }

private:
    std::string dosPath_;
    QByteArray bytes_;
    QBuffer buffer_;
    QSvgGenerator generator_;
    QPainter painter_;
};

// Device pixels per logical unit of the window's screen.
double ScaleOf(HWND window) {
    QWidget* widget = WidgetOf(window);
    return widget ? std::max(1.0, widget->devicePixelRatioF()) : 1.0;
}

} // namespace

HDC CreatePictureDC(const char* dosPath, PictureFormat format, int width, int height, HWND scaleOf,
                    const char* title) {
    if (width <= 0 || height <= 0) {
        errno = EINVAL;
        return HDC{};
    }
    const std::string target =
        dosPath ? DosPathToNative(dosPath, DosNameMatch::ExactForWriting) : std::string();
    if (target.empty()) {
        errno = ENOENT; // as a path of no mapped drive fails everywhere
        return HDC{};
    }
    // The folder must take a file now, so that a picture is not drawn for
    // nothing; the file itself is written at the end.
    if (const int refusal = WhyNotWritable(target)) {
        errno = refusal;
        return HDC{};
    }
    auto context = std::make_unique<ContextObject>();
    context->kind = ContextKind::Picture;
    context->width = width;
    context->height = height;
    if (format == PictureFormat::Png) {
        context->picture = std::make_unique<PngPicture>(dosPath, width, height, ScaleOf(scaleOf));
    } else {
        context->picture = std::make_unique<SvgPicture>(dosPath, width, height, title);
    }
    if (!context->picture->Painter()) {
        errno = ENOMEM;
        return HDC{};
    }
    return AddContext(std::move(context));
}

BOOL ClosePictureDC(HDC dc, char* reason, std::size_t reasonSize) {
    ContextObject* context = FindContext(dc);
    if (!context || !context->picture) {
        return FALSE;
    }
    std::string why;
    const bool written = context->picture->Write(why);
    RemoveContext(dc);
    if (reason && reasonSize > 0) {
        const std::size_t count = std::min(why.size(), reasonSize - 1);
        std::memcpy(reason, why.data(), count);
        reason[count] = '\0';
    }
    return written ? TRUE : FALSE;
}
