// A PDF file as a printer: what is printed on it, read back with pdftotext;
// the file appears under its name only once the document is done, and a
// document abandoned or failed leaves nothing.

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/whole_files.h"
#include "platform/testing/testing.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Prints through a PDF device context into a temporary folder mapped as drive G, then reads the
// result back with pdftotext and pdfinfo or compares the files' bytes. A printout goes STARTDOC,
// text, NEWFRAME after each page, then ENDDOC; PdfDocumentResult is asked before DeleteDC, while
// the context still exists. Many tests first put an old file under the target name, to see when it
// is replaced and that a failure leaves it alone. The drive, the default locale and the forced
// write failure outlast a single test, so TearDown resets them.
class PdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test's body from running, so no test prints without
        // its folder.
        ASSERT_TRUE(root_.isValid());
        MapDrive('G', root_.path().toStdString());
    }
    void TearDown() override {
        // Reset here and not in the tests, because an ASSERT that fails leaves a test's body
        // early.
        FailNextFileWriteForTesting(0);
        QLocale::setDefault(QLocale::c());
        UnmapDrive('G');
    }
    QString Native(const char* name) const { return root_.path() + "/" + name; }
    // Lists hidden files too, so that a leftover temporary file with a leading dot would be found.
    // The order by name lets tests compare the whole list.
    QStringList Names() const {
        return QDir(root_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // What a program's printout does: a page of lines by the font's height,
    // then another.
    static bool PrintTwoPages(HDC dc) {
        TEXTMETRIC metrics;
        // The metrics come from the printer's context because line positions are in its units. The
        // 8 is the length of the document's name, and an Escape result of 0 or less means failure.
        if (!GetTextMetrics(dc, &metrics) || Escape(dc, STARTDOC, 8, "Coinwise", nullptr) <= 0) {
            return false;
        }
        const int line = metrics.tmHeight + metrics.tmExternalLeading;
        const char* const firstPage[] = {"Compound Interest", "Present Value ($): 1000.00",
                                         "Future Value ($): 2208.04"};
        int y = 0;
        for (const char* text : firstPage) {
            TextOut(dc, 0, y, text, static_cast<int>(std::strlen(text)));
            y += line;
        }
        // Ends the page; what is drawn next is on a new one, again from y = 0.
        if (Escape(dc, NEWFRAME, 0, nullptr, nullptr) <= 0) {
            return false;
        }
        TextOut(dc, 0, 0, "the second page", 15);
        // The last page is ended as well, but ENDDOC is left to the caller, so each test can
        // finish, abandon or fail the document in its own way.
        return Escape(dc, NEWFRAME, 0, nullptr, nullptr) > 0;
    }
    // The text of the PDF, pages ended by form feeds; "" when it cannot be read.
    static std::string PdfText(const QString& path) {
        QProcess reader;
        // "-layout" keeps the text placed as on the page, and the final "-" sends it to standard
        // output instead of a file.
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // A tool that cannot be started also ends up here and gives "", as does one that runs
        // longer than 30 seconds.
        if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
            return {};
        }
        return reader.readAllStandardOutput().toStdString();
    }
    static std::string PageSize(const QString& path) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        if (!info.waitForFinished(30000)) {
            return {};
        }
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
            if (line.startsWith(QLatin1String("Page size:"))) {
                // Skips the 10 characters of "Page size:" and squeezes the padding after it, which
                // leaves text such as "595 x 842 pts (A4)".
                return line.mid(10).simplified().toStdString();
            }
        }
        return {};
    }
    QTemporaryDir root_;
};

