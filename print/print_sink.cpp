#include "print/print_sink.h"

#include <algorithm>
#include <climits>
#include <map>

bool DeviceSink::Metrics(TextMetrics& metrics) {
    TEXTMETRIC font;
    if (!GetTextMetrics(dc_, &font)) {
        return false;
    }
    metrics.lineHeight = font.tmHeight + font.tmExternalLeading;
    metrics.charWidth = font.tmAveCharWidth;
    return metrics.lineHeight > 0 && metrics.charWidth > 0;
}

int DeviceSink::PageWidth() {
    return GetDeviceCaps(dc_, HORZRES);
}

int DeviceSink::PageHeight() {
    return GetDeviceCaps(dc_, VERTRES);
}

int DeviceSink::TextWidth(const char* text, int count) {
    // The extent packs the width in the low word and the height in the high word.
    return LOWORD(static_cast<LPARAM>(GetTextExtent(dc_, text, count)));
}

void DeviceSink::Text(int x, int y, const char* text, int count) {
    // The printouts are text alone on white paper, so a line's cell need not
    // be filled first: measuring every line only for that was a tenth of a
    // long printout. Set again on every page, which may start afresh.
    if (!transparent_) {
        SetBkMode(dc_, TRANSPARENT);
        transparent_ = true;
    }
    TextOut(dc_, x, y, text, count);
}

bool DeviceSink::EndPage() {
    transparent_ = false;
    return Escape(dc_, NEWFRAME, 0, nullptr, nullptr) > 0;
}

bool TextSink::Metrics(TextMetrics& metrics) {
    metrics = TextMetrics{1, 1};
    return true;
}

void TextSink::Text(int x, int y, const char* text, int count) {
    if (count > 0) {
        placed_.push_back({page_, x, y, std::string(text, static_cast<std::size_t>(count))});
    }
}

bool TextSink::EndPage() {
    ++page_;
    return true;
}

std::string TextSink::Lines() const {
    if (placed_.empty()) {
        return "";
    }
    // Taken over all pages, so columns line up between pages and no subtraction below goes
    // negative.
    int left = INT_MAX;
    int top = INT_MAX;
    for (const Placed& text : placed_) {
        left = std::min(left, text.x);
        top = std::min(top, text.y);
    }
    // Each page's rows from the top margin to its last text, the pages one
    // after the other.
    std::map<int, std::vector<std::string>> pages;
    for (const Placed& text : placed_) {
        std::vector<std::string>& rows = pages[text.page];
        const auto row = static_cast<std::size_t>(text.y - top);
        if (rows.size() <= row) {
            rows.resize(row + 1);
        }
        std::string& line = rows[row];
        // With left 5 and top 3, a text at x 12, y 4 lands in row 1, column 7.
        const auto column = static_cast<std::size_t>(text.x - left);
        if (line.size() < column + text.text.size()) {
            line.resize(column + text.text.size(), ' ');
        }
        line.replace(column, text.text.size(), text.text);
    }
    std::string lines;
    for (auto& [page, rows] : pages) {
        for (std::string& row : rows) {
            // For a blank row npos + 1 wraps to 0, so the whole row is erased.
            row.erase(row.find_last_not_of(' ') + 1);
            lines += row;
            lines += '\n';
        }
    }
    return lines;
}
