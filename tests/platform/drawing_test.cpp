// Drawing on device contexts: the lifetimes of pens, brushes and fonts and
// the stock objects; the recording context the chart's tests read; a small
// drawing checked pixel by pixel on a bitmap and the same drawing in a PNG
// file; an SVG file read back; the paper orientation of a PDF file.

#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/whole_files.h"
#include "platform/testing/testing.h"
#include "tests/platform/small_picture.h"
#include "tests/support/driver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Gives a test an empty temporary folder as drive G: and checks at the end that the handle counts
// are back where they began, so a test must delete the objects it creates, even after a context
// they were selected into is gone.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        MapDrive('G', root_.path().toStdString());
        // The stock objects are made once and stay; every count after this
        // must come back to where it was.
        GetStockPen(BLACK_PEN);
        GetStockPen(NULL_PEN);
        GetStockBrush(WHITE_BRUSH);
        GetStockBrush(HOLLOW_BRUSH);
        GetStockObject(DEVICE_DEFAULT_FONT);
        // Counted last, after the stock objects exist: otherwise the first test to touch one would
        // seem to leak it.
        before = CountLiveHandles();
    }
    void TearDown() override {
        EXPECT_EQ(CountLiveHandles(), before) << "every object made was freed";
        // Zero is no errno: a write failure that a test asked for but did not reach must not
        // strike the next test.
        FailNextFileWriteForTesting(0);
        // Runs before root_ is destroyed and takes the folder with it, so the mapping does not
        // outlive its folder.
        UnmapDrive('G');
    }
    QString Native(const char* name) const { return root_.path() + "/" + name; }
    QStringList Names() const {
        // Hidden files are listed too, so a temporary file left behind under a dot name would show
        // up.
        return QDir(root_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    Driver driver;
    QTemporaryDir root_;
    LiveHandles before;
};

ShownPixels PixelsOf(const QImage& read) {
    // One 32-bit word a pixel, whatever format the file was read in; the rows then follow each
    // other without gaps, and pixel (x, y) is at y * width + x.
    const QImage image = read.convertToFormat(QImage::Format_ARGB32);
    ShownPixels shown{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        shown.pixels.insert(shown.pixels.end(), row, row + image.width());
    }
    return shown;
}

// The bounding box of the dark pixels: left, top, right, bottom (exclusive).
RECT Ink(const ShownPixels& shown) {
    // Starts inside out, so the first dark pixel sets all four sides: one at (5, 7) gives 5, 7, 6,
    // 8. With no dark pixel, left stays greater than right, which a caller can test for.
    RECT box{shown.width, shown.height, 0, 0};
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // Only the low byte is looked at, which is blue in an ARGB32 word. That tells black
            // text from white paper; pure blue would not count as ink.
            if ((shown.pixels[static_cast<std::size_t>(y * shown.width + x)] & 0xFF) < 128) {
                box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

// Runs each kind of object through the same steps. Handles are kept as bare WORDs so that pens,
// brushes and fonts fit one table, and each remove wraps the number again to pick the right
// DeleteObject.
TEST_F(DrawingTest, ObjectsLiveUntilTheirDeleteObjectAndStockObjectsForever) {
    struct Case {
        const char* what;
        std::function<WORD()> make;
        std::function<BOOL(WORD)> remove;
        std::size_t LiveHandles::*table;
        bool stock;
    };
    LOGFONT description;
    description.lfHeight = -12;
    const std::vector<Case> cases = {
        {"pen", [] { return CreatePen(PS_DASH, 2, RGB(1, 2, 3)).value; },
         [](WORD h) { return DeleteObject(HPEN{h}); }, &LiveHandles::pens, false},
        {"hatch brush", [] { return CreateHatchBrush(HS_CROSS, RGB(1, 2, 3)).value; },
         [](WORD h) { return DeleteObject(HBRUSH{h}); }, &LiveHandles::brushes, false},
        {"font", [&] { return CreateFontIndirect(&description).value; },
         [](WORD h) { return DeleteObject(HFONT{h}); }, &LiveHandles::fonts, false},
        {"black pen", [] { return GetStockPen(BLACK_PEN).value; },
         [](WORD h) { return DeleteObject(HPEN{h}); }, &LiveHandles::pens, true},
        {"null pen", [] { return GetStockPen(NULL_PEN).value; }, [](WORD h) { return DeleteObject(HPEN{h}); },
         &LiveHandles::pens, true},
        {"white brush", [] { return GetStockBrush(WHITE_BRUSH).value; },
         [](WORD h) { return DeleteObject(HBRUSH{h}); }, &LiveHandles::brushes, true},
        {"hollow brush", [] { return GetStockBrush(HOLLOW_BRUSH).value; },
         [](WORD h) { return DeleteObject(HBRUSH{h}); }, &LiveHandles::brushes, true},
    };
    for (const Case& c : cases) {
        const std::size_t live = CountLiveHandles().*c.table;
        const WORD handle = c.make();
        ASSERT_NE(handle, 0) << c.what;
        // A new pen takes the count from n to n + 1 and its deletion back to n. A stock pen leaves
        // it at n throughout, having been made in SetUp.
        EXPECT_EQ(CountLiveHandles().*c.table, live + (c.stock ? 0 : 1)) << c.what;
        EXPECT_TRUE(c.remove(handle)) << c.what;
        EXPECT_EQ(CountLiveHandles().*c.table, live) << c.what;
        if (c.stock) {
            EXPECT_TRUE(c.remove(handle)) << c.what << ": a stock object stays";
            EXPECT_EQ(c.make(), handle) << c.what << ": the same handle each time";
        } else {
            EXPECT_FALSE(c.remove(handle)) << c.what << ": a handle gone names nothing";
        }
    }
    EXPECT_FALSE(CreatePen(4, 1, 0)) << "no such style";
    EXPECT_FALSE(CreateHatchBrush(6, 0));
    // Pens and brushes share one series of stock numbers, so each getter has to refuse a number of
    // the other kind.
    EXPECT_FALSE(GetStockPen(WHITE_BRUSH));
    EXPECT_FALSE(GetStockBrush(BLACK_PEN));
}

TEST_F(DrawingTest, SelectingReturnsWhatWasSelectedAndAHandleGoneChangesNothing) {
    const HDC dc = CreateRecordingDC(100, 50);
    const HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
    const HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 128, 0));
    LOGFONT description;
    description.lfHeight = -20;
    const HFONT font = CreateFontIndirect(&description);
    // A fresh context's own.
    EXPECT_EQ(SelectObject(dc, pen), GetStockPen(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockBrush(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(DEVICE_DEFAULT_FONT));
    // Each setter answers with the value it replaces, so these lines read a fresh context's
    // defaults while setting new values.
    EXPECT_EQ(SetTextColor(dc, RGB(9, 9, 9)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(dc, RGB(8, 8, 8)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetTextAlign(dc, TA_RIGHT | TA_BOTTOM), TA_LEFT | TA_TOP);
    EXPECT_EQ(MoveTo(dc, 3, 4), 0u);
    // The old position comes packed, x in the low word and y in the high one: (3, 4) is
    // 0x00040003.
    EXPECT_EQ(MoveTo(dc, 5, 6), static_cast<DWORD>(MAKELPARAM(3, 4)));

    // Putting the old ones back hands the new ones over; the font measured
    // is the one selected.
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 20);
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEVICE_DEFAULT_FONT)), font);
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(SelectObject(dc, GetStockPen(BLACK_PEN)), pen);

    // The pen and the font are out of the context by now, but the brush is still selected when it
    // is deleted; the check that selects the white brush below relies on that.
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(font);
    const std::size_t recorded = RecordedCallsForTesting(dc).size();
    EXPECT_FALSE(SelectObject(dc, pen));
    EXPECT_FALSE(SelectObject(dc, brush));
    EXPECT_FALSE(SelectObject(dc, font));
    const RECT area{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &area, brush), 0);
    EXPECT_EQ(RecordedCallsForTesting(dc).size(), recorded) << "what did nothing is not recorded";
    EXPECT_EQ(SelectObject(dc, GetStockBrush(WHITE_BRUSH)), brush) << "the brush deleted while selected";

    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(RecordedCallsForTesting(dc).empty());
    EXPECT_FALSE(SelectObject(dc, GetStockPen(BLACK_PEN))) << "a context gone";
    // The text colour was RGB(9, 9, 9), so 0 here is the failure answer and not the colour
    // replaced.
    EXPECT_EQ(SetTextColor(dc, 1), 0u);
    EXPECT_FALSE(LineTo(dc, 1, 1));
    EXPECT_EQ(SaveDC(dc), 0);
}

