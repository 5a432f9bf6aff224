// Pictures written as PNG files at other sizes, as the desktop's icons are.

#include "platform/core/resources.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// The dot has no entry here; a letter outside the palette's list is how a row marks a transparent
// pixel.
constexpr PaletteEntry kPalette[] = {
    {'K', RGB(0, 0, 0)},
    {'W', RGB(255, 255, 255)},
    {'R', RGB(255, 0, 0)},
};
// A black and a red corner on white, and one transparent pixel ('.').
constexpr const char* kRows[] = {
    "KWWW",
    "WWWW",
    "WWW.",
    "WWWR",
};
constexpr ImageTemplate kSquare = {"Square", kPalette, kRows};

constexpr const char* kWideRows[] = {"KWW", "WWK"};
constexpr ImageTemplate kWide = {"Wide", kPalette, kWideRows};

// A failed save gives a null image, whose size of 0 by 0 then fails the caller's size check. Each
// call in one folder writes over the same icon.png.
QImage Written(const ImageTemplate& image, int size, const QTemporaryDir& folder) {
    const std::string path = folder.filePath(QStringLiteral("icon.png")).toStdString();
    return SaveImagePng(image, size, path) ? QImage(QString::fromStdString(path)) : QImage();
}

TEST(ImageFile, EnlargingRepeatsWholePixels) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // All sizes are multiples of the picture's 4 pixels, so that a cell is a whole 1, 2, 3 or 64
    // pixels wide.
    for (int size : {4, 8, 12, 256}) {
        const QImage image = Written(kSquare, size, folder);
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        const int cell = size / 4;
        // Every pixel of a cell is the source pixel's colour, edges included.
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // At size 12 a cell is 3 pixels wide, so x = 11, y = 6 falls in row 2, column 3:
                // the transparent one.
                const char letter = kRows[y / cell][x / cell];
                const QColor colour = image.pixelColor(x, y);
                if (letter == '.') {
                    // Only the alpha is compared, since the colour under a fully transparent pixel
                    // is never seen.
                    EXPECT_EQ(colour.alpha(), 0) << size << " at " << x << "," << y;
                } else {
                    const QColor want = letter == 'K' ? Qt::black : letter == 'R' ? Qt::red : Qt::white;
                    ASSERT_EQ(colour, want) << size << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(ImageFile, ShrinkingKeepsADarkCornerVisible) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Each pixel of the result stands for a block of 2 by 2. The top left block has one black and
    // three white pixels, so a plain average would be about 191.
    const QImage image = Written(kSquare, 2, folder);
    ASSERT_EQ(image.size(), QSize(2, 2));
    // The black pixel is averaged into its corner rather than dropped.
    EXPECT_LT(image.pixelColor(0, 0).lightness(), 255);
}

TEST(ImageFile, RefusesWhatCannotBeASquareIcon) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This path can be written, so the refusals that use it come from the picture or the size
    // alone.
    const std::string path = folder.filePath(QStringLiteral("icon.png")).toStdString();
    EXPECT_FALSE(SaveImagePng(kWide, 16, path)) << "not square";
    EXPECT_FALSE(SaveImagePng(kSquare, 0, path)) << "no size";
    EXPECT_FALSE(SaveImagePng(kSquare, 16, folder.filePath(QStringLiteral("none/icon.png")).toStdString()))
        << "no such folder";
    constexpr ImageTemplate kEmpty = {"Empty", kPalette, {}};
    EXPECT_FALSE(SaveImagePng(kEmpty, 16, path)) << "no rows";
}

} // namespace