TEST_F(PdfTest, APrintoutBecomesTheFileAtTheEndOfTheDocument) {
    struct Case {
        const char* name;
        QLocale locale;
        const char* pageSize; // as pdfinfo gives it
    } const cases[] = {
        {"A4 for a metric locale", QLocale(QLocale::German, QLocale::Germany), "595 x 842 pts (A4)"},
        {"Letter in the United States", QLocale(QLocale::English, QLocale::UnitedStates),
         "612 x 792 pts (letter)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The paper follows the default locale, so it has to be set before the context is created.
        QLocale::setDefault(c.locale);
        QFile old(Native("plan.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old file");
        old.close();

        const HDC dc = CreatePdfDC("G:\\plan.pdf");
        ASSERT_TRUE(dc);
        ASSERT_TRUE(PrintTwoPages(dc));
        QFile kept(Native("plan.pdf"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll().toStdString(), "the old file") << "until the document ends";
        kept.close();
        // Filled with "x" so that a call that leaves the buffer alone does not pass for one that
        // writes a reason.
        char reason[64] = "x";
        // All pages are printed by now, yet without ENDDOC the document does not count as a
        // success.
        EXPECT_FALSE(PdfDocumentResult(dc, reason, sizeof reason));
        EXPECT_STREQ(reason, "The document was not finished.");

        EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        EXPECT_TRUE(PdfDocumentResult(dc, reason, sizeof reason));
        EXPECT_STREQ(reason, "");
        EXPECT_TRUE(DeleteDC(dc));
        // The new file has taken the old one's name and nothing else is left in the folder.
        EXPECT_EQ(Names(), QStringList{"plan.pdf"});

        const std::string text = PdfText(Native("plan.pdf"));
        EXPECT_NE(text.find("Present Value ($): 1000.00"), std::string::npos) << text;
        const std::size_t pageBreak = text.find('\f');
        ASSERT_NE(pageBreak, std::string::npos) << text;
        // A text that is not found gives npos, the largest value, so this check also fails when
        // the line is missing.
        EXPECT_LT(text.find("Future Value ($): 2208.04"), pageBreak);
        EXPECT_GT(text.find("the second page"), pageBreak);
        // pdftotext ends each page with a form feed, the last one too, so a blank page after the
        // second NEWFRAME would make three.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << "two pages, no blank one";
        EXPECT_EQ(PageSize(Native("plan.pdf")), c.pageSize);
    }
}

// The printouts are laid out in the device's units: those of a
// high-resolution printer's PDF file, 1200 to the inch, on the page inside
// margins of 10 points.
TEST_F(PdfTest, ThePageIsAHighResolutionPrintersInsideItsMargins) {
    struct Case {
        const char* name;
        QLocale locale;
        int width;
        int height;
    } const cases[] = {
        {"A4 for a metric locale", QLocale(QLocale::German, QLocale::Germany), 9583, 13699},
        {"Letter in the United States", QLocale(QLocale::English, QLocale::UnitedStates), 9866, 12866},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.locale);
        const HDC dc = CreatePdfDC("G:\\plan.pdf");
        ASSERT_TRUE(dc);
        // A point is 1200 / 72 units. Letter is 612 x 792 points, less 10 on each side 592 x 772,
        // which gives 9866.67 by 12866.67 units, hence 9866 and 12866.
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 1200);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 1200);
        EXPECT_TRUE(DeleteDC(dc));
    }
}

