// Device contexts, bitmaps, text output and the printer escapes.
//
// A window's context exists only inside its WM_PAINT, which the toolkit's
// paint event of the dialog's widget sends: the toolkit lets a widget be drawn
// on only then. A memory context holds the bitmap selected into it. A printer
// context keeps its job's state here and draws through its device
// (qt_printer.h); the abort procedure is called between operations and pages.

#include "platform/gdi/gdi.h"
#include "platform/core/observe.h"
#include "platform/core/qt_objects.h"
#include "platform/core/user.h"
#include "platform/gdi/qt_contexts.h"
#include "platform/gdi/qt_painting.h"
#include "platform/gdi/qt_printer.h"

#include <QImage>
#include <QPainter>

#include <cstring>

namespace {

// Owns the device contexts and bitmaps behind the program's handles and runs the life of each,
// from creation to deletion. A dialog's paint event reaches PaintDialog, which sends WM_PAINT, and
// BeginPaint and EndPaint make and remove the one context allowed meanwhile. Printing goes through
// Escape: STARTDOC, a NEWFRAME for each page, then ENDDOC, with the abort procedure asked before a
// page or the document ends. An abandoned job takes no more work. Bitmaps are drawn from memory
// contexts through BitBlt.
struct BitmapObject {
    QImage image;
    // Tells BitBlt to use the target's colours in place of the image's own, and GetObject to
    // report one bit a pixel.
    bool monochrome = false;
};

HandleTable<BitmapObject>& Bitmaps() {
    static HandleTable<BitmapObject> table;
    return table;
}

HandleTable<ContextObject>& Contexts() {
    static HandleTable<ContextObject> table;
    return table;
}

} // namespace

ContextObject::ContextObject() = default;
ContextObject::~ContextObject() = default;

// The pointer is good until the context is removed. Code that lets the program run in between must
// look the handle up again.
ContextObject* FindContext(HDC dc) {
    return Contexts().Find(dc.value);
}

HDC AddContext(std::unique_ptr<ContextObject> context) {
    ContextObject* object = context.get();
    const WORD value = Contexts().Add(std::move(context));
    if (value) { // otherwise the table was full and the object is gone
        object->handle = HDC{value};
    }
    return HDC{value};
}

void RemoveContext(HDC dc) {
    Contexts().Remove(dc.value);
}

QImage* BitmapImage(HBITMAP bitmap) {
    BitmapObject* object = Bitmaps().Find(bitmap.value);
    // A bitmap deleted while still selected gives null here, so its memory context then has
    // nothing to draw on.
    return object ? &object->image : nullptr;
}

