// Inside the platform: the devices behind a printer context. The context
// (gdi.cpp) keeps the job's state, the abort procedure and the record for the
// tests; a device only draws, or pretends to.
#pragma once

#include "platform/core/observe.h"
#include "platform/gdi/gdi.h"

#include <QByteArray>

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
};

// The device of a printer the user chose in the print dialog (or a PDF file).
class QPrinter;
std::unique_ptr<PrinterDevice> MakeQtPrinterDevice(std::unique_ptr<QPrinter> printer);
// The tests' recording printer of chosen metrics and failures.
std::unique_ptr<PrinterDevice> MakeRecordingDevice(const PrintDialogAnswer& answer);

// A printer context over the device; its job is recorded in `observer` when
// one is given.
HDC CreatePrinterDC(std::unique_ptr<PrinterDevice> device, Observer* observer);

// The device behind a printer context, or nullptr.
PrinterDevice* PrinterDeviceOf(HDC dc);

std::size_t LiveBitmapCount();
std::size_t LiveDeviceContextCount();
