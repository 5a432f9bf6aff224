// The print dialog and the printer context, against the tests' recording
// printer: what the dialog hands back, the metrics, the escapes in order, the
// abort procedure called while the printer works, and failures and cancels
// that leave no document half sent.

#include "platform/gdi/gdi.h"
#include "platform/gdi/print_dialog.h"
#include "platform/testing/testing.h"
#include "tests/support/driver.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Prints through contexts that PrintDlg hands back and checks what reached the printer. In
// PrinterTest the observer answers the dialog from the answer field and records each job: a test
// fills in answer, calls Print and Start, sends texts and escapes, then reads Job(). The two
// counters here are global because the abort procedure is a plain function with no place for test
// state; SetUp resets them. DesktopPrintDialogTest takes the observer away, so a real QPrintDialog
// opens and a queued callback plays the user.
int AbortCalls = 0;
int StopAtCall = 0; // the call of the abort procedure that abandons the job; 0: never

BOOL CountingAbortProc(HDC, int) {
    ++AbortCalls;
    // Says stop at just one call and would say go on at the next, so later failures in a test come
    // from the job being abandoned, not from this answer. The count is at least 1 here, so 0 never
    // matches.
    return AbortCalls == StopAtCall ? FALSE : TRUE;
}

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        AbortCalls = 0;
        StopAtCall = 0;
        // Counted after the driver is built, so its own handles are in the figure; a test that
        // deletes its contexts must come back to it.
        before = CountLiveHandles();
        // Returns a copy of answer as it stands when the dialog is asked for. A test must
        // therefore change answer before Print(), and a change made later counts for the next
        // dialog.
        driver.Observed().answerPrintDialog = [this](const PrintDialogRecord&) { return answer; };
        answer.printer = PrintDialogAnswer::Printer::Recording;
    }
    // The print dialog answered as set up, its context checked.
    HDC Print() {
        // PRINTDLG carries values both ways, so the flags and copies are set again for each
        // dialog; an earlier one may have changed them.
        settings.Flags = PD_RETURNDC | PD_COLLATE;
        settings.nCopies = 1;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(PrintDlg(&settings));
        EXPECT_TRUE(settings.hDC);
        return settings.hDC;
    }
    int Start(HDC dc) {
        // Installed before the document starts, so that the first operation in it is already
        // counted.
        Escape(dc, SETABORTPROC, CountingAbortProc);
        return Escape(dc, STARTDOC, 8, "Coinwise", nullptr);
    }
    // The latest job; there must be one, as back() on an empty list is undefined. The reference
    // points into the list, so don't hold it across another Print().
    const PrintJobRecord& Job() { return driver.Observed().printJobs.back(); }

    Driver driver;
    PrintDialogAnswer answer;
    PRINTDLG settings;
    LiveHandles before;
};

TEST_F(PrinterTest, TheDialogHandsBackCopiesCollationAndAContext) {
    answer.copies = 3;
    answer.collate = false;
    const HDC dc = Print();
    EXPECT_EQ(settings.nCopies, 3);
    EXPECT_EQ(settings.Flags & PD_COLLATE, 0u);
    ASSERT_EQ(driver.Observed().printDialogs.size(), 1u);
    // The record has the flags as they were passed in, while settings.Flags above has the user's
    // choice.
    EXPECT_EQ(driver.Observed().printDialogs[0].flags, PD_RETURNDC | PD_COLLATE);
    EXPECT_EQ(CountLiveHandles().deviceContexts, before.deviceContexts + 1);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(CountLiveHandles(), before);

    answer.printer = PrintDialogAnswer::Printer::None;
    // Cleared by hand, so the check below tells whether a cancelled dialog puts a context there.
    settings.hDC = HDC{};
    EXPECT_FALSE(PrintDlg(&settings)) << "the user cancelled";
    EXPECT_FALSE(settings.hDC);
}

