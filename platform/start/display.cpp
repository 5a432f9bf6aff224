// Choosing the windowing system, and finding out what this desktop offers.

#include "platform/start/display.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// ChoosePlatform ends its refusal with one of these two: the second when a toolkit plugin is
// missing for a display that is set, the first otherwise.
constexpr const char* kStartElsewhere = "Start it from a desktop session, or under an X server such as Xvfb.";
constexpr const char* kInstallOrX = "Install it, or start it under an X server such as Xvfb.";

// A variable that is unset and one that is set but empty both give "", so the callers test only
// for empty. The null check matters because a std::string must not be built from a null pointer.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Makes a real connection and drops it at once. xcb_connect reports failure through the
// connection's error state rather than by a null result, and even a failed connection has to be
// given to xcb_disconnect to be freed.
bool XServerAnswers(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = connection && xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The compositor's socket, found as the Wayland client library finds it.
bool CompositorListens(const std::string& display) {
    // An absolute WAYLAND_DISPLAY is the socket's path itself; any other value is a name inside
    // XDG_RUNTIME_DIR, so "wayland-0" with "/run/user/1000" gives "/run/user/1000/wayland-0".
    std::string path = display;
    if (path.empty() || path[0] != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return false; // the client library finds no socket without it either
        }
        path = runtime + "/" + display;
    }
    sockaddr_un address{};
    // The path must leave room for a terminator: with the 108 bytes Linux gives sun_path, 107
    // characters fit and 108 are refused. The terminator itself comes from the zeroed `address`,
    // since the memcpy below copies only the characters.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    // Only connecting tells a live compositor from a socket file left behind by one that has
    // ended. Nothing is sent, and the socket is closed whichever way it went.
    const bool listens = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return listens;
}

// Where the toolkit looks for plugins: QT_PLUGIN_PATH's folders, then its own.
// QT_QPA_PLATFORM_PLUGIN_PATH names a platforms/ folder itself, so its parent
// stands for it.
std::vector<std::string> PluginFolders() {
    std::vector<std::string> folders;
    const QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platforms.isEmpty()) {
        // HasPlatformPlugin appends "/platforms" to each folder, so "/opt/qt/platforms" has to go
        // in as "/opt/qt".
        folders.push_back(QDir::cleanPath(platforms + QStringLiteral("/..")).toStdString());
    }
    for (const QString& folder :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        folders.push_back(folder.toStdString());
    }
    folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString());
    return folders;
}

} // namespace

// A match needs only the right start and end, so that whatever stands between them, such as
// "-generic", is accepted. For "xcb" the shortest name that passes is "libqxcb.so", 7 + 3
// characters. A folder that does not exist yields no entries and the search moves on to the next
// one. The file is not loaded, so true means present, not that it will start.
bool HasPlatformPlugin(const std::vector<std::string>& folders, const std::string& platform) {
    // libqxcb.so; libqwayland-generic.so and libqwayland-egl.so. The names are
    // matched by hand: a name filter would compile a wildcard into a regular
    // expression and map the whole expression library into every start-up.
    const QString prefix = QStringLiteral("libq") + QString::fromStdString(platform);
    const QString suffix = QStringLiteral(".so");
    for (const std::string& folder : folders) {
        QDirIterator entries(QString::fromStdString(folder) + QStringLiteral("/platforms"), QDir::Files);
        while (entries.hasNext()) {
            const QString name = entries.nextFileInfo().fileName();
            if (name.startsWith(prefix) && name.endsWith(suffix) &&
                name.size() >= prefix.size() + suffix.size()) {
                return true;
            }
        }
    }
    return false;
}

DisplaySituation ReadDisplaySituation() {
    DisplaySituation situation;
    situation.chosenPlatform = Environment("QT_QPA_PLATFORM");
    situation.xDisplay = Environment("DISPLAY");
    situation.waylandDisplay = Environment("WAYLAND_DISPLAY");
    // The four flags stay false here, which does no harm because ChoosePlatform returns on the
    // same condition before it reads them.
    if (!situation.chosenPlatform.empty()) {
        return situation;
    }
    const std::vector<std::string> folders = PluginFolders();
    if (!situation.xDisplay.empty()) {
        situation.xSupport = HasPlatformPlugin(folders, "xcb");
        situation.xReachable = XServerAnswers(situation.xDisplay);
    }
    if (!situation.waylandDisplay.empty()) {
        situation.waylandSupport = HasPlatformPlugin(folders, "wayland");
        situation.waylandReachable = CompositorListens(situation.waylandDisplay);
    }
    return situation;
}

// Works from `situation` alone, without touching the environment or any server, so each outcome
// can be reached by filling in the struct. Exactly one of three results comes back: both fields
// empty for the user's own choice, `platform` set, or `whyNot` set.
PlatformChoice ChoosePlatform(const DisplaySituation& situation) {
    if (!situation.chosenPlatform.empty()) {
        return {};
    }
    const bool hasX = !situation.xDisplay.empty();
    const bool hasWayland = !situation.waylandDisplay.empty();
    if (hasX && situation.xReachable && situation.xSupport) {
        return {"xcb", ""};
    }
    if (hasWayland && situation.waylandReachable && situation.waylandSupport) {
        return {"wayland", ""};
    }
    if (!hasX && !hasWayland) {
        return {"", std::string("no display to show windows on: DISPLAY (or WAYLAND_DISPLAY) is not set. ") +
                        kStartElsewhere};
    }
    // Each display that is set says what keeps it from being used; a package
    // to install is the likelier remedy, so it is named before anything else.
    std::string reasons;
    bool packageMissing = false;
    const auto add = [&reasons](const std::string& reason) {
        reasons += (reasons.empty() ? "" : "; ") + reason;
    };
    // Past the two returns above, a display that is set lacks its plugin, its server or both. The
    // plugin is tested first, so the else branch can only mean that the server did not answer. If
    // both are missing, only the plugin is mentioned.
    if (hasX) {
        if (!situation.xSupport) {
            packageMissing = true;
            add("DISPLAY=" + situation.xDisplay +
                " names an X server, but the toolkit's X support is not installed (Debian's package "
                "libqt6gui6)");
        } else {
            add("the X server DISPLAY=" + situation.xDisplay + " does not answer");
        }
    }
    if (hasWayland) {
        if (!situation.waylandSupport) {
            packageMissing = true;
            add("WAYLAND_DISPLAY=" + situation.waylandDisplay +
                " names a Wayland session, but the toolkit's Wayland support is not installed (Debian's "
                "package "
                "qt6-wayland)");
        } else {
            add("no Wayland compositor answers at WAYLAND_DISPLAY=" + situation.waylandDisplay);
        }
    }
    // One missing plugin is enough to choose the install advice. With DISPLAY=:0 lacking its
    // plugin and WAYLAND_DISPLAY=wayland-0 not answering, the text holds both reasons joined by ";
    // " and ends with kInstallOrX.
    return {"", "no display to show windows on: " + reasons + ". " +
                    (packageMissing ? kInstallOrX : kStartElsewhere)};
}
