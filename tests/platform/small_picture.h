// The platform tests' small drawing, the same on every kind of context: what
// it draws and the pixels it must leave.
#pragma once

#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <cstdint>

inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kBlack = 0xFF000000;
inline constexpr std::uint32_t kRed = 0xFFFF0000;

// The test drawing, in a 40 x 24 area: a black line (2,2)-(10,2), a
// red-outlined rectangle filled with a hollow brush, a red fill, a clipped
// fill that only partly shows, and the pen restored by RestoreDC.
inline void DrawSmallPicture(HDC dc) {
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    const HBRUSH fill = CreateSolidBrush(RGB(255, 0, 0));
    const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    MoveTo(dc, 2, 2);
    LineTo(dc, 10, 2);
    LineTo(dc, 10, 8);
    const int saved = SaveDC(dc);
    SelectObject(dc, red);
    SelectObject(dc, GetStockBrush(HOLLOW_BRUSH));
    Rectangle(dc, 14, 2, 20, 7);
    const RECT area{22, 2, 26, 5};
    FillRect(dc, &area, fill);
    IntersectClipRect(dc, 0, 0, 30, 12);
    const RECT clipped{28, 10, 34, 14};
    FillRect(dc, &clipped, black);
    RestoreDC(dc, saved);
    MoveTo(dc, 2, 20);
    LineTo(dc, 8, 20); // the black pen again, no clip
    const RECT unclipped{32, 18, 34, 20};
    FillRect(dc, &unclipped, black);
    DeleteObject(red);
    DeleteObject(fill);
    DeleteObject(black);
}

// What DrawSmallPicture leaves, pixel by pixel: (x, y, colour).
struct Pixel {
    int x;
    int y;
    std::uint32_t colour;
    const char* what;
};
inline constexpr Pixel kSmallPicture[] = {
    {2, 2, kBlack, "a line's first point is drawn"},
    {9, 2, kBlack, "up to its last"},
    {10, 2, kBlack, "the corner: the next line's first point"},
    {10, 7, kBlack, "the second line"},
    {10, 8, kWhite, "a line's last point is not drawn"},
    {1, 2, kWhite, "nothing before the first"},
    {2, 1, kWhite, "a thin line is one pixel high"},
    {2, 3, kWhite, "a thin line is one pixel high"},
    {14, 2, kRed, "the outline's top left"},
    {19, 6, kRed, "its bottom right, inside right and bottom"},
    {20, 6, kWhite, "right is outside"},
    {19, 7, kWhite, "bottom is outside"},
    {16, 4, kWhite, "a hollow brush leaves the inside"},
    {22, 2, kRed, "a fill's top left"},
    {25, 4, kRed, "its bottom right, inside"},
    {26, 4, kWhite, "a fill's right is outside"},
    {22, 5, kWhite, "a fill's bottom is outside"},
    {29, 11, kBlack, "inside the clip"},
    {30, 11, kWhite, "right of the clip"},
    {29, 12, kWhite, "below the clip"},
    {2, 20, kBlack, "the pen SaveDC kept"},
    {32, 18, kBlack, "RestoreDC took the clip away"},
};

// Checks the top left 40 x 24 logical units of the pixels, `scale` device
// pixels a unit.
inline void ExpectSmallPicture(const ShownPixels& shown, int scale) {
    ASSERT_GE(shown.width, 40 * scale);
    ASSERT_GE(shown.height, 24 * scale);
    const int s = scale;
    for (const Pixel& pixel : kSmallPicture) {
        // Every device pixel of the logical one: crisp at any scale.
        for (int dy = 0; dy < s; ++dy) {
            for (int dx = 0; dx < s; ++dx) {
                const std::size_t at =
                    static_cast<std::size_t>((pixel.y * s + dy) * shown.width + pixel.x * s + dx);
                EXPECT_EQ(shown.pixels[at] | 0xFF000000, pixel.colour)
                    << pixel.what << " at (" << pixel.x << ", " << pixel.y << ") + (" << dx << ", " << dy
                    << ")";
            }
        }
    }
}
