// A CSV text (RFC 4180) read one record at a time from a stream, so that
// memory holds one record however long the text: cells parted by commas,
// records ended by LF, CR LF or CR, a cell in quotes holding commas, line
// breaks and doubled quotes. No Qt, no windows.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// What is wrong with a record, in a sentence, and the cell where it is
// (from 1); empty when nothing.
struct CsvFault {
    std::string what;
    std::size_t column = 0;
};

struct CsvRecord {
    std::vector<std::string> cells;
    std::size_t row = 0; // from 1, the first record being row 1
    CsvFault fault;      // the first fault of the record's own (a NUL byte, a stray quote)
};

enum class CsvStep : unsigned char {
    Record,  // a record was read; its fault, if any, concerns it alone
    End,     // no record is left
    Stopped, // the text cannot be read on: `fault` says why (a quote left open, an overlong record)
};

class CsvReader {
public:
    // Reads from `in`, which stays the caller's; a record longer than
    // `longestRecord` bytes stops the reading there, without reading the rest.
    CsvReader(std::FILE* in, std::size_t longestRecord);

    // The next record into `record`. After Stopped or End, End.
    CsvStep Next(CsvRecord& record);
    // Why the reading stopped, after Stopped.
    const CsvFault& StopFault() const { return stop_; }
    // The row the fault of Stopped is in, from 1.
    std::size_t StopRow() const { return row_; }

private:
    int Get();
    int Peek();

    std::FILE* in_;
    std::size_t longest_;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    std::size_t row_ = 0;
    bool done_ = false;
    CsvFault stop_;
};