TEST_F(DrawingTest, ARecordingContextKeepsTheCallsAndMeasuresAFixedFont) {
    const HDC dc = CreateRecordingDC(320, 240);
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 320);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 240);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(metrics.tmAscent, 13);
    EXPECT_EQ(metrics.tmDescent, 3);
    // The fixed font is half as wide as it is high: four characters of 8 make 32, by 16.
    EXPECT_EQ(GetTextExtent(dc, "Year", 4), static_cast<DWORD>(MAKELPARAM(32, 16)));

    const HPEN dashed = CreatePen(PS_DASH, 2, RGB(0, 0, 255));
    const HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, RGB(0, 128, 0));
    LOGFONT description;
    description.lfHeight = -10;
    description.lfWeight = FW_BOLD;
    description.lfEscapement = 900;
    const HFONT font = CreateFontIndirect(&description);
    SelectObject(dc, dashed);
    SelectObject(dc, hatch);
    SelectObject(dc, font);
    // Height 10 makes each character 5 wide, so 20 by 10. The escapement of 900, a quarter turn in
    // tenths of a degree, does not swap the two.
    EXPECT_EQ(GetTextExtent(dc, "1995", 4), static_cast<DWORD>(MAKELPARAM(20, 10)));
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    // The pen, brush, font and alignment are set before this, so RestoreDC brings back these and
    // not the defaults; the clip is set after it and so is undone.
    EXPECT_EQ(SaveDC(dc), 1);
    IntersectClipRect(dc, 10, 10, 300, 200);
    const POINT line[] = {{10, 190}, {100, 120}, {290, 20}};
    Polyline(dc, line, 3);
    MoveTo(dc, 10, 200);
    LineTo(dc, 300, 200);
    Rectangle(dc, 20, 100, 40, 200);
    const RECT bar{50, 150, 60, 200};
    FillRect(dc, &bar, hatch);
    TextOut(dc, 160, 230, "1995", 4);
    RestoreDC(dc, -1);

    // Selected tools are written out by their properties rather than by handle. FillRect also
    // carries its brush's properties and TextOut its alignment, so such an entry can be read
    // alone. The measuring calls above leave no entry.
    const std::vector<RecordedCall> expected = {
        {"SelectPen", {PS_DASH, 2, static_cast<int>(RGB(0, 0, 255))}, ""},
        {"SelectBrush", {2, HS_FDIAGONAL, static_cast<int>(RGB(0, 128, 0))}, ""},
        {"SelectFont", {-10, FW_BOLD, 900, 0}, "MS Sans Serif"},
        {"SetTextAlign", {TA_CENTER | TA_BASELINE}, ""},
        {"SaveDC", {1}, ""},
        {"IntersectClipRect", {10, 10, 300, 200}, ""},
        {"Polyline", {10, 190, 100, 120, 290, 20}, ""},
        {"MoveTo", {10, 200}, ""},
        {"LineTo", {300, 200}, ""},
        {"Rectangle", {20, 100, 40, 200}, ""},
        {"FillRect", {50, 150, 60, 200, 2, HS_FDIAGONAL, static_cast<int>(RGB(0, 128, 0))}, ""},
        {"TextOut", {160, 230, TA_CENTER | TA_BASELINE}, "1995"},
        {"RestoreDC", {-1}, ""},
    };
    EXPECT_EQ(RecordedCallsForTesting(dc), expected);
    EXPECT_EQ(SetTextAlign(dc, TA_LEFT), TA_CENTER | TA_BASELINE) << "kept by SaveDC, so restored as it was";
    EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing kept any more";

    // The context goes first, so the pen, brush and font are no longer selected when they are
    // deleted.
    EXPECT_TRUE(DeleteDC(dc));
    DeleteObject(dashed);
    DeleteObject(hatch);
    DeleteObject(font);
}

