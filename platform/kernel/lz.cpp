// Expansion over libmspack, which reads the SZDD and KWAJ formats; the files
// themselves go through the drive table like every other DOS path.

#include "platform/kernel/lz.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/temporaries.h"

#include <mspack.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// Opens sources and destinations under numbered handles and copies one into the other, expanding
// SZDD and KWAJ data on the way. A source's format is read from its first bytes at opening. A
// destination is written under a temporary name in its own folder and takes its real name only
// after a complete, flushed copy; a failed copy, or a close without one, removes the temporary
// file and leaves an older file as it was. The handle table and the two decompressors live in one
// shared static object, and both handles must be open before a copy.
enum class Format { Plain, Szdd, Kwaj };

struct LzFile {
    bool destination = false;
    Format format = Format::Plain;
    std::string native;    // the source, or the destination's real name
    std::string temporary; // the destination as it is written
    // For a destination, -1 also means that its one copy has been tried, whether it succeeded or
    // failed; CopyLZFile then refuses the handle.
    int fd = -1;
    bool finished = false; // the copy is in place under the real name
    int signalSlot = -1;   // where the signal handler finds the temporary name
};

struct Library {
    int starts = 0;
    msszdd_decompressor* szdd = nullptr;
    mskwaj_decompressor* kwaj = nullptr;
    std::map<int, LzFile> files;
    // The handle given last, not the next free one: AddFile steps it before use, so the first
    // handle is 1.
    int next = 0;
};

Library& Lz() {
    static Library library;
    return library;
}

// Creates whichever decompressor is absent. ReadHeader calls this too, so files can be read before
// LZStart or after the last LZDone; a pointer still null afterwards means that creation failed.
void EnsureDecompressors() {
    Library& lz = Lz();
    if (!lz.szdd) {
        lz.szdd = mspack_create_szdd_decompressor(nullptr);
    }
    if (!lz.kwaj) {
        lz.kwaj = mspack_create_kwaj_decompressor(nullptr);
    }
}

// Reads at offset 0 with pread, which leaves the descriptor's position alone. All eight bytes must
// be there and match; a shorter file, a failed read or a near match counts as Plain and is copied
// byte for byte.
Format FormatOf(int fd) {
    std::array<unsigned char, 8> magic{};
    const ssize_t got = ::pread(fd, magic.data(), magic.size(), 0);
    constexpr std::array<unsigned char, 8> kSzdd = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
    constexpr std::array<unsigned char, 8> kKwaj = {'K', 'W', 'A', 'J', 0x88, 0xF0, 0x27, 0xD1};
    if (got == static_cast<ssize_t>(magic.size()) && magic == kSzdd) {
        return Format::Szdd;
    }
    if (got == static_cast<ssize_t>(magic.size()) && magic == kKwaj) {
        return Format::Kwaj;
    }
    return Format::Plain;
}

// Whether the KWAJ header holds every field its flags announce. The reader
// frees fields it never set when the header ends early, so a header cut short
// is refused here before the reader sees it.
bool KwajHeaderIsWhole(const std::string& native) {
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::array<unsigned char, 14> base{};
    // Each later step tests this flag first, so after one short read the rest do nothing and the
    // answer stays false.
    bool whole = std::fread(base.data(), 1, base.size(), file) == base.size();
    // The flags are a little-endian word at bytes 12 and 13: 0x09 0x00 gives 0x0009, a length
    // field and then a name.
    const unsigned flags = base[12] | (base[13] << 8);
    auto skip = [&](long count) { whole = whole && count >= 0 && std::fseek(file, count, SEEK_CUR) == 0; };
    auto word = [&]() -> long {
        unsigned char bytes[2] = {};
        whole = whole && std::fread(bytes, 1, 2, file) == 2;
        return bytes[0] | (bytes[1] << 8);
    };
    auto text = [&](int most) { // up to `most` bytes, the last a terminator
        for (int i = 0; whole && i < most; ++i) {
            const int c = std::fgetc(file);
            whole = c != EOF;
            if (c == 0) {
                return;
            }
        }
    };
    // The optional fields follow one another in the file in this order, with no offsets of their
    // own, so the tests must keep it: each one starts where the one before left the position.
    if (flags & 0x01) {
        skip(4); // length
    }
    if (flags & 0x02) {
        skip(2);
    }
    if (flags & 0x04) {
        // This field carries its own size: the word is read first, then that many bytes are passed
        // over.
        skip(word());
    }
    if (flags & 0x08) {
        text(9); // name
    }
    if (flags & 0x10) {
        text(4); // extension
    }
    if (flags & 0x20) {
        skip(word());
    }
    // A seek past the end succeeds: the position tells.
    if (whole) {
        // With flags 0x01 in a file of just 14 bytes, the skip lands on 18; the end is 14, so the
        // header is refused.
        const long at = std::ftell(file);
        whole = std::fseek(file, 0, SEEK_END) == 0 && at <= std::ftell(file);
    }
    std::fclose(file);
    return whole;
}

