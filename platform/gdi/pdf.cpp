// A PDF file as a printer: the print dialog's own printer device, or the
// toolkit's PDF writer for a file made without the dialog, drawing the
// document into memory; only once it is done is it written to the file, as
// every file is written (WriteFileReplacing), so a full disk or a refusal
// says why and keeps the old file.
//
// The toolkit's PDF writers write to a file by name and do not say when a
// write fails: given the file itself, a full disk would leave it cut short.
// So they write to a memory file (memfd) by its /proc name instead.

#include "platform/core/observe.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_printer.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/whole_files.h"

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr char kUnfinished[] = "The document was not finished.";

// A memory file, closed with its owner.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("coinwise-document", MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The name that opens it again, for a writer that takes a name.
    std::string Name() const { return "/proc/self/fd/" + std::to_string(fd_); }
    // What was written into it; false with errno set when it cannot be read.
    bool Read(QByteArray& bytes) const {
        struct stat info {};
        if (::fstat(fd_, &info) != 0) {
            return false;
        }
        bytes.resize(static_cast<qsizetype>(info.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t count =
                ::pread(fd_, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done),
                        static_cast<off_t>(done));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                return false;
            }
            done += count;
        }
        return true;
    }

private:
    int fd_;
};

// The toolkit ends every document it finishes with this, after its trailer.
bool IsWholeDocument(const QByteArray& bytes) {
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

// The toolkit's PDF writer as paper. It draws as the printer's PDF output
// does, at the same resolution and margins, without a printer set up (which
// asks the print server) first.
class PdfWriterTarget final : public PaperTarget {
public:
    PdfWriterTarget(const std::string& file, const QPageSize& pageSize)
        : writer_(QString::fromStdString(file)) {
        writer_.setResolution(kResolution);
        writer_.setPageSize(pageSize);
    }

    QPagedPaintDevice& Paper() override { return writer_; }
    int Resolution() const override { return writer_.resolution(); }
    void SetDocumentName(const QString& name) override { writer_.setTitle(name); }
    // What was drawn is written to the memory file only, thrown away with it.
    void Abort() override {}

private:
    // A high-resolution printer's, which the printouts were laid out on first.
    static constexpr int kResolution = 1200;
    QPdfWriter writer_;
};

class PdfFileDevice final : public PrinterDevice {
public:
    PdfFileDevice(std::unique_ptr<QPrinter> printer, std::string target) : target_(std::move(target)) {
        printer->setOutputFileName(QString::fromStdString(memory_.Name()));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer_ = MakeQtPrinterDevice(std::move(printer));
    }
    PdfFileDevice(const QPageSize& pageSize, std::string target) : target_(std::move(target)) {
        printer_ = MakePaperDevice(std::make_unique<PdfWriterTarget>(memory_.Name(), pageSize));
    }

    TEXTMETRIC Metrics() const override { return printer_->Metrics(); }
    int TextWidth(const QByteArray& text) const override { return printer_->TextWidth(text); }
    int Caps(int index) const override { return printer_->Caps(index); }
    // A file that cannot be written is refused before anything is drawn.
    bool Start(const std::string& documentName) override {
        const int refusal = memory_.IsOpen() ? WhyNotWritable(target_) : ENOMEM;
        if (refusal != 0) {
            reason_ = std::strerror(refusal);
            return false;
        }
        return printer_->Start(documentName);
    }
    void Text(int x, int y, const QByteArray& text) override { printer_->Text(x, y, text); }
    bool EndPage(int page) override { return printer_->EndPage(page); }
    QPainter* Painter() override { return printer_->Painter(); }
    QPaintDevice* PaintDevice() override { return printer_->PaintDevice(); }
    QFont DefaultFont() const override { return printer_->DefaultFont(); }
    int Orientation(const DWORD* wanted) override { return printer_->Orientation(wanted); }
    bool End() override {
        if (!printer_->End()) {
            reason_ = std::strerror(EIO);
            return false;
        }
        QByteArray bytes;
        if (!memory_.Read(bytes) || !IsWholeDocument(bytes)) {
            reason_ = std::strerror(ENOMEM); // the memory file took less than was made
            return false;
        }
        char reason[256] = "";
        if (!WriteNativeFileReplacing(target_, bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                      reason, sizeof reason)) {
            reason_ = reason;
            return false;
        }
        finished_ = true;
        reason_.clear();
        return true;
    }
    void Abandon() override { printer_->Abandon(); }

    bool Finished() const { return finished_; }
    const std::string& Reason() const { return reason_; }

private:
    MemoryFile memory_;
    std::unique_ptr<PrinterDevice> printer_;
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

std::unique_ptr<PrinterDevice> MakePdfFileDevice(std::unique_ptr<QPrinter> printer,
                                                 const std::string& nativePath) {
    return std::make_unique<PdfFileDevice>(std::move(printer), nativePath);
}

HDC CreatePdfDC(const char* dosPath) {
    const std::string target =
        dosPath ? DosPathToNative(dosPath, DosNameMatch::ExactForWriting) : std::string();
    if (target.empty()) {
        errno = ENOENT; // as a path of no mapped drive fails everywhere
        return {};
    }
    if (const int refusal = WhyNotWritable(target)) {
        errno = refusal;
        return {};
    }
    return CreatePrinterDC(std::make_unique<PdfFileDevice>(DefaultPageSize(), target), GetObserver());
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
