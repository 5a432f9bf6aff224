// The module's file name, the date, and the drive table.

#include "platform/kernel.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

namespace {

std::optional<DosDate> FixedDate;

// Keys are upper-case letters and values carry no trailing slash except for "/" itself; MapDrive
// sees to both, and the lookups below count on them.
std::map<char, std::string>& Drives() {
    static std::map<char, std::string> drives;
    return drives;
}

std::string WithoutTrailingSlash(std::string path) {
    // The size test keeps the root whole: "/a//" becomes "/a", but "/" stays "/".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Resolves one path component case-insensitively, as DOS names are: the exact
// name when it exists, else the one entry of the directory that matches.
std::string ResolveComponent(const std::string& directory, const std::string& name) {
    const QDir dir(QString::fromStdString(directory));
    // A name whose folder does not exist comes back as given, so a path that is still to be made
    // can be translated too.
    if (dir.exists(QString::fromLatin1(name.c_str())) || !dir.exists()) {
        return name;
    }
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(QString::fromLatin1(name.c_str()), Qt::CaseInsensitive) == 0) {
            return entry.toStdString();
        }
    }
    return name;
}

} // namespace

int GetModuleFileName(HINSTANCE, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0) {
        return 0;
    }
    const std::string path = NativePathToDos(QCoreApplication::applicationFilePath().toStdString());
    // One place is kept for the terminator: with maxCount 4, "C:\A.EXE" is copied as "C:\" and 3
    // is returned.
    const std::size_t count = std::min(path.size(), static_cast<std::size_t>(maxCount - 1));
    std::copy_n(path.data(), count, buffer);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

DosDate GetDosDate() {
    if (FixedDate) {
        return *FixedDate;
    }
    const QDate today = QDate::currentDate();
    return DosDate{today.year(), today.month(), today.day()};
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
    if (dosPath.size() < 2 || dosPath[1] != ':') {
        return {};
    }
    const auto drive = Drives().find(static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0]))));
    if (drive == Drives().end()) {
        return {};
    }
    // A root of "/" becomes empty because each name adds its own slash, which would otherwise give
    // "//A"; the return puts "/" back when no names remain.
    const std::string root = drive->second == "/" ? "" : drive->second;
    std::vector<std::string> names;
    std::size_t start = 2;
    while (start < dosPath.size()) {
        // The last name has no backslash after it, so npos is cut to the path's size and start
        // then passes the end.
        const std::size_t end = std::min(dosPath.find('\\', start), dosPath.size());
        const std::string name = dosPath.substr(start, end - start);
        if (name == "..") {
            if (!names.empty()) {
                names.pop_back(); // never above the drive's root
            }
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string native = root;
    for (const std::string& name : names) {
        // Each name is looked up in the parent already resolved, so the loop must run from the
        // root down. With C: on "/d", "C:\x\..\a" leaves one name and gives "/d/A" if that is the
        // entry there.
        native += "/" + ResolveComponent(native.empty() ? "/" : native, name);
    }
    return native.empty() ? "/" : native;
}

std::string NativePathToDos(const std::string& nativePath) {
    const std::string path = QFileInfo(QString::fromStdString(nativePath)).absoluteFilePath().toStdString();
    char bestLetter = 0;
    std::size_t bestLength = 0;
    for (const auto& [letter, directory] : Drives()) {
        const bool isRoot = directory == "/";
        // The added slash keeps "/home/user" out of a drive mapped on "/home/u".
        const bool inside = isRoot || path == directory || path.rfind(directory + "/", 0) == 0;
        const std::size_t length = isRoot ? 0 : directory.size();
        // The root counts as length 0, so a longer mapping beats it and the leading slash survives
        // the cut below; of equal lengths the earlier letter stays.
        if (inside && (bestLetter == 0 || length > bestLength)) {
            bestLetter = letter;
            bestLength = length;
        }
    }
    if (bestLetter == 0) {
        return {};
    }
    std::string rest = path.substr(bestLength);
    std::replace(rest.begin(), rest.end(), '/', '\\');
    // The mapped folder itself leaves nothing after the cut, and becomes "C:\".
    if (rest.empty() || rest[0] != '\\') {
        rest.insert(rest.begin(), '\\');
    }
    return std::string(1, bestLetter) + ":" + rest;
}
