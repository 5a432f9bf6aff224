// Where a printout's texts go: a device context (the printer the user chose,
// or a PDF file) or plain lines of text. The printouts lay out their pages
// once, against this, so that what is printed, written to a PDF file and
// exported as text are the same lines.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/types.h"

#include <cstring>
#include <string>
#include <vector>

struct TextMetrics {
    int lineHeight; // character height plus external leading
    int charWidth;  // average character width
};

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // The font's metrics; false when they are of no use.
    virtual bool Metrics(TextMetrics& metrics) = 0;
    // The drawable page, in the sink's units.
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;
    // The printed width of the text's first `count` characters.
    virtual int TextWidth(const char* text, int count) = 0;
    virtual void Text(int x, int y, const char* text, int count) = 0;
    // Ends the page; false when it could not be ended.
    virtual bool EndPage() = 0;
};

// A printer's (or a PDF file's) device context, as the platform's drawing
// calls see it.
class DeviceSink final : public PrintSink {
public:
    explicit DeviceSink(HDC dc) : dc_(dc) {}
    bool Metrics(TextMetrics& metrics) override;
    int PageWidth() override;
    int PageHeight() override;
    int TextWidth(const char* text, int count) override;
    void Text(int x, int y, const char* text, int count) override;
    bool EndPage() override;

private:
    HDC dc_;
    bool transparent_ = false; // text set on this page over the paper as it is
};

// A page of text, one unit a character and a line: 80 columns wide and so
// long that no printout needs a second page, so that the text holds every
// line once, without the headings a printer repeats on later pages. The
// lines start at the leftmost and topmost text printed: the paper's margins
// are left out, the columns the printout aligns are kept.
class TextSink final : public PrintSink {
public:
    static constexpr int kColumns = 80;
    static constexpr int kLines = 1'000'000;

    bool Metrics(TextMetrics& metrics) override;
    int PageWidth() override { return kColumns; }
    int PageHeight() override { return kLines; }
    int TextWidth(const char*, int count) override { return count; }
    void Text(int x, int y, const char* text, int count) override;
    bool EndPage() override;

    // The lines, each ended by LF, trailing spaces dropped; "" when nothing
    // was printed. A text printed over another overwrites it.
    std::string Lines() const;

private:
    struct Placed {
        int page; // from 0
        int x;
        int y;
        std::string text;
    };
    std::vector<Placed> placed_;
    int page_ = 0;
};

inline void PrintText(PrintSink& sink, int x, int y, const char* text) {
    sink.Text(x, y, text, static_cast<int>(std::strlen(text)));
}
