// A picture on a page of its own: the chart windows print so, through the
// same print dialog, printing box and document as the printouts.

#include "platform/gdi/gdi.h"
#include "print/print.h"
#include "print/print_job.h"

namespace {

// Landscape when the printer offers it, as a picture is wider than high; a
// printer without the choice keeps its page.
void TurnToLandscape(HDC dc) {
    ORIENT orient{};
    orient.Orientation = 2;
    Escape(dc, GETSETPAPERORIENT, static_cast<int>(sizeof orient), reinterpret_cast<const char*>(&orient),
           nullptr);
}

// The page's drawable area within a margin of half an inch.
RECT PictureArea(HDC dc) {
    const int marginX = GetDeviceCaps(dc, LOGPIXELSX) / 2;
    const int marginY = GetDeviceCaps(dc, LOGPIXELSY) / 2;
    return {marginX, marginY, GetDeviceCaps(dc, HORZRES) - marginX, GetDeviceCaps(dc, VERTRES) - marginY};
}

// The page, ended; false when the picture or the page failed.
bool PrintPage(HDC dc, PagePainter paint, const void* picture) {
    const RECT area = PictureArea(dc);
    if (area.right <= area.left || area.bottom <= area.top || !paint(dc, area, picture)) {
        return false;
    }
    return Escape(dc, NEWFRAME, 0, nullptr, nullptr) > 0;
}

} // namespace

int PrintPicture(PagePainter paint, const void* picture) {
    PRINTDLG settings;
    if (!RunPrintDialog(settings)) {
        return 0;
    }
    const HDC dc = settings.hDC;
    TurnToLandscape(dc);
    if (!StartPrinting(dc)) {
        FinishPrinting(dc, PrintOutcome::Failed);
        return 0;
    }
    bool failed = !PrintPage(dc, paint, picture);
    if (!failed) {
        failed = Escape(dc, ENDDOC, 0, nullptr, nullptr) <= 0;
    } else if (!UserAbort) {
        Escape(dc, ABORTDOC, 0, nullptr, nullptr);
    }
    FinishPrinting(dc, OutcomeOf(failed));
    return failed ? 0 : 1;
}

bool PrintPictureTo(HDC dc, PagePainter paint, const void* picture) {
    TurnToLandscape(dc);
    if (!StartDocument(dc)) {
        return false;
    }
    if (!PrintPage(dc, paint, picture)) {
        Escape(dc, ABORTDOC, 0, nullptr, nullptr);
        return false;
    }
    return Escape(dc, ENDDOC, 0, nullptr, nullptr) > 0;
}