TEST_F(PrinterTest, MetricsAndTextAreTheDevicesAndTheAbortProcedureRunsBetweenOperations) {
    answer.metrics.charHeight = 40;
    answer.metrics.externalLeading = 8;
    answer.metrics.averageCharWidth = 25;
    const HDC dc = Print();
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight + metrics.tmExternalLeading, 48);
    EXPECT_EQ(metrics.tmAveCharWidth, 25);
    // The width is in the low word: 4 characters of 25 each.
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "ABCD", 4)), 100);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2400);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3600);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);

    // Tried before Start, so neither the document nor the abort procedure is in place, and this
    // call adds nothing to the count of 5 below.
    EXPECT_FALSE(TextOut(dc, 0, 0, "early", 5)) << "no document yet";
    ASSERT_GT(Start(dc), 0);
    EXPECT_TRUE(TextOut(dc, 10, 20, "one", 3));
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    // The text has four characters but the count says 3, so only "two" may be printed.
    EXPECT_TRUE(TextOut(dc, 30, 40, "two!", 3));
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    // Two texts, two page ends and one document end.
    EXPECT_EQ(AbortCalls, 5) << "after each text, at each page's end and at the document's";
    const PrintJobRecord job = Job();
    EXPECT_EQ(job.document, "Coinwise");
    EXPECT_TRUE(job.ended);
    EXPECT_FALSE(job.abandoned);
    EXPECT_EQ(job.pagesEnded, 2);
    ASSERT_EQ(job.texts.size(), 2u);
    EXPECT_EQ(job.texts[0].page, 1);
    EXPECT_EQ(job.texts[1].page, 2);
    EXPECT_EQ(job.texts[1].text, "two") << "as many characters as counted";
    EXPECT_EQ(job.texts[1].x, 30);
    DeleteDC(dc);
    EXPECT_EQ(CountLiveHandles(), before);
}

TEST_F(PrinterTest, OnceTheAbortProcedureSaysStopEveryLaterCallFails) {
    // The first text makes call 1 and the second makes call 2, where the procedure says stop.
    StopAtCall = 2;
    const HDC dc = Print();
    ASSERT_GT(Start(dc), 0);
    EXPECT_TRUE(TextOut(dc, 0, 0, "a", 1));
    EXPECT_FALSE(TextOut(dc, 0, 60, "b", 1)) << "abandoned after this text";
    EXPECT_FALSE(TextOut(dc, 0, 120, "c", 1));
    EXPECT_LT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_EQ(AbortCalls, 2) << "an abandoned job asks no more";
    EXPECT_TRUE(Job().abandoned);
    EXPECT_FALSE(Job().ended);
    // "b" is on record although its TextOut failed: the procedure is asked after the text has gone
    // to the printer. "c" never got there.
    EXPECT_EQ(Job().texts.size(), 2u);
    DeleteDC(dc);
}

TEST_F(PrinterTest, APrinterThatFailsLeavesTheDocumentUnfinished) {
    answer.failStartDoc = true;
    HDC dc = Print();
    EXPECT_LT(Start(dc), 0);
    // A job is on record even though its document never started.
    EXPECT_FALSE(Job().started);
    DeleteDC(dc);

    answer.failStartDoc = false;
    // The first NEWFRAME works and the second fails; the ENDDOC after it must fail as well, or
    // half a document would count as finished.
    answer.failPageEnd = 2;
    dc = Print();
    ASSERT_GT(Start(dc), 0);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_LT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(Job().abandoned);
    DeleteDC(dc);

    // A context deleted with its document open abandons the document.
    answer.failPageEnd = 0;
    dc = Print();
    ASSERT_GT(Start(dc), 0);
    DeleteDC(dc);
    EXPECT_TRUE(Job().abandoned);
    EXPECT_TRUE(Job().deleted);
    EXPECT_FALSE(Job().ended);
    EXPECT_EQ(CountLiveHandles(), before);
}

} // namespace

// The desktop's own print dialog, with no test answering in its place: it
// starts with one copy and collate checked, hands back what the user chose
// (and a context that prints), and a cancel gives no context.
class DesktopPrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = GetObserver();
        // With no observer to answer, PrintDlg opens the real dialog. TearDown must put the saved
        // one back for the tests that follow.
        SetObserver(nullptr);
    }
    void TearDown() override { SetObserver(saved); }
    // Runs `answer` on the print dialog once it is shown.
    static void WhenShown(std::function<void(QPrintDialog&)> answer) {
        // Has to be queued before PrintDlg is called, because PrintDlg returns only once the
        // dialog is closed; the timer fires in the dialog's own event loop. The callback must
        // close the dialog itself.
        QTimer::singleShot(0, qApp, [answer] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            // Not shown yet: try again at the next turn of the event loop.
            if (!dialog) {
                WhenShown(answer);
                return;
            }
            answer(*dialog);
        });
    }
    Observer* saved = nullptr;
};

