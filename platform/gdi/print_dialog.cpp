// The print dialog over the toolkit's, and the printers behind a printer
// context: a real one (or a PDF file) drawn on through the toolkit's paged
// devices, and the tests' recording printer.

#include "platform/gdi/print_dialog.h"

#include "platform/core/observe.h"
#include "platform/core/qt_objects.h"
#include "platform/gdi/qt_printer.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

// The printer's default font. Printouts are laid out by character counts
// (columns, centred blocks), so it is fixed-pitch: 12 points, ten characters
// to the inch, as a printer's own typewriter face.
QFont PrinterFont() {
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(12);
    return font;
}

class PaperDevice final : public PrinterDevice {
public:
    explicit PaperDevice(std::unique_ptr<PaperTarget> target)
        : target_(std::move(target)), paper_(target_->Paper()), font_(PrinterFont()) {}

    TEXTMETRIC Metrics() const override {
        const QFontMetrics font(font_, &paper_);
        TEXTMETRIC metrics;
        metrics.tmAscent = font.ascent();
        metrics.tmDescent = font.descent();
        metrics.tmHeight = font.height();
        metrics.tmExternalLeading = std::max(0, font.leading());
        metrics.tmAveCharWidth = font.averageCharWidth();
        metrics.tmMaxCharWidth = font.maxWidth();
        return metrics;
    }
    int TextWidth(const QByteArray& text) const override {
        return QFontMetrics(font_, &paper_).horizontalAdvance(QString::fromLatin1(text));
    }
    int Caps(int index) const override {
        switch (index) {
        case HORZRES: return paper_.width();
        case VERTRES: return paper_.height();
        case LOGPIXELSX:
        case LOGPIXELSY: return target_->Resolution();
        default: return 0;
        }
    }
    bool Start(const std::string& documentName) override {
        target_->SetDocumentName(QString::fromStdString(documentName));
        if (!painter_.begin(&paper_)) {
            return false;
        }
        painter_.setFont(font_);
        painter_.setPen(Qt::black);
        // What lies outside the drawable area is cut off, as on paper.
        painter_.setClipRect(QRect(0, 0, paper_.width(), paper_.height()));
        ascent_ = painter_.fontMetrics().ascent();
        return true;
    }
    void Text(int x, int y, const QByteArray& text) override {
        if (QPainter* painter = Painter()) {
            painter->drawText(x, y + ascent_, QString::fromLatin1(text));
        }
    }
    QPainter* Painter() override {
        if (!painter_.isActive()) {
            return nullptr;
        }
        // The toolkit starts a page when asked to; pages end here. So a page
        // is started only once something is drawn on it, and a document
        // ended right after its last page gets no blank page behind it.
        for (; pagesToStart_ > 0; --pagesToStart_) {
            paper_.newPage();
        }
        return &painter_;
    }
    QPaintDevice* PaintDevice() override { return &paper_; }
    QFont DefaultFont() const override { return font_; }
    int Orientation(const DWORD* wanted) override {
        if (painter_.isActive()) {
            return -1;
        }
        const int previous = paper_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        if (wanted) {
            paper_.setPageOrientation(*wanted == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        }
        return previous;
    }
    bool EndPage(int) override {
        if (!painter_.isActive()) {
            return false;
        }
        ++pagesToStart_;
        return true;
    }
    bool End() override {
        pagesToStart_ = 0;
        return painter_.isActive() && painter_.end();
    }
    void Abandon() override {
        target_->Abort();
        if (painter_.isActive()) {
            painter_.end();
        }
    }

private:
    std::unique_ptr<PaperTarget> target_;
    QPagedPaintDevice& paper_;
    QFont font_;
    QPainter painter_;
    int ascent_ = 0;
    int pagesToStart_ = 0;
};

class PrinterTarget final : public PaperTarget {
public:
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

    QPagedPaintDevice& Paper() override { return *printer_; }
    int Resolution() const override { return printer_->resolution(); }
    void SetDocumentName(const QString& name) override { printer_->setDocName(name); }
    void Abort() override { printer_->abort(); }

private:
    std::unique_ptr<QPrinter> printer_;
};

class RecordingDevice final : public PrinterDevice {
public:
    explicit RecordingDevice(const PrintDialogAnswer& answer) : answer_(answer) {}

