// coinwise-icons DIR SIZE...: writes the main window's icon `Fin` for the
// desktop's icon theme, as DIR/<SIZE>x<SIZE>/apps/coinwise.png for each size,
// so that the application menu shows the very picture the window carries.
// The folders are made when missing.

#include "platform/core/resources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// A size in pixels, or 0 when the text is not a whole number from 1 to 1024.
int SizeOf(const char* text) {
    char* end = nullptr;
    const long size = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && size >= 1 && size <= 1024 ? static_cast<int>(size) : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY SIZE...\n", argv[0]);
        return 2;
    }
    SetModuleResources(kModuleResources);
    const ImageTemplate* icon = FindIconTemplate("Fin");
    if (!icon) {
        std::fprintf(stderr, "%s: the program has no icon Fin\n", argv[0]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = SizeOf(argv[i]);
        if (size == 0) {
            std::fprintf(stderr, "%s: %s is not a size in pixels (1 to 1024)\n", argv[0], argv[i]);
            return 2;
        }
        const std::filesystem::path folder =
            std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / "coinwise.png").string();
        if (error || !SaveImagePng(*icon, size, file)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