TEST_F(DesktopPrintDialogTest, StartsWithOneCollatedCopyAndHandsBackTheChoice) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    int offeredCopies = 0;
    bool offeredCollate = false;
    WhenShown([&](QPrintDialog& dialog) {
        // Read before anything is changed, so these are the values the dialog started with.
        offeredCopies = dialog.printer()->copyCount();
        offeredCollate = dialog.printer()->collateCopies();
        // The user picks "Print to File (PDF)", 3 copies, not collated.
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        dialog.printer()->setCopyCount(3);
        dialog.printer()->setCollateCopies(false);
        // Closes the dialog as accepted, and PrintDlg then takes the copies and collation from the
        // printer set up above.
        dialog.done(QDialog::Accepted);
    });
    PRINTDLG settings;
    settings.Flags = PD_RETURNDC | PD_COLLATE;
    settings.nCopies = 1;
    ASSERT_TRUE(PrintDlg(&settings));
    EXPECT_EQ(offeredCopies, 1);
    EXPECT_TRUE(offeredCollate);
    EXPECT_EQ(settings.nCopies, 3);
    EXPECT_EQ(settings.Flags & PD_COLLATE, 0u);
    ASSERT_TRUE(settings.hDC);
    ASSERT_GT(Escape(settings.hDC, STARTDOC, 8, "Coinwise", nullptr), 0);
    EXPECT_TRUE(TextOut(settings.hDC, 0, 0, "Coinwise", 8));
    EXPECT_GT(Escape(settings.hDC, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_GT(Escape(settings.hDC, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(DeleteDC(settings.hDC));
    // Looked at after ENDDOC and DeleteDC, when the printer is done with the file.
    EXPECT_TRUE(QFileInfo(pdf).size() > 0) << "the PDF file was written";

    // settings.hDC still has the handle of the deleted context here, so the null check below shows
    // that a cancel clears it.
    WhenShown([](QPrintDialog& dialog) { dialog.done(QDialog::Rejected); });
    EXPECT_FALSE(PrintDlg(&settings));
    EXPECT_FALSE(settings.hDC);
}

// The printouts are printed whole, so the dialog offers no page range: "Print
// all" is chosen and every other choice of the range is greyed out, so that a
// click on "Pages from" and the pages typed after it change nothing.
TEST_F(DesktopPrintDialogTest, OffersNoPageRange) {
    std::vector<std::string> enabledChoices;
    // Both start as the opposite of what is expected, so the test passes only if the callback runs
    // to its end.
    bool allPagesChosen = false;
    bool rangeChosen = true;
    WhenShown([&](QPrintDialog& dialog) {
        // The options, where the range is, as the user opens them.
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->text() == QStringLiteral("&Options >>")) {
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            }
        }
        // This name and those below are the object names inside Qt's own dialog, as is the
        // button's text above; a Qt with another dialog layout would need other names here.
        auto* group = dialog.findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
        ASSERT_NE(group, nullptr) << "the dialog has its print range box";
        ASSERT_TRUE(group->isVisible()) << "the options are open";
        for (QWidget* choice : group->findChildren<QWidget*>()) {
            // Only widgets that take input count: a label may be enabled without offering a
            // choice.
            const bool input = qobject_cast<QAbstractButton*>(choice) ||
                               qobject_cast<QAbstractSpinBox*>(choice) || qobject_cast<QLineEdit*>(choice) ||
                               qobject_cast<QComboBox*>(choice);
            if (input && choice->isVisible() && choice->isEnabled() &&
                choice->objectName() != QStringLiteral("printAll")) {
                enabledChoices.push_back(choice->objectName().toStdString());
            }
        }
        auto* all = group->findChild<QAbstractButton*>(QStringLiteral("printAll"));
        auto* pages = group->findChild<QAbstractButton*>(QStringLiteral("printRange"));
        auto* from = group->findChild<QSpinBox*>(QStringLiteral("from"));
        ASSERT_TRUE(all && pages && from);
        QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, pages->rect().center());
        // Selected first so that the typed digit replaces the number: a working field would go
        // from 1 to 2, not to 12 or 21.
        from->selectAll();
        QTest::keyClicks(from, QStringLiteral("2"));
        allPagesChosen = all->isEnabled() && all->isChecked();
        // Either sign is enough: the range button got checked, or the typed 2 arrived in the
        // field.
        rangeChosen = pages->isChecked() || from->value() == 2;
        dialog.done(QDialog::Rejected);
    });
    PRINTDLG settings;
    settings.Flags = PD_RETURNDC | PD_COLLATE;
    settings.nCopies = 1;
    EXPECT_FALSE(PrintDlg(&settings));
    EXPECT_EQ(enabledChoices, std::vector<std::string>{}) << "choices of a range the user could make";
    EXPECT_TRUE(allPagesChosen);
    EXPECT_FALSE(rangeChosen);
}
