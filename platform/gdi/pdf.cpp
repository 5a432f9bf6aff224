// A PDF file as a printer: the print dialog's own printer device, writing to
// a temporary file that takes the file's name only once the document is done.

#include "platform/core/observe.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_printer.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel.h"

#include <QLocale>
#include <QPageSize>
#include <QPrinter>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr char kUnfinished[] = "The document was not finished.";

// Drawing, metrics and page calls go straight to the wrapped printer device; what this class adds
// is the fate of the temporary file. End moves it to the target name, while Abandon and the
// destructor remove it.
class PdfFileDevice final : public PrinterDevice {
public:
    PdfFileDevice(std::unique_ptr<PrinterDevice> printer, std::string temporary, std::string target)
        : printer_(std::move(printer)), temporary_(std::move(temporary)), target_(std::move(target)) {}
    ~PdfFileDevice() override {
        // Catches a document never ended as well as one whose End failed. After Abandon the file
        // is already gone, and the second unlink fails harmlessly.
        if (!finished_) {
            ::unlink(temporary_.c_str());
        }
    }

    TEXTMETRIC Metrics() const override { return printer_->Metrics(); }
    int TextWidth(const QByteArray& text) const override { return printer_->TextWidth(text); }
    int Caps(int index) const override { return printer_->Caps(index); }
    bool Start(const std::string& documentName) override { return printer_->Start(documentName); }
    void Text(int x, int y, const QByteArray& text) override { printer_->Text(x, y, text); }
    bool EndPage(int page) override { return printer_->EndPage(page); }
    QPainter* Painter() override { return printer_->Painter(); }
    QPaintDevice* PaintDevice() override { return printer_->PaintDevice(); }
    QFont DefaultFont() const override { return printer_->DefaultFont(); }
    int Orientation(const DWORD* wanted) override { return printer_->Orientation(wanted); }
    // The printer has to end first, since the file must be complete before it takes the target's
    // name. Either failure leaves finished_ false, so the destructor still removes the temporary
    // file.
    bool End() override {
        if (!printer_->End()) {
            // The device reports only success or failure, so the general I/O error text serves as
            // the reason.
            reason_ = std::strerror(EIO);
            return false;
        }
        char reason[128] = "";
        if (!ReplaceWithFinishedFile(temporary_, target_, reason, sizeof reason)) {
            reason_ = reason;
            return false;
        }
        finished_ = true;
        reason_.clear();
        return true;
    }
    // Leaves reason_ as it is: a document abandoned before any End still answers kUnfinished.
    void Abandon() override {
        printer_->Abandon();
        ::unlink(temporary_.c_str());
    }

    bool Finished() const { return finished_; }
    const std::string& Reason() const { return reason_; }

private:
    std::unique_ptr<PrinterDevice> printer_;
    std::string temporary_;
    std::string target_;
    bool finished_ = false;
    std::string reason_ = kUnfinished;
};

// Letter where the locale measures in inches, A4 elsewhere: what a new
// printer of this desktop starts with.
QPageSize DefaultPageSize() {
    // Only the US imperial system gets Letter; a locale with the UK imperial system gets A4.
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

} // namespace

HDC CreatePdfDC(const char* dosPath) {
    const std::string target =
        dosPath ? DosPathToNative(dosPath, DosNameMatch::ExactForWriting) : std::string();
    if (target.empty()) {
        errno = ENOENT; // as a path of no mapped drive fails everywhere
        return {};
    }
    std::string temporary = MakeTemporaryBeside(target);
    if (temporary.empty()) {
        return {}; // errno says why the folder took no file
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set explicitly, so the format does not hang on the temporary name's suffix.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(DefaultPageSize());
    printer->setOutputFileName(QString::fromLocal8Bit(temporary.c_str()));
    // From here the device owns the temporary file, and destroying it unfinished deletes the file.
    auto device = std::make_unique<PdfFileDevice>(MakeQtPrinterDevice(std::move(printer)),
                                                  std::move(temporary), target);
    return CreatePrinterDC(std::move(device), GetObserver());
}

BOOL PdfDocumentResult(HDC dc, char* reason, std::size_t reasonSize) {
    // Null for any other kind of printer device, which then gives an empty reason and FALSE. Ask
    // before DeleteDC, while the context still has its device.
    const auto* pdf = dynamic_cast<const PdfFileDevice*>(PrinterDeviceOf(dc));
    const std::string why = pdf ? pdf->Reason() : std::string();
    if (reason && reasonSize > 0) {
        // Leaves room for the terminator: with reasonSize 16, the 30 characters of kUnfinished are
        // cut to 15 and the zero goes at index 15.
        const std::size_t count = std::min(why.size(), reasonSize - 1);
        std::memcpy(reason, why.data(), count);
        reason[count] = '\0';
    }
    return pdf && pdf->Finished() ? TRUE : FALSE;
}
