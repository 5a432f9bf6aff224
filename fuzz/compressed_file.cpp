// A distribution file of any bytes, copied with expansion as the installer
// copies it: reading it never crashes, the name its header records never
// leads outside the destination, and a failed copy leaves no file behind.

#include "fuzz/fuzz_check.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/lz.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The static's initializer runs on the first call only, so every later input of the process reuses
// one temporary folder, its two subfolders and the F: mapping.
std::string Root() {
    static const std::string root = [] {
        // mkdtemp writes over the X's in place, so the template has to be a writable array.
        char folder[] = "/tmp/coinwise-fuzz-XXXXXX";
        FUZZ_CHECK(::mkdtemp(folder) != nullptr, "no temporary folder");
        const std::string made = folder;
        ::mkdir((made + "/DISK").c_str(), 0755);
        ::mkdir((made + "/DEST").c_str(), 0755);
        MapDrive('F', made);
        LZStart();
        return made;
    }();
    return root;
}

// "." and ".." are skipped because even an empty folder lists them; a folder that cannot be opened
// gives an empty list.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.emplace_back(entry->d_name);
            }
        }
        ::closedir(dir);
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string root = Root();
    // Mode "wb" truncates, so a short input keeps no bytes of a longer one before it.
    if (FILE* file = std::fopen((root + "/DISK/readme.txt").c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }

    char expanded[80];
    FUZZ_CHECK(GetExpandedName("F:\\DISK\\readme.txt", expanded, sizeof expanded) == 1, "no expanded name");
    const std::string name = std::string(expanded).substr(std::strlen("F:\\DISK\\"));
    FUZZ_CHECK(std::strncmp(expanded, "F:\\DISK\\", 8) == 0, "left the folder: %s", expanded);
    FUZZ_CHECK(!name.empty() && name[0] != '.' && name.find_first_of("\\/:") == std::string::npos,
               "not a plain name: %s", expanded);

    OFSTRUCT record;
    const int from = LZOpenFile("F:\\DISK\\readme.txt", &record, OF_READ);
    if (from < 0) {
        return 0;
    }
    const std::string target = "F:\\DEST\\" + name;
    const int to = LZOpenFile(target.c_str(), &record, OF_CREATE);
    FUZZ_CHECK(to > 0, "cannot create %s", target.c_str());
    const long copied = CopyLZFile(from, to);
    // Both handles are closed before the folder is listed and the size is read.
    LZClose(from);
    LZClose(to);

    const std::vector<std::string> left = Entries(root + "/DEST");
    // Only a negative result is a failure: a copy of 0 bytes must still leave its file.
    if (copied < 0) {
        FUZZ_CHECK(left.empty(), "a failed copy left %s", left.empty() ? "" : left[0].c_str());
    } else {
        FUZZ_CHECK(left.size() == 1 && left[0] == name, "the copy is not %s alone", name.c_str());
        struct stat info {};
        FUZZ_CHECK(::stat((root + "/DEST/" + name).c_str(), &info) == 0 && info.st_size == copied,
                   "%ld bytes said, others written", copied);
    }
    // The folder outlives this input, so a leftover would break the next one's count of entries.
    for (const std::string& entry : left) {
        ::unlink((root + "/DEST/" + entry).c_str());
    }
    return 0;
}