// What a compressed file's header says: whether it reads at all, the expanded
// length when recorded (-1 if not), and the recorded name, if any.
struct Header {
    bool readable = false;
    long long length = -1;
    bool lastCharacterOnly = false; // SZDD keeps only the name's last character
    std::string name;
};

// Opens the file anew by name and closes it again, copying out what is needed first, because the
// library's header goes away with the close. A missing decompressor gives the same unreadable
// result as a bad header.
Header ReadHeader(Format format, const std::string& native) {
    EnsureDecompressors();
    Header header;
    Library& lz = Lz();
    if (format == Format::Szdd && lz.szdd) {
        if (msszddd_header* found = lz.szdd->open(lz.szdd, native.c_str())) {
            header.readable = true;
            header.length = found->length;
            header.lastCharacterOnly = true;
            // A zero character means that none was recorded, and the name stays empty.
            if (found->missing_char) {
                header.name = std::string(1, found->missing_char);
            }
            lz.szdd->close(lz.szdd, found);
        }
    } else if (format == Format::Kwaj && lz.kwaj && KwajHeaderIsWhole(native)) {
        if (mskwajd_header* found = lz.kwaj->open(lz.kwaj, native.c_str())) {
            header.readable = true;
            // Without this flag the length is unknown, and -1 makes Expand skip its length check.
            header.length = (found->headers & MSKWAJ_HDR_HASLENGTH) ? found->length : -1;
            if (found->filename) {
                header.name = found->filename;
            }
            lz.kwaj->close(lz.kwaj, found);
        }
    }
    return header;
}

// A name that stays in the folder it is written to: no separator, no drive,
// no leading dot (so neither "." nor ".."), nothing unprintable.
bool IsPlainFileName(const std::string& name) {
    // Twelve characters hold an 8.3 name: eight, a dot and three.
    if (name.empty() || name[0] == '.' || name.size() > 12) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code > 0x20 && code < 0x7F && c != '/' && c != '\\' && c != ':' && c != '*' && c != '?';
    });
}

// Compares the last four characters in lower case, so "SETUP.EXE" counts; a path shorter than four
// characters does not.
bool IsProgramName(const std::string& native) {
    std::string suffix = native.size() >= 4 ? native.substr(native.size() - 4) : std::string();
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return suffix == ".exe" || suffix == ".com";
}