    TEXTMETRIC Metrics() const override {
        const PrinterMetrics& m = answer_.metrics;
        TEXTMETRIC metrics;
        metrics.tmHeight = m.charHeight;
        metrics.tmAscent = m.charHeight * 4 / 5;
        metrics.tmDescent = m.charHeight - metrics.tmAscent;
        metrics.tmExternalLeading = m.externalLeading;
        metrics.tmAveCharWidth = m.averageCharWidth;
        metrics.tmMaxCharWidth = m.averageCharWidth;
        return metrics;
    }
    int TextWidth(const QByteArray& text) const override {
        return static_cast<int>(text.size()) * answer_.metrics.averageCharWidth;
    }
    int Caps(int index) const override {
        switch (index) {
        case HORZRES: return answer_.metrics.horizontalResolution;
        case VERTRES: return answer_.metrics.verticalResolution;
        case LOGPIXELSX:
        case LOGPIXELSY: return answer_.metrics.pixelsPerInch;
        default: return 0;
        }
    }
    bool Start(const std::string&) override { return !answer_.failStartDoc; }
    void Text(int, int, const QByteArray&) override {}
    bool EndPage(int page) override { return page != answer_.failPageEnd; }
    bool End() override { return true; }
    void Abandon() override {}
    int Orientation(const DWORD* wanted) override {
        if (!answer_.offersOrientation) {
            return -1;
        }
        const int previous = orientation_;
        if (wanted) {
            orientation_ = static_cast<int>(*wanted);
        }
        return previous;
    }

private:
    PrintDialogAnswer answer_;
    int orientation_ = 1;
};

// The desktop's print dialog with its page range greyed out: the printouts
// are printed whole. Without the toolkit's page range option the dialog still
// offers "Pages from", and hands what is chosen there to the print server,
// which would then print part of a job that holds all its copies, and which
// a PDF file ignores. The dialog sets up its range whenever it is shown, so
// it is greyed out after that.
class WholeDocumentPrintDialog final : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        if (visible) {
            GreyOutPageRange();
        }
    }

private:
    void GreyOutPageRange() {
        auto* range = findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
        if (!range) {
            return;
        }
        for (QWidget* choice : range->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (choice->objectName() == QStringLiteral("printAll")) {
                if (auto* all = qobject_cast<QAbstractButton*>(choice)) {
                    all->setChecked(true);
                }
            } else {
                choice->setEnabled(false);
            }
        }
    }
};

void SetCollate(PRINTDLG& settings, bool collate) {
    settings.Flags = collate ? (settings.Flags | PD_COLLATE) : (settings.Flags & ~PD_COLLATE);
}

// The answer of a test's observer instead of the dialog on screen.
BOOL AnswerForTest(PRINTDLG& settings, Observer& observer) {
    const PrintDialogRecord record{settings.hwndOwner, settings.Flags, settings.nCopies};
    observer.printDialogs.push_back(record);
    const PrintDialogAnswer answer =
        observer.answerPrintDialog ? observer.answerPrintDialog(record) : PrintDialogAnswer{};
    std::unique_ptr<PrinterDevice> device;
    switch (answer.printer) {
    case PrintDialogAnswer::Printer::None: return FALSE;
    case PrintDialogAnswer::Printer::Recording: device = MakeRecordingDevice(answer); break;
    case PrintDialogAnswer::Printer::PdfFile:
        device = MakePdfFileDevice(std::make_unique<QPrinter>(QPrinter::HighResolution), answer.pdfPath);
        break;
    }
    settings.nCopies = static_cast<WORD>(std::clamp(answer.copies, 1, 0xFFFF));
    SetCollate(settings, answer.collate);
    if (settings.Flags & PD_RETURNDC) {
        settings.hDC = CreatePrinterDC(std::move(device), &observer);
    }
    return TRUE;
}

// The device of the printer the dialog chose. "Print to file" is written as
// every file is written, never by the toolkit straight over the old file.
std::unique_ptr<PrinterDevice> ChosenPrinterDevice(std::unique_ptr<QPrinter> printer) {
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        const std::string file = printer->outputFileName().toLocal8Bit().toStdString();
        return MakePdfFileDevice(std::move(printer), file);
    }
    return MakeQtPrinterDevice(std::move(printer));
}

} // namespace

std::unique_ptr<PrinterDevice> MakePaperDevice(std::unique_ptr<PaperTarget> target) {
    return std::make_unique<PaperDevice>(std::move(target));
}

std::unique_ptr<PrinterDevice> MakeQtPrinterDevice(std::unique_ptr<QPrinter> printer) {
    return MakePaperDevice(std::make_unique<PrinterTarget>(std::move(printer)));
}

std::unique_ptr<PrinterDevice> MakeRecordingDevice(const PrintDialogAnswer& answer) {
    return std::make_unique<RecordingDevice>(answer);
}

BOOL PrintDlg(PRINTDLG* settings) {
    if (!settings) {
        return FALSE;
    }
    settings->hDC = HDC{};
    if (Observer* observer = GetObserver()) {
        return AnswerForTest(*settings, *observer);
    }
    // A fresh printer each time: the dialog starts with the default printer.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCopyCount(std::max<int>(1, settings->nCopies));
    printer->setCollateCopies((settings->Flags & PD_COLLATE) != 0);
    WholeDocumentPrintDialog dialog(printer.get(), WidgetOf(settings->hwndOwner));
    dialog.setWindowTitle(QStringLiteral("Print"));
    // No page range or selection: the program prints what it prints whole.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) {
        return FALSE;
    }
    settings->nCopies = static_cast<WORD>(std::clamp(printer->copyCount(), 1, 0xFFFF));
    SetCollate(*settings, printer->collateCopies());
    // The program makes its copies itself; the printer must not multiply them.
    printer->setCopyCount(1);
    printer->setCollateCopies(false);
    if (settings->Flags & PD_RETURNDC) {
        settings->hDC = CreatePrinterDC(ChosenPrinterDevice(std::move(printer)), nullptr);
    }
    return TRUE;
}