namespace {

// The widget being painted now and the context BeginPaint gave for it.
struct PaintInProgress {
    HWND window;
    QWidget* widget = nullptr;
    HDC dc;
};
// Points into the running PaintDialog's stack frame, and is null when no dialog is being painted.
PaintInProgress* Painting = nullptr;

// The job's record in the observer that watched the print dialog, while that
// observer is still the one installed.
PrintJobRecord* RecordOf(const PrintJob& job) {
    // The answer can change from one call to the next, so callers ask again after the device has
    // worked instead of keeping the pointer.
    if (!job.observer || job.observer != GetObserver() || job.recordIndex >= job.observer->printJobs.size()) {
        return nullptr;
    }
    return &job.observer->printJobs[job.recordIndex];
}

void Abandon(PrintJob& job) {
    if (job.abandoned) {
        return;
    }
    // Set before the device is told, so a second Abandon returns at once and the device hears of
    // it a single time.
    job.abandoned = true;
    job.device->Abandon();
    if (PrintJobRecord* record = RecordOf(job)) {
        record->abandoned = true;
    }
}

// The printing system's call of the abort procedure: false once the job is
// abandoned, by the procedure now or earlier. The procedure may pump
// messages, so the context is looked up again afterwards.
bool GoOn(HDC dc) {
    ContextObject* context = FindContext(dc);
    if (!context || !context->job || context->job->abandoned) {
        return false;
    }
    PrintJob& job = *context->job;
    if (!job.abortProcedure) {
        return true;
    }
    if (PrintJobRecord* record = RecordOf(job)) {
        // Counted and shown to the observer before the procedure runs. A job without a procedure
        // is not counted.
        ++record->abortCalls;
        if (job.observer->onPrinterWork) {
            job.observer->onPrinterWork(*record);
        }
    }
    const BOOL goOn = job.abortProcedure(dc, 0);
    // The procedure may have deleted the context and the job with it, so the reference above must
    // not be used from here on.
    context = FindContext(dc);
    if (!context || !context->job) {
        return false;
    }
    if (!goOn) {
        Abandon(*context->job);
    }
    // The flag is read rather than the procedure's answer: the procedure may have returned TRUE
    // and yet sent ABORTDOC itself.
    return !context->job->abandoned;
}

PrintJob* JobOf(HDC dc) {
    ContextObject* context = FindContext(dc);
    return context ? context->job.get() : nullptr;
}

// A one-bit bitmap's pixels in the target's colours: dark pixels (the 0 bits)
// in the text colour, light ones and transparent ones in the background colour.
QImage InContextColours(const BitmapObject& bitmap, const ContextObject& target) {
    if (!bitmap.monochrome) {
        return bitmap.image;
    }
    QImage out(bitmap.image.size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QColor pixel = bitmap.image.pixelColor(x, y);
            // Lightness runs from 0 to 255 and is split in the middle, so the two colours need not
            // be black and white: a dark red of (128,0,0) has 64 and takes the text colour.
            const bool dark = pixel.alpha() > 0 && pixel.lightness() < 128;
            out.setPixelColor(x, y, ColourOf(dark ? target.state.text : target.state.background));
        }
    }
    return out;
}

int CountOf(const char* text, int count) {
    if (!text || count <= 0) {
        return 0;
    }
    return static_cast<int>(strnlen(text, static_cast<std::size_t>(count)));
}

int StartDocument(HDC dc, const char* name, int count) {
    PrintJob* job = JobOf(dc);
    if (!job || job->started || job->abandoned) {
        return SP_ERROR;
    }
    const std::string document(name ? name : "", static_cast<std::size_t>(CountOf(name, count)));
    if (PrintJobRecord* record = RecordOf(*job)) {
        record->document = document;
    }
    // A device that will not start does not abandon the job: STARTDOC may be sent again. The
    // record has the document's name by then but is not marked as started.
    if (!job->device->Start(document)) {
        return SP_ERROR;
    }
    job->started = true;
    if (PrintJobRecord* record = RecordOf(*job)) {
        record->started = true;
    }
    return 1;
}

int EndPage(HDC dc) {
    PrintJob* job = JobOf(dc);
    if (!job || !job->started || job->ended) {
        return SP_ERROR;
    }
    if (!GoOn(dc)) {
        return SP_APPABORT;
    }
    // Looked up again because the abort procedure has run since. GoOn returned true, so the
    // context and its job are still there.
    job = JobOf(dc);
    // Pages are numbered from 1, so the first is passed while pagesEnded is still 0. A page that
    // fails abandons the whole job.
    if (!job->device->EndPage(job->pagesEnded + 1)) {
        Abandon(*job);
        return SP_ERROR;
    }
    ++job->pagesEnded;
    if (PrintJobRecord* record = RecordOf(*job)) {
        record->pagesEnded = job->pagesEnded;
    }
    return 1;
}

int EndDocument(HDC dc) {
    PrintJob* job = JobOf(dc);
    if (!job || !job->started || job->ended) {
        return SP_ERROR;
    }
    // The abort procedure can still stop the document here, after its last page.
    if (!GoOn(dc)) {
        return SP_APPABORT;
    }
    job = JobOf(dc);
    if (!job->device->End()) {
        Abandon(*job);
        return SP_ERROR;
    }
    // From now on ContextPainter gives no painter and TextOut returns FALSE. DeleteDC sees a
    // finished job and does not abandon it.
    job->ended = true;
    if (PrintJobRecord* record = RecordOf(*job)) {
        record->ended = true;
    }
    return 1;
}

} // namespace