long long FileSize(const std::string& native) {
    struct stat info {};
    return ::stat(native.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// Copies from the source's current position, which the caller sets, until a read gives 0 bytes.
// The negative error codes share the return value with the byte count, and a short write counts as
// a failed one.
long CopyPlain(int from, int to) {
    std::array<char, 65536> buffer{};
    long total = 0;
    for (;;) {
        const long got = ReadFile(from, buffer.data(), static_cast<long>(buffer.size()));
        if (got < 0) {
            return LZERROR_READ;
        }
        if (got == 0) {
            return total;
        }
        if (WriteFile(to, buffer.data(), got) != got) {
            return LZERROR_WRITE;
        }
        total += got;
    }
}

// Takes a compressed source only: whatever is not SZDD goes to the KWAJ reader. The library writes
// to the temporary file by name, while the destination's own descriptor stays open for Finish to
// flush.
long Expand(const LzFile& source, const LzFile& destination) {
    const Header header = ReadHeader(source.format, source.native);
    // A readable header also proves that the decompressor for this format exists, so the calls
    // below need no null check.
    if (!header.readable) {
        return LZERROR_READ;
    }
    Library& lz = Lz();
    int error = MSPACK_ERR_OK;
    if (source.format == Format::Szdd) {
        error = lz.szdd->decompress(lz.szdd, source.native.c_str(), destination.temporary.c_str());
    } else {
        error = lz.kwaj->decompress(lz.kwaj, source.native.c_str(), destination.temporary.c_str());
    }
    switch (error) {
    case MSPACK_ERR_OK: break;
    case MSPACK_ERR_OPEN:
    // ReadHeader has just opened the source, so a failure to open is put down to the destination.
    case MSPACK_ERR_WRITE: return LZERROR_WRITE;
    case MSPACK_ERR_NOMEMORY: return LZERROR_GLOBALLOC;
    case MSPACK_ERR_DATAFORMAT: return LZERROR_UNKNOWNALG;
    default: return LZERROR_READ;
    }
    const long long written = FileSize(destination.temporary);
    // A source cut short expands to less than its header promised.
    if (written < 0 || (header.length >= 0 && written != header.length)) {
        return LZERROR_READ;
    }
    return static_cast<long>(written);
}

void ReleaseSignalSlot(LzFile& file) {
    ReleaseTemporary(file.signalSlot);
    file.signalSlot = -1;
}

// Applies to one Finish only, which clears it whether or not the other steps succeed.
bool FailNextFlush = false;

// Flushes and closes the destination and gives it its real name; false when
// any step fails, and then the temporary file is gone too.
bool Finish(LzFile& file) {
    // The flush comes before the rename, so the real name is not given to data that has yet to
    // reach the disk.
    bool complete = !FailNextFlush && ::fsync(file.fd) == 0;
    FailNextFlush = false;
    // The close stands first in the condition so that it runs even after a failed flush; the other
    // way round, the descriptor would leak.
    complete = ::close(file.fd) == 0 && complete;
    file.fd = -1;
    complete = complete && std::rename(file.temporary.c_str(), file.native.c_str()) == 0;
    if (!complete) {
        ::unlink(file.temporary.c_str());
    }
    // Let go only now, so the temporary name stays guarded until the file has been renamed or
    // removed.
    ReleaseSignalSlot(file);
    file.finished = complete;
    return complete;
}

// Stores a copy of the entry under the next free number from 1 to 0x7FFF, wrapping to 1 and
// passing over handles still open. When all are taken it returns a negative code, and the caller
// still owns the descriptor and must close it.
int AddFile(LzFile file) {
    Library& lz = Lz();
    for (int tries = 0; tries < 0x7FFF; ++tries) {
        lz.next = lz.next >= 0x7FFF ? 1 : lz.next + 1;
        if (lz.files.try_emplace(lz.next, file).second) {
            return lz.next;
        }
    }
    return LZERROR_GLOBALLOC;
}

int OpenSource(const std::string& native, OFSTRUCT& record) {
    const int fd = native.empty() ? -1 : ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // Only a regular file is taken: a folder can be opened for reading too, but holds no bytes to
    // copy.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) {
            ::close(fd);
        }
        record.nErrCode = 2;
        return LZERROR_BADINHANDLE;
    }
    LzFile file;
    file.native = native;
    file.fd = fd;
    file.format = FormatOf(fd);
    // A compressed file with a bad header is refused here, before the caller creates a destination
    // for it.
    if (file.format != Format::Plain && !ReadHeader(file.format, native).readable) {
        ::close(fd);
        record.nErrCode = 11; // invalid format
        return LZERROR_BADINHANDLE;
    }
    const int handle = AddFile(file);
    if (handle < 0) {
        ::close(fd);
    }
    return handle;
}

int OpenDestination(const std::string& native, OFSTRUCT& record) {
    const std::size_t slash = native.rfind('/');
    // A path that ends in a slash names a folder and leaves no file name to write.
    if (native.empty() || slash == std::string::npos || slash + 1 == native.size()) {
        record.nErrCode = 3;
        return LZERROR_BADOUTHANDLE;
    }
    const std::string folder = native.substr(0, slash + 1);
    const std::string name = native.substr(slash + 1);
    RemoveStaleTemporaries(folder, name);
    std::string temporary = TemporaryPattern(folder, name);
    // mkstemp fills in the pattern in place, so the string holds the real temporary name only
    // after this call; guarding it has to wait until then.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        record.nErrCode = 5;
        return LZERROR_BADOUTHANDLE;
    }
    ::flock(fd, LOCK_EX); // held while it is written: not another copy's stale temporary
    // A program's file runs once copied, as its name says on DOS.
    ::fchmod(fd, IsProgramName(native) ? 0755 : 0644);
    LzFile file;
    file.destination = true;
    file.native = native;
    file.temporary = temporary;
    file.fd = fd;
    file.signalSlot = GuardTemporary(temporary);
    const int handle = AddFile(file);
    if (handle < 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        ReleaseSignalSlot(file);
    }
    return handle;
}

} // namespace

int LZStart() {
    EnsureDecompressors();
    ++Lz().starts;
    return Lz().szdd && Lz().kwaj ? 1 : LZERROR_GLOBALLOC;
}

// Only the call that matches the first LZStart destroys the decompressors, and surplus calls do
// nothing. Open handles stay in the table. The pointers go back to null so that
// EnsureDecompressors can create them again.
void LZDone() {
    Library& lz = Lz();
    if (lz.starts > 0 && --lz.starts == 0) {
        if (lz.szdd) {
            mspack_destroy_szdd_decompressor(lz.szdd);
        }
        if (lz.kwaj) {
            mspack_destroy_kwaj_decompressor(lz.kwaj);
        }
        lz.szdd = nullptr;
        lz.kwaj = nullptr;
    }
}

