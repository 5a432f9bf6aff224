// The module's file name, the date, and the drive table.

#include "platform/kernel/kernel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

namespace {

std::optional<DosDate> FixedDate;

std::map<char, std::string>& Drives() {
    static std::map<char, std::string> drives;
    return drives;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Resolves one path component case-insensitively, as DOS names are: the exact
// name when it exists, else the entry of the directory that matches (the first
// by name, should several), not counting links that lead nowhere.
std::string ResolveComponent(const std::string& directory, const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(directory) / name, error) ||
        !std::filesystem::is_directory(directory, error)) {
        return name;
    }
    std::optional<std::string> found;
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string entryName = entry->path().filename().string();
        std::error_code statError;
        if (SameNameIgnoringCase(entryName, name) && std::filesystem::exists(entry->path(), statError) &&
            (!found || entryName < *found)) {
            found = entryName;
        }
    }
    return found ? *found : name;
}

// The program's own file: what the process's link to its executable names.
// The C library's realpath rather than std::filesystem::canonical: this runs
// at every start, and the C++ library's path code would be paged in for it.
std::string ProgramFilePath() {
    char* const program = ::realpath("/proc/self/exe", nullptr);
    if (!program) {
        return {};
    }
    std::string path(program);
    std::free(program);
    return path;
}

// The path made absolute against the working directory, with its "." and ".."
// and doubled slashes taken out (a ".." at the root stays); a final slash stays.
std::string AbsolutePath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::string whole = path;
    if (whole[0] != '/') {
        std::error_code error;
        const std::string current = std::filesystem::current_path(error).string();
        whole = (error ? std::string() : current) + "/" + whole;
    }
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= whole.size()) {
        const std::size_t end = std::min(whole.find('/', start), whole.size());
        const std::string name = whole.substr(start, end - start);
        if (name == "..") {
            if (!names.empty() && names.back() != "..") {
                names.pop_back();
            } else {
                names.push_back(name);
            }
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string clean;
    for (const std::string& name : names) {
        clean += "/" + name;
    }
    if (clean.empty()) {
        return "/";
    }
    return path.back() == '/' ? clean + "/" : clean;
}

} // namespace

int GetModuleFileName(HINSTANCE, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0) {
        return 0;
    }
    const std::string path = NativePathToDos(ProgramFilePath());
    const std::size_t count = std::min(path.size(), static_cast<std::size_t>(maxCount - 1));
    std::copy_n(path.data(), count, buffer);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

DosDate GetDosDate() {
    if (FixedDate) {
        return *FixedDate;
    }
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    return DosDate{today.tm_year + 1900, today.tm_mon + 1, today.tm_mday};
}

void SetDosDateForTesting(const DosDate* date) {
    FixedDate = date ? std::optional<DosDate>(*date) : std::nullopt;
}

void MapDrive(char letter, const std::string& directory) {
    Drives()[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] =
        WithoutTrailingSlash(directory);
}

void UnmapDrive(char letter) {
    Drives().erase(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

std::string DosPathToNative(const std::string& dosPath) {
    return DosPathToNative(dosPath, DosNameMatch::IgnoringCase);
}

std::string DosPathToNative(const std::string& dosPath, DosNameMatch lastName) {
    if (dosPath.size() < 2 || dosPath[1] != ':') {
        return {};
    }
    const auto drive = Drives().find(static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0]))));
    if (drive == Drives().end()) {
        return {};
    }
    const std::string root = drive->second == "/" ? "" : drive->second;
    std::vector<std::string> names;
    std::size_t start = 2;
    std::string last; // the path's final name as written, "" when it names a folder
    while (start < dosPath.size()) {
        const std::size_t end = std::min(dosPath.find('\\', start), dosPath.size());
        const std::string name = dosPath.substr(start, end - start);
        last = end == dosPath.size() ? name : std::string();
        if (name == "..") {
            if (!names.empty()) {
                names.pop_back(); // never above the drive's root
            }
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    // A file about to be written keeps its own name: another that differs
    // only in case is another file here, and the file dialog, which asked
    // about overwriting, saw the name as given.
    const bool keepLastName = lastName == DosNameMatch::ExactForWriting && !names.empty() && !last.empty() &&
                              last != "." && last != "..";
    std::string native = root;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const bool resolve = !(keepLastName && index + 1 == names.size());
        native +=
            "/" + (resolve ? ResolveComponent(native.empty() ? "/" : native, names[index]) : names[index]);
    }
    return native.empty() ? "/" : native;
}

std::string NativePathToDos(const std::string& nativePath) {
    const std::string path = AbsolutePath(nativePath);
    char bestLetter = 0;
    std::size_t bestLength = 0;
    for (const auto& [letter, directory] : Drives()) {
        const bool isRoot = directory == "/";
        const bool inside = isRoot || path == directory || path.rfind(directory + "/", 0) == 0;
        const std::size_t length = isRoot ? 0 : directory.size();
        if (inside && (bestLetter == 0 || length > bestLength)) {
            bestLetter = letter;
            bestLength = length;
        }
    }
    if (bestLetter == 0) {
        return {};
    }
    std::string rest = path.substr(bestLength);
    // A backslash is a character of a name here but a separator in DOS:
    // "a\\b.txt" would come back as the file b.txt in the folder a.
    if (rest.find('\\') != std::string::npos) {
        return {};
    }
    std::replace(rest.begin(), rest.end(), '/', '\\');
    if (rest.empty() || rest[0] != '\\') {
        rest.insert(rest.begin(), '\\');
    }
    return std::string(1, bestLetter) + ":" + rest;
}
