// A multi-line field given any text, as the program sets it and as the user
// types it: the input (up to its first NUL) is set with WM_SETTEXT, then typed
// character by character (WM_CHAR) into an empty field.
//
// Either way the text reads back with each line break, whether it came as
// "\r\n", a "\r" or a "\n" alone, as "\r\n"; the line count is one more than
// the breaks; each line reads back whole through EM_GETLINE; each line's first
// position (EM_LINEINDEX) is where it starts in the text read back, and
// EM_LINEFROMCHAR of any position of a line, its break included, is that
// line. A text beyond the capacity is refused whole, with EN_ERRSPACE.

#include "fuzz/fuzz_check.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kField = 10;
constexpr std::size_t kCapacity = 65535;

constexpr ControlTemplate kControls[] = {
    {kField, ControlClass::Edit, ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL, "",
     0, 0, 160, 100},
};
constexpr DialogTemplate kDialog = {
    "Fuzz", "Fuzz", WS_POPUP | WS_CAPTION, {"Courier", 10}, 0, 0, 160, 100, kControls,
};
constexpr const DialogTemplate* kDialogs[] = {&kDialog};
constexpr ModuleResources kResources = {kDialogs, {}, {}, {}, {}};

int ErrSpaceCount = 0;

BOOL FUZZPROC(HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(lParam) == EN_ERRSPACE) {
        ++ErrSpaceCount;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

HWND Dialog;

// Delivers what the field left for later, as the program's message loop does
// between keystrokes: among it the toolkit's posted events (the scroll bars'
// range changes), which otherwise pile up for as long as the run lasts.
void DeliverPending() {
    MSG msg;
    while (PeekMessage(&msg, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The text as it should read back: every line break "\r\n".
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessage(Dialog, kField, message, wParam, lParam);
}

std::string ReadBack() {
    const auto length = static_cast<std::size_t>(Send(WM_GETTEXTLENGTH, 0, 0));
    std::vector<char> buffer(length + 1, '#');
    const auto copied = static_cast<std::size_t>(
        Send(WM_GETTEXT, static_cast<WPARAM>(buffer.size()), reinterpret_cast<LPARAM>(buffer.data())));
    FUZZ_CHECK(copied == length, "copied %zu of %zu", copied, length);
    return std::string(buffer.data(), copied);
}

void CheckLines(const std::string& expected) {
    const std::string shown = ReadBack();
    FUZZ_CHECK(shown == expected, "read back %zu characters, not %zu", shown.size(), expected.size());
    std::vector<std::size_t> starts{0};
    for (std::size_t at = expected.find("\r\n"); at != std::string::npos;
         at = expected.find("\r\n", at + 2)) {
        starts.push_back(at + 2);
    }
    const auto lines = static_cast<std::size_t>(Send(EM_GETLINECOUNT, 0, 0));
    FUZZ_CHECK(lines == starts.size(), "%zu lines, not %zu", lines, starts.size());
    std::vector<char> buffer(kCapacity + 2);
    for (std::size_t line = 0; line < starts.size(); ++line) {
        const std::size_t end = line + 1 < starts.size() ? starts[line + 1] - 2 : expected.size();
        const std::string text = expected.substr(starts[line], end - starts[line]);
        const WORD room = 0xFFFF;
        std::memcpy(buffer.data(), &room, sizeof room);
        const auto count = static_cast<std::size_t>(
            Send(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data())));
        FUZZ_CHECK(std::string(buffer.data(), count) == text, "line %zu reads %zu characters, not %zu", line,
                   count, text.size());
        const auto index = static_cast<std::size_t>(Send(EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        FUZZ_CHECK(index == starts[line], "line %zu starts at %zu, not %zu", line, index, starts[line]);
        // Sampled positions of the line and its break: all on the line.
        const std::size_t last = line + 1 < starts.size() ? end + 1 : end;
        for (std::size_t position : {starts[line], (starts[line] + last) / 2, last}) {
            const auto found =
                static_cast<std::size_t>(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(position), 0));
            FUZZ_CHECK(found == line, "position %zu on line %zu, not %zu", position, found, line);
        }
    }
    FUZZ_CHECK(Send(EM_LINEINDEX, static_cast<WPARAM>(starts.size()), 0) == -1, "a line past the last");
}

} // namespace

// fontconfig keeps the configuration it parsed when the toolkit first asks for
// a font, in caches freed only by FcFini(), which nothing calls (as in
// tests/lsan.supp, for the same library only).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string whyNot;
    FUZZ_CHECK(StartPlatform(*argc, *argv, &whyNot), "no platform: %s", whyNot.c_str());
    SetModuleResources(kResources);
    Dialog = CreateDialog(HINSTANCE{1}, "Fuzz", HWND{}, FUZZPROC);
    FUZZ_CHECK(static_cast<bool>(Dialog), "no dialog");
    // The fonts and caches a first text takes are taken before any input.
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("warm\r\nup \xE9"));
    ReadBack();
    DeliverPending();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data),
                            strnlen(reinterpret_cast<const char*>(data), size));
    const std::string expected = WithCrLf(input);

    const std::string before = ReadBack();
    ErrSpaceCount = 0;
    const LRESULT taken = Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(input.c_str()));
    if (expected.size() > kCapacity) {
        FUZZ_CHECK(!taken && ErrSpaceCount == 1, "a text of %zu characters taken", expected.size());
        FUZZ_CHECK(ReadBack() == before, "a refused text changed the field");
        DeliverPending();
        return 0;
    }
    FUZZ_CHECK(taken && ErrSpaceCount == 0, "a text of %zu characters refused", expected.size());
    CheckLines(expected);

    // Typed: each character at the caret, a CR as Enter; a lone LF is no key.
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    std::string typed;
    for (char c : input.substr(0, 2000)) {
        const auto key = static_cast<unsigned char>(c);
        if (key == '\r' || key >= 0x20) {
            Send(WM_CHAR, key, 0);
            typed += c;
        }
    }
    CheckLines(WithCrLf(typed));
    DeliverPending();
    return 0;
}