int LZOpenFile(const char* dosPath, OFSTRUCT* record, UINT style) {
    OFSTRUCT ignored;
    // Callers may pass no record; the results then go into a local one, and the code below needs
    // no null checks.
    OFSTRUCT& out = record ? *record : ignored;
    out.nErrCode = 0;
    const std::string path = dosPath ? dosPath : "";
    // A path too long for the record is cut there only; the full path is still the one opened.
    const std::size_t kept = std::min(path.size(), sizeof out.szPathName - 1);
    std::memcpy(out.szPathName, path.data(), kept);
    out.szPathName[kept] = '\0';
    const std::string native = DosPathToNative(path);
    return (style & OF_CREATE) ? OpenDestination(native, out) : OpenSource(native, out);
}

// Builds the name that the expanded file should have, keeping the source's folder. A source that
// cannot be opened, is not compressed or records no name keeps its own name, and the call still
// returns 1.
int GetExpandedName(const char* source, char* result, int resultSize) {
    if (!source || !result || resultSize < 1) {
        return LZERROR_BADVALUE;
    }
    std::string expanded = source;
    const std::size_t cut = expanded.rfind('\\');
    const std::string folder = cut == std::string::npos ? "" : expanded.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? expanded : expanded.substr(cut + 1);
    const std::string native = DosPathToNative(expanded);
    const int fd = native.empty() ? -1 : ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const Format format = FormatOf(fd);
        ::close(fd);
        const Header header = format == Format::Plain ? Header{} : ReadHeader(format, native);
        std::string recorded = name;
        if (header.lastCharacterOnly && !header.name.empty() && !recorded.empty()) {
            // For SZDD, "COINWISE.EX_" with a recorded 'E' becomes "COINWISE.EXE".
            recorded.back() = header.name[0];
        } else if (!header.lastCharacterOnly && !header.name.empty()) {
            recorded = header.name;
        }
        // The recorded name comes from the file's contents; one with a separator, say, would lead
        // out of the source's folder, so the source's own name is kept instead.
        if (IsPlainFileName(recorded)) {
            name = recorded;
        }
    }
    expanded = folder + name;
    // The terminator needs room as well: 12 characters fit a buffer of 13, not one of 12.
    if (static_cast<int>(expanded.size()) >= resultSize) {
        result[0] = '\0';
        return LZERROR_BADVALUE;
    }
    std::memcpy(result, expanded.c_str(), expanded.size() + 1);
    return 1;
}

// Returns the number of bytes written or a negative error. A source can be copied again and again,
// but a destination takes one attempt, after which its descriptor is closed; its handle must still
// go to LZClose.
long CopyLZFile(int source, int destination) {
    Library& lz = Lz();
    const auto from = lz.files.find(source);
    if (from == lz.files.end() || from->second.destination) {
        return LZERROR_BADINHANDLE;
    }
    const auto to = lz.files.find(destination);
    if (to == lz.files.end() || !to->second.destination || to->second.fd < 0) {
        return LZERROR_BADOUTHANDLE;
    }
    long copied = 0;
    if (from->second.format == Format::Plain) {
        ::lseek(from->second.fd, 0, SEEK_SET);
        copied = CopyPlain(from->second.fd, to->second.fd);
    } else {
        copied = Expand(from->second, to->second);
    }
    if (copied < 0) {
        ::close(to->second.fd);
        to->second.fd = -1;
        ::unlink(to->second.temporary.c_str());
        ReleaseSignalSlot(to->second);
        return copied;
    }
    return Finish(to->second) ? copied : long{LZERROR_WRITE};
}

long LZCopy(int source, int destination) {
    return CopyLZFile(source, destination);
}

// Unknown handles are ignored. Closing a destination that was never copied to discards its
// temporary file, and a finished one keeps the file under its real name.
void LZClose(int handle) {
    Library& lz = Lz();
    const auto found = lz.files.find(handle);
    if (found == lz.files.end()) {
        return;
    }
    LzFile& file = found->second;
    if (file.fd >= 0) {
        ::close(file.fd);
    }
    if (file.destination && !file.finished) {
        // The number is kept after the close above and still tells the cases apart: if it is not
        // negative, no copy was tried and the temporary file remains; if it is -1, the failed copy
        // has already removed it.
        if (file.fd >= 0) {
            ::unlink(file.temporary.c_str());
        }
        ReleaseSignalSlot(file);
    }
    lz.files.erase(found);
}

void FailNextFlushForTesting() {
    FailNextFlush = true;
}
