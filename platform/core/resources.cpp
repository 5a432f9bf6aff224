// Turning a program's images into pixels.

#include "platform/core/resources.h"
#include "platform/core/qt_objects.h"

#include <QImage>

#include <cstring>

// Draws a picture kept as rows of letters, looking each letter up in the palette for its colour,
// and saves the result as a scaled PNG.
QColor ColourOf(COLORREF colour) {
    // A COLORREF holds red in its lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QImage ImageFromTemplate(const ImageTemplate& image) {
    if (image.rows.empty()) {
        return QImage();
    }
    // The first row sets the width: longer rows are cut to it, shorter ones stay transparent at
    // their right.
    const int width = static_cast<int>(std::strlen(image.rows[0]));
    const int height = static_cast<int>(image.rows.size());
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(Qt::transparent);
    for (int y = 0; y < height; ++y) {
        const char* row = image.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width && row[x] != '\0'; ++x) {
            // The first matching entry wins; a letter without one leaves its pixel transparent.
            for (const PaletteEntry& entry : image.palette) {
                if (entry.letter == row[x]) {
                    pixels.setPixelColor(x, y, ColourOf(entry.colour));
                    break;
                }
            }
        }
    }
    return pixels;
}

bool SaveImagePng(const ImageTemplate& image, int size, const std::string& pngPath) {
    const QImage pixels = ImageFromTemplate(image);
    // A null image measures 0 by 0 and would pass as square, hence its own test.
    if (pixels.isNull() || pixels.width() != pixels.height() || size <= 0) {
        return false;
    }
    const Qt::TransformationMode mode =
        size >= pixels.width() ? Qt::FastTransformation : Qt::SmoothTransformation;
    return pixels.scaled(size, size, Qt::IgnoreAspectRatio, mode)
        .save(QString::fromStdString(pngPath), "PNG");
}