bool GoOnPrinting(HDC dc) {
    return GoOn(dc);
}

void RecordPrintedText(PrintJob& job, int x, int y, std::string text) {
    if (PrintJobRecord* record = RecordOf(job)) {
        // The page being drawn is not yet among those ended, hence the 1 added.
        record->texts.push_back(PrintedText{job.pagesEnded + 1, x, y, std::move(text)});
    }
}

// ---- Painting --------------------------------------------------------------

namespace {

// Paints a dialog: its procedure is sent WM_PAINT inside this.
void PaintDialog(HWND handle, QWidget* widget) {
    if (!IsWindow(handle)) {
        return;
    }
    PaintInProgress paint{handle, widget, HDC{}};
    // Kept and put back because handling WM_PAINT can lead to another dialog or control being
    // painted inside this one.
    PaintInProgress* outer = Painting;
    Painting = &paint;
    SendMessage(handle, WM_PAINT, 0, 0);
    Painting = outer;
    // A procedure that forgot EndPaint: the toolkit allows no drawing after
    // the paint event, so the context goes now.
    if (paint.dc) {
        Contexts().Remove(paint.dc.value);
    }
}

} // namespace

void InstallDialogPainting() {
    SetDialogPainter(PaintDialog);
    SetControlPainter(PaintDialog); // a custom control is painted as a dialog is
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    // Refused outside a paint event, for a window other than the one being painted, and while a
    // context for it is already open.
    if (!Painting || Painting->window != hwnd || Painting->dc || !paint) {
        return HDC{};
    }
    auto context = std::make_unique<ContextObject>();
    context->kind = ContextKind::Paint;
    context->window = hwnd;
    context->painter = std::make_unique<QPainter>(Painting->widget);
    const QRect area = Painting->widget->rect();
    const HDC dc = AddContext(std::move(context));
    Painting->dc = dc;
    paint->hdc = dc;
    paint->fErase = FALSE;
    // QRect's right and bottom are the last pixels inside, a RECT's the first outside: a widget
    // 100 wide has a right of 99 and gives 100. The area is the whole widget, not just the part
    // that needs painting.
    paint->rcPaint = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint) {
        return FALSE;
    }
    ContextObject* context = FindContext(paint->hdc);
    if (!context || context->kind != ContextKind::Paint || context->window != hwnd) {
        return FALSE;
    }
    if (Painting && Painting->dc == paint->hdc) {
        // Cleared so that PaintDialog does not take the context for a forgotten one and remove it
        // a second time.
        Painting->dc = HDC{};
    }
    // This destroys the QPainter and so ends it while the paint event is still running, as Qt
    // requires.
    Contexts().Remove(paint->hdc.value);
    return TRUE;
}

// ---- Memory contexts and bitmaps -------------------------------------------

HDC CreateCompatibleDC(HDC) {
    auto context = std::make_unique<ContextObject>();
    // It starts with no bitmap: until one is selected, drawing leaves no pixels and its size reads
    // as 0.
    context->kind = ContextKind::Memory;
    return AddContext(std::move(context));
}

BOOL DeleteDC(HDC dc) {
    ContextObject* context = FindContext(dc);
    if (!context || context->kind == ContextKind::Paint) {
        return FALSE; // a paint context goes with EndPaint
    }
    if (PrintJob* job = context->job.get()) {
        // A document left unfinished is abandoned rather than ended.
        if (job->started && !job->ended) {
            Abandon(*job);
        }
        if (PrintJobRecord* record = RecordOf(*job)) {
            record->deleted = true;
        }
    }
    Contexts().Remove(dc.value);
    return TRUE;
}

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
    const ImageTemplate* image = name ? FindBitmapTemplate(name) : nullptr;
    if (!image) {
        return HBITMAP{};
    }
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->image = ImageFromTemplate(*image);
    // An image with a palette of at most two colours counts as one-bit.
    bitmap->monochrome = image->palette.size() <= 2;
    return HBITMAP{Bitmaps().Add(std::move(bitmap))};
}