TEST_F(DrawingTest, ASmallDrawingOnABitmapHasItsPixelsWhereTheyBelong) {
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 24);
    ASSERT_TRUE(bitmap);
    // A memory context draws on the bitmap selected into it, so this must come before the drawing.
    SelectObject(dc, bitmap);
    DrawSmallPicture(dc);
    const ShownPixels shown = BitmapPixelsForTesting(bitmap);
    EXPECT_EQ(shown.width, 40);
    EXPECT_EQ(shown.height, 24);
    ExpectSmallPicture(shown, 1);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(DrawingTest, TextIsPlacedByItsAlignment) {
    // Each text alone on a white bitmap: where its ink lies against (x, y).
    struct Case {
        UINT align;
        const char* what;
        std::function<void(const RECT& ink, int ascent, int height)> check;
    };
    // The middle of the 120 by 60 bitmap, so that the text has room on whichever side of the point
    // its alignment puts it.
    const int x = 60;
    const int y = 30;
    const std::vector<Case> cases = {
        {TA_LEFT | TA_TOP, "left, top",
         [&](const RECT& ink, int, int height) {
             EXPECT_GE(ink.left, x);
             // Three pixels of slack for the blank margin a font leaves beside a letter.
             EXPECT_LE(ink.left, x + 3);
             EXPECT_GE(ink.top, y);
             EXPECT_LE(ink.bottom, y + height);
         }},
        {TA_RIGHT | TA_TOP, "right",
         [&](const RECT& ink, int, int) {
             EXPECT_LE(ink.right, x);
             EXPECT_GE(ink.right, x - 3);
         }},
        {TA_CENTER | TA_TOP, "centre",
         [&](const RECT& ink, int, int) { EXPECT_NEAR((ink.left + ink.right) / 2.0, x, 3); }},
        {TA_LEFT | TA_BASELINE, "baseline",
         [&](const RECT& ink, int ascent, int) {
             // The bottom is exclusive: a last row of ink at y gives y + 1.
             EXPECT_LE(ink.bottom, y + 1) << "no descender in the text";
             EXPECT_GE(ink.top, y - ascent);
         }},
        {TA_LEFT | TA_BOTTOM, "bottom",
         [&](const RECT& ink, int, int height) {
             EXPECT_LE(ink.bottom, y);
             EXPECT_GE(ink.top, y - height);
         }},
    };
    LOGFONT description;
    description.lfHeight = -14;
    const HFONT font = CreateFontIndirect(&description);
    for (const Case& c : cases) {
        // A fresh bitmap for each row, or the ink of the text before would widen the box.
        const HDC dc = CreateCompatibleDC(HDC{});
        const HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 60);
        SelectObject(dc, bitmap);
        SelectObject(dc, font);
        SetTextAlign(dc, c.align);
        TEXTMETRIC metrics;
        ASSERT_TRUE(GetTextMetrics(dc, &metrics));
        EXPECT_TRUE(TextOut(dc, x, y, "HOME", 4));
        const RECT ink = Ink(BitmapPixelsForTesting(bitmap));
        // With no ink the box is 120, 60, 0, 0, and would make the comparisons after this
        // meaningless.
        ASSERT_LT(ink.left, ink.right) << c.what << ": nothing drawn";
        const int width = LOWORD(GetTextExtent(dc, "HOME", 4));
        EXPECT_NEAR(ink.right - ink.left, width, 4) << c.what;
        // The checks in the table do not name their row, so the trace adds it to their messages.
        SCOPED_TRACE(c.what);
        c.check(ink, metrics.tmAscent, metrics.tmHeight);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    DeleteObject(font);
}