// However a document ends short of ENDDOC, or ENDDOC fails, the old file is
// as it was and no temporary file is left.
// Printed text is drawn as its glyphs without the toolkit shaping each line:
// the file comes out byte for byte as when every line is shaped (but for its
// date), for every character of the dialogs' set and for the lines shaping
// treats apart (a soft hyphen, controls, an empty line).
TEST_F(PdfTest, PrintedTextIsPlacedAsTheToolkitShapesIt) {
    std::vector<std::string> lines;
    std::string every;
    // Starts at 1, leaving out the NUL, and runs through all the other byte values.
    for (int code = 1; code < 256; ++code) {
        every += static_cast<char>(code);
    }
    // 255 characters in pieces of 48 make six lines, the last with 15.
    for (std::size_t start = 0; start < every.size(); start += 48) {
        lines.push_back(every.substr(start, 48));
    }
    lines.insert(lines.end(),
                 {"soft\xADhyphen, no\xA0"
                  "break",
                  "", "  766  11/15/2088  $1,234.56  $0.00", "Zo\xEB \xA3 \xB5 \xBD \xFF", "tab\there"});
    // Prints the same lines under the given name, with the glyph drawing on or off, and returns
    // the file's bytes. Both runs must do exactly the same otherwise, since any difference between
    // them would show in the comparison.
    const auto print = [&](const char* name, bool glyphs) {
        SetPaperGlyphsForTesting(glyphs);
        const HDC dc = CreatePdfDC((std::string("G:\\") + name).c_str());
        TEXTMETRIC metrics;
        EXPECT_TRUE(dc && GetTextMetrics(dc, &metrics) && Escape(dc, STARTDOC, 8, "Coinwise", nullptr) > 0);
        SetBkMode(dc, TRANSPARENT); // as the printouts print: the paper is white
        int y = 0;
        for (const std::string& line : lines) {
            TextOut(dc, 0, y, line.data(), static_cast<int>(line.size()));
            y += metrics.tmHeight;
        }
        EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
        EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        DeleteDC(dc);
        // The switch is not tied to the context, so it is put back on for whatever prints next.
        SetPaperGlyphsForTesting(true);
        QFile file(Native(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        // The two files are made at different moments, so the creation date is cut out, up to its
        // closing parenthesis, before they are compared.
        const qsizetype date = bytes.indexOf("/CreationDate (");
        if (date >= 0) {
            bytes.remove(date, bytes.indexOf(')', date) - date);
        }
        return bytes;
    };
    const QByteArray drawn = print("glyphs.pdf", true);
    // Guards the comparison below: two files that were both empty would be equal as well.
    EXPECT_GT(drawn.size(), 1000);
    EXPECT_EQ(drawn, print("shaped.pdf", false));
}

TEST_F(PdfTest, AnUnfinishedDocumentLeavesNothing) {
    enum class End { Abort, DeleteUnfinished, FullDiskAtTheEnd };
    struct Case {
        const char* name;
        End end;
        const char* reason;
    } const cases[] = {
        {"abandoned with ABORTDOC", End::Abort, "The document was not finished."},
        {"deleted before ENDDOC", End::DeleteUnfinished, "The document was not finished."},
        {"the flush fails: the disk is full", End::FullDiskAtTheEnd, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile old(Native("plan.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old file");
        old.close();
        const HDC dc = CreatePdfDC("G:\\plan.pdf");
        ASSERT_TRUE(dc);
        ASSERT_TRUE(PrintTwoPages(dc));
        char reason[64] = "";
        switch (c.end) {
        case End::Abort:
            EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
            EXPECT_FALSE(PdfDocumentResult(dc, reason, sizeof reason));
            break;
        // The context is not asked for a result here. The document stays open until DeleteDC
        // below, which is the case under test, and the expected reason is copied in so that the
        // common check after the switch holds.
        case End::DeleteUnfinished: std::strcpy(reason, c.reason); break;
        case End::FullDiskAtTheEnd:
            // Set only after both pages are printed, so that the failure meets the writing done by
            // ENDDOC.
            FailNextFileWriteForTesting(ENOSPC);
            EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
            EXPECT_FALSE(PdfDocumentResult(dc, reason, sizeof reason));
            break;
        }
        EXPECT_STREQ(reason, c.reason);
        EXPECT_TRUE(DeleteDC(dc));
        // A temporary file left behind would be a second name here.
        EXPECT_EQ(Names(), QStringList{"plan.pdf"});
        QFile kept(Native("plan.pdf"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll().toStdString(), "the old file");
    }
}

// A file system of its own, 512 KB of memory, mounted for the test and
// filled up but for the old file: a full disk as the toolkit's writer meets it.
class FullDisk {
public:
    FullDisk() {
        // Mounting needs rights that a usual user lacks. On failure full_ stays false and the test
        // is skipped rather than failed.
        if (!folder_.isValid() ||
            ::mount("tmpfs", Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0755") != 0) {
            return;
        }
        // Set before the steps that can still return early, so that the destructor unmounts in
        // those cases too.
        mounted_ = true;
        QFile old(QString::fromStdString(Path() + "/plan.pdf"));
        // The old file is written before the filler, while there is still room for its 20 KB.
        if (!old.open(QIODevice::WriteOnly) || old.write(QByteArray(20 * 1024, 'p')) != 20 * 1024) {
            return;
        }
        old.close();
        // O_CLOEXEC keeps the descriptor out of any program started meanwhile.
        const int fd = ::open((Path() + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::string chunk(4096, 'f');
        // Writes blocks of 4096 bytes until one fails; on a full disk write returns -1 and sets
        // ENOSPC.
        while (fd >= 0 && ::write(fd, chunk.data(), chunk.size()) > 0) {
        }
        // errno is read before close, which could change it. Only a stop for lack of space counts
        // as full; another error leaves the test skipped.
        full_ = fd >= 0 && errno == ENOSPC;
        ::close(fd);
    }
    ~FullDisk() {
        // Runs before the members are destroyed, so the file system is gone by the time folder_
        // removes its directory. MNT_DETACH takes it off even if something on it is still open.
        if (mounted_) {
            ::umount2(Path().c_str(), MNT_DETACH);
        }
    }
    // A copy would unmount the same folder a second time.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Full() const { return full_; }
    std::string Path() const { return folder_.path().toStdString(); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    bool full_ = false;
};

TEST_F(PdfTest, AFullDiskSaysWhyAndKeepsTheOldFile) {
    FullDisk disk;
    if (!disk.Full()) {
        GTEST_SKIP() << "a tmpfs of its own could not be mounted and filled (needs root)";
    }
    MapDrive('H', disk.Path());
    // The first path has an old file to keep, the second has none; after either failure the folder
    // must hold the same two files.
    for (const char* dosPath : {"H:\\plan.pdf", "H:\\new.pdf"}) {
        SCOPED_TRACE(dosPath);
        const HDC dc = CreatePdfDC(dosPath);
        ASSERT_TRUE(dc) << std::strerror(errno);
        // Printing the pages succeeds even here; the lack of space is reported by ENDDOC.
        ASSERT_TRUE(PrintTwoPages(dc));
        EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        char reason[64] = "";
        EXPECT_FALSE(PdfDocumentResult(dc, reason, sizeof reason));
        EXPECT_STREQ(reason, "No space left on device");
        EXPECT_TRUE(DeleteDC(dc));
        EXPECT_EQ(QDir(QString::fromStdString(disk.Path()))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{"filler", "plan.pdf"}))
            << "no half-written file under a name";
        QFile old(QString::fromStdString(disk.Path() + "/plan.pdf"));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        // The whole content is compared, so an old file cut short or partly overwritten would be
        // noticed.
        EXPECT_EQ(old.readAll(), QByteArray(20 * 1024, 'p'));
    }
    // The drive is taken away while the mount still stands; disk is unmounted when the test
    // returns.
    UnmapDrive('H');
}

TEST_F(PdfTest, AFileOfAnotherCaseIsLeftAlone) {
    QFile other(Native("plan.pdf"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("the other file");
    other.close();
    // Differs from the existing file by its capital P only, and must be written as a second file
    // instead of replacing the first.
    const HDC dc = CreatePdfDC("G:\\Plan.pdf");
    ASSERT_TRUE(dc);
    ASSERT_TRUE(PrintTwoPages(dc));
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(DeleteDC(dc));
    // Sorted with capitals first, so "Plan.pdf" comes before "plan.pdf".
    EXPECT_EQ(Names(), (QStringList{"Plan.pdf", "plan.pdf"}));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll().toStdString(), "the other file");
    EXPECT_NE(PdfText(Native("Plan.pdf")).find("the second page"), std::string::npos);
}

TEST_F(PdfTest, NoContextWhereNoFileCanBeWritten) {
    for (const char* path : {"G:\\gone\\plan.pdf", "Q:\\plan.pdf"}) { // no such folder; no such drive
        // Cleared so that ENOENT can only come from this call and not from an earlier one.
        errno = 0;
        EXPECT_FALSE(CreatePdfDC(path)) << path;
        EXPECT_EQ(errno, ENOENT) << path << ": the system's reason is kept";
    }
    EXPECT_FALSE(CreatePdfDC(nullptr));
    // The failed attempts, the one with a null path included, have created nothing in the folder.
    EXPECT_TRUE(Names().isEmpty());
    char reason[8] = "x";
    // Without a context there is no document to explain, so the result is false and the "x" is
    // replaced by an empty reason.
    EXPECT_FALSE(PdfDocumentResult(HDC{}, reason, sizeof reason));
    EXPECT_STREQ(reason, "");
}

} // namespace