BOOL DeleteObject(HBITMAP bitmap) {
    if (!Bitmaps().Find(bitmap.value)) {
        return FALSE;
    }
    Bitmaps().Remove(bitmap.value);
    return TRUE;
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
    ContextObject* context = FindContext(dc);
    if (!context || context->kind != ContextKind::Memory || !Bitmaps().Find(bitmap.value)) {
        return HBITMAP{};
    }
    // The first selection returns a null handle, since the context had no bitmap before.
    const HBITMAP previous = context->selected;
    context->selected = bitmap;
    return previous;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width <= 0 || height <= 0) {
        return HBITMAP{};
    }
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->image = QImage(width, height, QImage::Format_RGB32);
    if (bitmap->image.isNull()) {
        return HBITMAP{}; // too large to hold
    }
    // A new QImage holds whatever was in its memory, so it is filled before the program can see
    // it.
    bitmap->image.fill(Qt::white);
    return HBITMAP{Bitmaps().Add(std::move(bitmap))};
}

int GetObject(HBITMAP handle, int size, BITMAP* out) {
    const BitmapObject* bitmap = Bitmaps().Find(handle.value);
    if (!bitmap || !out || size < static_cast<int>(sizeof(BITMAP))) {
        return 0;
    }
    BITMAP info;
    info.bmWidth = bitmap->image.width();
    info.bmHeight = bitmap->image.height();
    info.bmBitsPixel = bitmap->monochrome ? 1 : 32;
    // A row is rounded up to whole 16-bit words: 10 one-bit pixels take 2 bytes, 17 take 4, and 3
    // pixels of 32 bits take 12.
    info.bmWidthBytes = (info.bmWidth * info.bmBitsPixel + 15) / 16 * 2;
    *out = info;
    return static_cast<int>(sizeof(BITMAP));
}

int SetMapMode(HDC dc, int mode) {
    ContextObject* context = FindContext(dc);
    // Only MM_TEXT is accepted, and DPtoLP depends on that to leave its points unchanged.
    if (!context || mode != MM_TEXT) {
        return 0;
    }
    const int previous = context->mapMode;
    context->mapMode = mode;
    return previous;
}

int GetMapMode(HDC dc) {
    const ContextObject* context = FindContext(dc);
    return context ? context->mapMode : 0;
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
    // In MM_TEXT a logical unit is a pixel: the points stay as they are.
    return FindContext(dc) && (points || count == 0) ? TRUE : FALSE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD operation) {
    ContextObject* target = FindContext(dest);
    ContextObject* from = FindContext(source);
    if (!target || !from || operation != SRCCOPY || from->kind != ContextKind::Memory) {
        return FALSE;
    }
    const BitmapObject* bitmap = Bitmaps().Find(from->selected.value);
    QPainter* painter = ContextPainter(*target);
    if (!bitmap || !painter) {
        return FALSE;
    }
    // Both rectangles have the same size, so the picture is copied without scaling. A one-bit
    // source is coloured first, with the text and background colours the target has at this
    // moment.
    painter->drawImage(QRect(x, y, width, height), InContextColours(*bitmap, *target),
                       QRect(sourceX, sourceY, width, height));
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    ContextObject* context = FindContext(dc);
    if (!context) {
        return 0;
    }
    if (context->job) {
        return context->job->device->Caps(index);
    }
    if (context->recorder) {
        return context->recorder->Caps(index);
    }
    // A picture and a bitmap measure in logical units at the screen's 96 to
    // the inch; a window in its own.
    const QImage* bitmap = context->kind == ContextKind::Memory ? BitmapImage(context->selected) : nullptr;
    if (context->kind == ContextKind::Picture || context->kind == ContextKind::Memory) {
        switch (index) {
        // A picture has the size given to its context, a memory context that of its bitmap, or 0
        // with none selected.
        case HORZRES: return context->picture ? context->width : bitmap ? bitmap->width() : 0;
        case VERTRES: return context->picture ? context->height : bitmap ? bitmap->height() : 0;
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        default: return 0;
        }
    }
    QPainter* painter = ContextPainter(*context);
    QPaintDevice* device = painter ? painter->device() : nullptr;
    if (!device) {
        return 0;
    }
    switch (index) {
    case HORZRES: return device->width();
    case VERTRES: return device->height();
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    default: return 0;
    }
}

