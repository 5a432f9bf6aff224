/*
 * Splits a CSV byte stream into records in one pass with a single byte of lookahead. Next is a
 * small state machine over two flags, quoted and wasQuoted, and draws its bytes through Get and
 * Peek, which refill one fixed buffer from the stream. A fault noted in the record lets the
 * reading go on, while one raised through stop sets done_ and ends it for good.
 */
#include "cli/csv_reader.h"

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Keeps only the first fault of a record. The cell under way is not in cells yet, so with two
// cells stored the column is 3.
void NoteFault(CsvRecord& record, std::string what) {
    if (record.fault.what.empty()) {
        record.fault = {std::move(what), record.cells.size() + 1};
    }
}

} // namespace

CsvReader::CsvReader(std::FILE* in, std::size_t longestRecord)
    : in_(in), longest_(longestRecord), buffer_(kChunk) {}

int CsvReader::Peek() {
    if (at_ == filled_) {
        filled_ = in_ ? std::fread(buffer_.data(), 1, buffer_.size(), in_) : 0;
        at_ = 0;
        if (filled_ == 0) {
            return EOF;
        }
    }
    // Goes through unsigned char so that the byte 0xFF comes back as 255 and is not taken for EOF.
    return static_cast<unsigned char>(buffer_[at_]);
}

int CsvReader::Get() {
    const int c = Peek();
    if (c != EOF) {
        ++at_;
    }
    return c;
}

CsvStep CsvReader::Next(CsvRecord& record) {
    record.cells.clear();
    record.fault = {};
    if (done_ || Peek() == EOF) {
        done_ = true;
        return CsvStep::End;
    }
    record.row = ++row_;
    std::size_t length = 0;
    std::string cell;
    bool quoted = false;    // the cell started with a quote that is still open
    bool wasQuoted = false; // the cell's quotes are closed: only a comma or a line end may follow
    const auto stop = [&](std::string what) {
        done_ = true;
        stop_ = {std::move(what), record.cells.size() + 1};
        return CsvStep::Stopped;
    };
    for (;;) {
        const int c = Get();
        // Counted before the byte is stored, so a quote that is never closed cannot make the cell
        // grow past the limit.
        if (c != EOF && ++length > longest_) {
            return stop("the row is longer than " + std::to_string(longest_) +
                        " bytes, more than any calculation holds; the rest of the text was not read");
        }
        if (quoted) {
            if (c == EOF) {
                return stop("a quote opened here is never closed");
            }
            if (c == '"') {
                if (Peek() == '"') {
                    Get();
                    ++length;
                    cell += '"';
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
                continue;
            }
            if (c == '\0') {
                NoteFault(record, "the cell holds a NUL byte");
            }
            cell += static_cast<char>(c);
            continue;
        }
        if (c == EOF || c == '\n' || c == '\r' || c == ',') {
            // EOF closes a cell just as a line end does, so a last row without a line end is still
            // delivered.
            record.cells.push_back(std::move(cell));
            cell.clear();
            wasQuoted = false;
            if (c == ',') {
                continue;
            }
            if (c == '\r' && Peek() == '\n') {
                Get();
            }
            return CsvStep::Record;
        }
        if (wasQuoted) {
            NoteFault(record, "text follows the closing quote of the cell");
        } else if (c == '"' && cell.empty()) {
            quoted = true;
            continue;
        } else if (c == '"') {
            NoteFault(record, "a quote stands inside a cell that does not start with one");
        }
        if (c == '\0') {
            NoteFault(record, "the cell holds a NUL byte");
        }
        cell += static_cast<char>(c);
    }
}