TEST_F(DrawingTest, APngHoldsTheSameDrawingAsABitmap) {
    const HDC dc = CreatePictureDC("G:\\SMALL.PNG", PictureFormat::Png, 40, 24, HWND{}, "Small");
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 40);
    DrawSmallPicture(dc);
    EXPECT_TRUE(Names().isEmpty()) << "nothing is written before the end";
    // Starts as something other than empty, so the empty string below must have been put there by
    // ClosePictureDC.
    char reason[128] = "?";
    ASSERT_TRUE(ClosePictureDC(dc, reason, sizeof reason));
    EXPECT_STREQ(reason, "");
    EXPECT_EQ(Names(), QStringList{"SMALL.PNG"});
    QImage read;
    ASSERT_TRUE(read.load(Native("SMALL.PNG"), "PNG"));
    EXPECT_EQ(read.size(), QSize(40, 24));
    ExpectSmallPicture(PixelsOf(read), 1);
    EXPECT_FALSE(ClosePictureDC(dc, reason, sizeof reason)) << "the context is gone";
}

TEST_F(DrawingTest, AnSvgKeepsItsSizeTitleAndEachPolylineAsOneElement) {
    const HDC dc = CreatePictureDC("G:\\CHART.SVG", PictureFormat::Svg, 320, 240, HWND{}, "Loan Chart");
    ASSERT_TRUE(dc);
    std::vector<POINT> points;
    for (int i = 0; i < 120; ++i) {
        // From (10, 200) for i = 0 to (248, 81) for i = 119, no two points alike, so dropped or
        // merged points would show in the count.
        points.push_back(POINT{10 + 2 * i, 200 - i});
    }
    ASSERT_TRUE(Polyline(dc, points.data(), static_cast<int>(points.size())));
    TextOut(dc, 20, 20, "Remaining principal", 19);
    ASSERT_TRUE(ClosePictureDC(dc, nullptr, 0));
    QFile file(Native("CHART.SVG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 320 240\"")) << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains("<title>Loan Chart</title>"));
    EXPECT_TRUE(svg.contains("Remaining principal"));
    const QRegularExpression polyline("<polyline[^>]*points=\"([^\"]*)\"");
    auto found = polyline.globalMatch(svg);
    ASSERT_TRUE(found.hasNext());
    // Each x,y pair is one item between blanks, so the size is the number of points.
    const QStringList shown = found.next().captured(1).split(' ', Qt::SkipEmptyParts);
    EXPECT_FALSE(found.hasNext()) << "one polyline only";
    ASSERT_EQ(shown.size(), 120);
    // The second point, (12, 199), moved by half a pixel each way.
    EXPECT_EQ(shown[1].toStdString(), "12.5,199.5") << "the points on the pixels' middles";
}