// ---- Printer escapes -------------------------------------------------------

int Escape(HDC dc, int escape, int count, const char* input, void*) {
    PrintJob* job = JobOf(dc);
    if (!job) {
        return SP_ERROR;
    }
    // Checked before the escape is looked at, so after ABORTDOC or a refusal by the abort
    // procedure even ENDDOC gets this answer.
    if (job->abandoned) {
        return SP_APPABORT;
    }
    switch (escape) {
    case GETSETPAPERORIENT: {
        if (input && count < static_cast<int>(sizeof(ORIENT))) {
            return SP_ERROR;
        }
        ORIENT wanted{};
        if (input) {
            // The input is copied because a char pointer need not be aligned for the structure.
            // The count was checked above, so the copy stays inside it.
            std::memcpy(&wanted, input, sizeof wanted);
            if (wanted.Orientation != DMORIENT_PORTRAIT && wanted.Orientation != DMORIENT_LANDSCAPE) {
                return SP_ERROR;
            }
        }
        if (job->started) {
            return SP_ERROR; // the paper is chosen before the document starts
        }
        // Without input this only asks for the orientation. The record is changed only when one
        // was wanted and the device gave a positive answer.
        const int previous = job->device->Orientation(input ? &wanted.Orientation : nullptr);
        if (previous > 0 && input) {
            if (PrintJobRecord* record = RecordOf(*job)) {
                record->orientation = static_cast<int>(wanted.Orientation);
            }
        }
        return previous;
    }
    case STARTDOC: return StartDocument(dc, input, count);
    case NEWFRAME: return EndPage(dc);
    case ENDDOC: return EndDocument(dc);
    case ABORTDOC: Abandon(*job); return 1;
    default: return SP_ERROR;
    }
}

int Escape(HDC dc, int escape, AbortProcedure procedure) {
    PrintJob* job = JobOf(dc);
    if (!job || escape != SETABORTPROC) {
        return SP_ERROR;
    }
    // Null takes the procedure away again, and GoOn then lets the job run on without asking.
    job->abortProcedure = procedure;
    if (PrintJobRecord* record = RecordOf(*job)) {
        record->hadAbortProcedure = procedure != nullptr;
    }
    return 1;
}

HDC CreatePrinterDC(std::unique_ptr<PrinterDevice> device, Observer* observer) {
    auto context = std::make_unique<ContextObject>();
    context->kind = ContextKind::Printer;
    context->job = std::make_unique<PrintJob>();
    context->job->device = std::move(device);
    if (observer) {
        context->job->observer = observer;
        // The index is taken before the record is added, so it is that of the new one: with two
        // records present it is 2.
        context->job->recordIndex = observer->printJobs.size();
        observer->printJobs.emplace_back();
    }
    return AddContext(std::move(context));
}

PrinterDevice* PrinterDeviceOf(HDC dc) {
    ContextObject* context = FindContext(dc);
    // The device still belongs to the job, so the pointer ends with the context.
    return context && context->job ? context->job->device.get() : nullptr;
}

std::size_t LiveBitmapCount() {
    return Bitmaps().LiveCount();
}

std::size_t LiveDeviceContextCount() {
    return Contexts().LiveCount();
}
