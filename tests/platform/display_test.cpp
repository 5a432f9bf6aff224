// Which windowing system the program starts on, and what it says when there is
// none it can use.

#include "platform/start/display.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Both servers answer and both plugins are installed unless a row says not.
DisplaySituation Desktop(std::string x, std::string wayland) {
    DisplaySituation situation;
    situation.xDisplay = std::move(x);
    situation.waylandDisplay = std::move(wayland);
    // Taken from the member, not from x: the move two lines up left x with no value to rely on.
    situation.xReachable = !situation.xDisplay.empty();
    situation.waylandReachable = !situation.waylandDisplay.empty();
    situation.xSupport = true;
    situation.waylandSupport = true;
    return situation;
}

// platform and whyNot are what ChoosePlatform must answer. At most one of them holds text in a
// row; both empty means that the user's own choice stands.
struct ChoiceCase {
    const char* name;
    DisplaySituation situation;
    const char* platform;
    const char* whyNot;
};

// Works on its own copy and returns it, so a row can vary one Desktop() in a single expression. A
// lambda without captures converts to the function pointer.
DisplaySituation With(DisplaySituation situation, void (*change)(DisplaySituation&)) {
    change(situation);
    return situation;
}

// The reasons are compared in full, so a change of wording in ChoosePlatform needs the same change
// here. The closing advice depends on the cause: a missing Wayland plugin says to install it, the
// other causes say to start from a desktop session.
const ChoiceCase kChoiceCases[] = {
    {"XWayland beside Wayland: X, where the window hints hold", Desktop(":0", "wayland-0"), "xcb", ""},
    {"X alone", Desktop(":0", ""), "xcb", ""},
    {"Wayland alone", Desktop("", "wayland-0"), "wayland", ""},
    {"the user's choice stands over both",
     With(Desktop(":0", "wayland-0"), [](DisplaySituation& s) { s.chosenPlatform = "wayland"; }), "", ""},
    {"the user's choice stands with no display",
     With(Desktop("", ""), [](DisplaySituation& s) { s.chosenPlatform = "offscreen"; }), "", ""},
    {"an X server that does not answer leaves Wayland",
     With(Desktop(":0", "wayland-0"), [](DisplaySituation& s) { s.xReachable = false; }), "wayland", ""},
    {"no display at all", Desktop("", ""), "",
     "no display to show windows on: DISPLAY (or WAYLAND_DISPLAY) is not set. Start it from a desktop "
     "session, "
     "or under an X server such as Xvfb."},
    {"Wayland alone without the toolkit's Wayland support",
     With(Desktop("", "wayland-0"), [](DisplaySituation& s) { s.waylandSupport = false; }), "",
     "no display to show windows on: WAYLAND_DISPLAY=wayland-0 names a Wayland session, but the toolkit's "
     "Wayland support is not installed (Debian's package qt6-wayland). Install it, or start it under an X "
     "server "
     "such as Xvfb."},
    {"a Wayland display where no compositor listens",
     With(Desktop("", "wayland-9"), [](DisplaySituation& s) { s.waylandReachable = false; }), "",
     "no display to show windows on: no Wayland compositor answers at WAYLAND_DISPLAY=wayland-9. Start it "
     "from a "
     "desktop session, or under an X server such as Xvfb."},
    {"an X display that does not answer",
     With(Desktop(":5", ""), [](DisplaySituation& s) { s.xReachable = false; }), "",
     "no display to show windows on: the X server DISPLAY=:5 does not answer. Start it from a desktop "
     "session, or "
     "under an X server such as Xvfb."},
    {"neither can be used: each says why",
     With(Desktop(":5", "wayland-0"),
          [](DisplaySituation& s) {
              // With both ruled out, X's reason comes first, then Wayland's after a semicolon, and
              // one piece of advice closes both: the one for the missing plugin.
              s.xReachable = false;
              s.waylandSupport = false;
          }),
     "",
     "no display to show windows on: the X server DISPLAY=:5 does not answer; WAYLAND_DISPLAY=wayland-0 "
     "names a "
     "Wayland session, but the toolkit's Wayland support is not installed (Debian's package qt6-wayland). "
     "Install "
     "it, or start it under an X server such as Xvfb."},
};

TEST(DisplayTest, ChoosesThePlatformOrSaysWhyThereIsNone) {
    for (const ChoiceCase& row : kChoiceCases) {
        const PlatformChoice choice = ChoosePlatform(row.situation);
        EXPECT_EQ(choice.platform, row.platform) << row.name;
        EXPECT_EQ(choice.whyNot, row.whyNot) << row.name;
    }
}

// A plugin folder made for the test, holding the files named.
class PluginFolder {
public:
    // The process id keeps two test runs apart, but within one run each instance has the same
    // path, so two must not be alive at once.
    explicit PluginFolder(std::initializer_list<const char*> files)
        : root_(std::filesystem::temp_directory_path() / ("coinwise-plugins-" + std::to_string(::getpid()))) {
        // Made even for an empty list, so the last row searches a folder that is there but holds
        // no plugin.
        std::filesystem::create_directories(root_ / "platforms");
        for (const char* file : files) {
            // The unnamed stream closes at the end of the statement, so the file is complete
            // before the search. Its text cannot be loaded as a library: a row that expects a find
            // passes by the file's name alone.
            std::ofstream(root_ / "platforms" / file) << "not a library";
        }
    }
    // Without this, the fourth row would still find the first row's libqwayland-generic.so under
    // the same path.
    ~PluginFolder() { std::filesystem::remove_all(root_); }
    std::string Path() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

TEST(DisplayTest, FindsAPlatformPluginByItsFileInAnyFolder) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> files;
        const char* platform;
        bool found;
    };
    const Case cases[] = {
        {"the generic Wayland plugin", {"libqwayland-generic.so"}, "wayland", true},
        {"the EGL Wayland plugin alone", {"libqwayland-egl.so"}, "wayland", true},
        {"X's plugin", {"libqxcb.so", "libqoffscreen.so"}, "xcb", true},
        {"no Wayland plugin among others", {"libqxcb.so", "libqoffscreen.so"}, "wayland", false},
        {"an empty folder", {}, "xcb", false},
    };
    for (const Case& row : cases) {
        const PluginFolder folder(row.files);
        // The missing folder comes first, so the search has to pass over it and go on to the
        // second.
        EXPECT_EQ(HasPlatformPlugin({"/nonexistent", folder.Path()}, row.platform), row.found) << row.name;
    }
}

} // namespace