TEST_F(DrawingTest, APictureThatCannotBeWrittenLeavesNothingAndSaysWhy) {
    errno = 0;
    EXPECT_FALSE(CreatePictureDC("G:\\NOFOLDER\\X.PNG", PictureFormat::Png, 10, 10, HWND{}, ""));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(CreatePictureDC("G:\\X.PNG", PictureFormat::Png, 0, 10, HWND{}, ""));
    const HDC dc = CreatePictureDC("G:\\FULL.SVG", PictureFormat::Svg, 10, 10, HWND{}, "");
    ASSERT_TRUE(dc);
    // Set after the context is made, since the file is written at the close; the failure then has
    // to come out of ClosePictureDC as its text.
    FailNextFileWriteForTesting(ENOSPC);
    char reason[128] = "";
    EXPECT_FALSE(ClosePictureDC(dc, reason, sizeof reason));
    EXPECT_STREQ(reason, std::strerror(ENOSPC));
    EXPECT_TRUE(Names().isEmpty());
    // One never closed is thrown away with its context.
    const HDC dropped = CreatePictureDC("G:\\DROP.PNG", PictureFormat::Png, 10, 10, HWND{}, "");
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(DeleteDC(dropped));
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(DrawingTest, TheOrientationEscapeTurnsAPdfPageToLandscapeBeforeTheDocumentStarts) {
    const HDC other = CreateRecordingDC(10, 10);
    ORIENT orient{DMORIENT_LANDSCAPE, 0, 0, 0, 0};
    const auto* input = reinterpret_cast<const char*>(&orient);
    EXPECT_LT(Escape(other, GETSETPAPERORIENT, sizeof orient, input, nullptr), 0) << "no printer";
    DeleteDC(other);

    const HDC dc = CreatePdfDC("G:\\WIDE.PDF");
    ASSERT_TRUE(dc);
    const int tall = GetDeviceCaps(dc, VERTRES);
    // With no input the escape only answers: 1 for portrait, 2 for landscape.
    EXPECT_EQ(Escape(dc, GETSETPAPERORIENT, 0, nullptr, nullptr), 1) << "portrait at first";
    // Setting returns the orientation that was in force, so still 1; the next call shows the new
    // one.
    EXPECT_EQ(Escape(dc, GETSETPAPERORIENT, sizeof orient, input, nullptr), 1);
    EXPECT_EQ(Escape(dc, GETSETPAPERORIENT, 0, nullptr, nullptr), 2);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), tall) << "the page is as wide as it was tall";
    // The document starts here, with a name of 5 characters; from now on the orientation is fixed.
    ASSERT_GT(Escape(dc, STARTDOC, 5, "Chart", nullptr), 0);
    EXPECT_LT(Escape(dc, GETSETPAPERORIENT, sizeof orient, input, nullptr), 0) << "too late";
    MoveTo(dc, 0, 0);
    LineTo(dc, 100, 100);
    TextOut(dc, 200, 200, "Loan Chart", 10);
    // NEWFRAME ends the page and ENDDOC the document; both come before the file is read by the
    // tools below.
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);

    QProcess info;
    info.start("pdfinfo", {Native("WIDE.PDF")});
    // Also false when pdfinfo cannot be started, so the test needs the tool installed.
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString shown = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpression size("Page size:\\s+([0-9.]+) x ([0-9.]+)");
    const auto match = size.match(shown);
    ASSERT_TRUE(match.hasMatch()) << shown.toStdString();
    EXPECT_GT(match.captured(1).toDouble(), match.captured(2).toDouble()) << shown.toStdString();
    QProcess text;
    // The dash sends the text to standard output instead of a file.
    text.start("pdftotext", {Native("WIDE.PDF"), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Loan Chart"));
}

} // namespace
