// Inside the platform: the devices behind a printer context. The context
// (gdi.cpp) keeps the job's state, the abort procedure and the record for the
// tests; a device only draws, or pretends to.
#pragma once

#include "platform/core/observe.h"
#include "platform/gdi/gdi.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <memory>
#include <string>

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    virtual TEXTMETRIC Metrics() const = 0;
    virtual int TextWidth(const QByteArray& text) const = 0;
    virtual int Caps(int index) const = 0;
    // Opens the document; false when the printer cannot.
    virtual bool Start(const std::string& documentName) = 0;
    virtual void Text(int x, int y, const QByteArray& text) = 0;
    // Ends the page `page` (from 1); false when the printer cannot.
    virtual bool EndPage(int page) = 0;
    virtual bool End() = 0;
    // Throws away what was sent of the document.
    virtual void Abandon() = 0;
    // What the drawing calls draw with once the document is started (the
    // page they draw on begun), or nullptr: a printer that draws nothing.
    virtual QPainter* Painter() { return nullptr; }
    // What fonts are measured on, or nullptr.
    virtual QPaintDevice* PaintDevice() { return nullptr; }
    // The printer's own font, its text's when no font is selected.
    virtual QFont DefaultFont() const { return QFont(); }
    // GETSETPAPERORIENT before the document starts: the orientation before
    // (1 portrait, 2 landscape), set to `wanted` when given; < 0 when the
    // printer offers no choice.
    virtual int Orientation(const DWORD* wanted) {
        (void)wanted;
        return -1;
    }
};

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QPrinter;

// The paper a device draws on: a printer, or the toolkit's PDF writer, which
// needs no printer set up. They differ only here.
class PaperTarget {
public:
    virtual ~PaperTarget() = default;
    virtual QPagedPaintDevice& Paper() = 0;
    // Device units per inch, which the printouts lay out in.
    virtual int Resolution() const = 0;
    virtual void SetDocumentName(const QString& name) = 0;
    // Throws away what was sent of the document, where the target can.
    virtual void Abort() = 0;
};

// The device drawing on the target.
std::unique_ptr<PrinterDevice> MakePaperDevice(std::unique_ptr<PaperTarget> target);
// The device of a printer the user chose in the print dialog (or a PDF file).
std::unique_ptr<PrinterDevice> MakeQtPrinterDevice(std::unique_ptr<QPrinter> printer);
// A printer that prints to the PDF file at nativePath (pdf.cpp): the document
// is made in memory and written at its end as every file is written, so the
// old file stays until then and a failure says why (PdfDocumentResult). The
// printer's own output file is replaced.
std::unique_ptr<PrinterDevice> MakePdfFileDevice(std::unique_ptr<QPrinter> printer,
                                                 const std::string& nativePath);
// The tests' recording printer of chosen metrics and failures.
std::unique_ptr<PrinterDevice> MakeRecordingDevice(const PrintDialogAnswer& answer);

// A printer context over the device; its job is recorded in `observer` when
// one is given.
HDC CreatePrinterDC(std::unique_ptr<PrinterDevice> device, Observer* observer);

// The device behind a printer context, or nullptr.
PrinterDevice* PrinterDeviceOf(HDC dc);

std::size_t LiveBitmapCount();
std::size_t LiveDeviceContextCount();
