/*
 * Builds the small world each installer test runs in and plays the user inside it. SetUp points
 * the drives and the desktop's folders at a fresh temporary directory, fills the disk and resets
 * the installer's globals, which outlive a test; TearDown takes the drives away and puts the
 * environment back. A User polls from a timer that runs while RunInstallation waits for messages,
 * which lets a test drive the dialogs from the same thread. The steps therefore have to be given
 * before RunInstallation is called, and the Driver must outlive the User.
 */
#include "tests/install/install_fixture.h"

#include "install/install.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/dde/progman.h"
#include "platform/kernel/dos.h"
#include "platform/kernel/kernel.h"
#include "tests/support/compressed_files.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kEnvironment[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR",
                                        "XDG_DATA_DIRS"};

} // namespace

void InstallTest::SetUp() {
    ASSERT_TRUE(root_.isValid());
    SetModuleResources(kModuleResources);
    for (const char* folder : {"drive_c", "drive_d", "disk", "data", "config", "runtime", "share"}) {
        ASSERT_TRUE(QDir(root_.path()).mkpath(folder));
    }
    for (const char* name : kEnvironment) {
        const char* value = std::getenv(name);
        // \x01 stands for a variable that was not set, so that TearDown can remove it rather than
        // leave it set but empty.
        savedEnvironment_.emplace_back(name, value ? value : std::string("\x01"));
    }
    setenv("XDG_DATA_HOME", Native("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", Native("config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", Native("runtime").c_str(), 1);
    // The system's data folders too: an icon theme there would answer for
    // what the tests put in place.
    setenv("XDG_DATA_DIRS", Native("share").c_str(), 1);
    MapDrive('C', Native("drive_c"));
    MapDrive('D', Native("drive_d"));
    MapDrive('S', Native("disk"));
    PutOnDisk("coinwise.exe", compressed::Szdd(kProgram));
    PutOnDisk("coinwise.hlp", compressed::Kwaj(kHelp));
    PutOnDisk("readme.txt", kReadMe); // plain
    std::strcpy(SourceDir, "S:\\");
    std::strcpy(DestDir, "C:\\COINWISE");
    CancelRequested = 0;
    // Some program group tests shorten this wait, so it is set again for each test.
    AcknowledgeWaitMs = 5000;
    WNDCLASS wc;
    wc.lpfnWndProc = DDECLIENTPROC;
    wc.lpszClassName = kClientClass;
    RegisterClass(wc); // the first test registers it; later ones find it there
}

void InstallTest::TearDown() {
    // Stopped first, while the drives and folders it may still be using are in place.
    StopProgramManager();
    SetDiskFreeForTesting('C', nullptr);
    UnmapDrive('D');
    UnmapDrive('S');
    MapDrive('C', "/nonexistent/drive_c"); // never the user's own
    for (const auto& [name, value] : savedEnvironment_) {
        if (value == "\x01") {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
}

std::string InstallTest::Native(const std::string& relative) const {
    return root_.path().toStdString() + "/" + relative;
}

void InstallTest::PutOnDisk(const std::string& name, const std::string& bytes) const {
    compressed::Write(Native("disk/" + name), bytes);
}

std::vector<std::string> InstallTest::Installed(const std::string& folder) const {
    std::vector<std::string> names;
    // Hidden files count too and the names come sorted, so comparing with an ordered list also
    // catches a leftover file.
    for (const QString& name :
         QDir(QString::fromStdString(Native(folder))).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        names.push_back(name.toStdString());
    }
    return names;
}

User::User(Driver& driver) : driver_(driver), timer_(new QTimer) {
    // An interval of 0 fires whenever the event loop comes round, a modal dialog's loop included.
    timer_->setInterval(0);
    QObject::connect(timer_, &QTimer::timeout, [this] { Look(); });
    timer_->start();
}

User::~User() {
    delete timer_;
}

void User::Look() {
    // A step can run the event loop itself, for a message box for instance, and the timer would
    // then call Look again from inside that step.
    if (busy_) {
        return;
    }
    const HWND focus = GetFocus();
    const HWND dialog = GetParent(focus);
    if (!dialog || !IsWindowVisible(dialog)) {
        return;
    }
    const bool destination = GetDlgItem(dialog, 105) != HWND{};
    const bool copying = GetDlgItem(dialog, 106) != HWND{};
    char shown[32] = {};
    GetDlgItemText(dialog, 106, shown, sizeof shown);
    // A destination dialog gets one step per window. The copy dialog gets its step again whenever
    // the text of 106 differs from the one last seen.
    if ((!destination && !copying) || (destination && dialog == last_) ||
        (copying && dialog == last_ && lastShown_ == shown)) {
        return;
    }
    lastShown_ = shown;
    busy_ = true;
    last_ = dialog;
    driver_.SetDialog(dialog);
    if (destination) {
        const std::size_t step = static_cast<std::size_t>(seen_++);
        if (step < steps_.size()) {
            steps_[step](driver_);
        } else {
            ADD_FAILURE() << "the destination dialog came once more than expected";
            driver_.Click(IDCANCEL);
        }
    } else if (copy_) {
        copy_(driver_);
    }
    // The user acted from inside the wait for the next message; a message
    // lets the dialog's loop see what became of the dialog.
    PostMessage(dialog, WM_NULL, 0, 0);
    busy_ = false;
}

User::Step Enter(const std::string& path) {
    return [path](Driver& driver) {
        driver.Type(105, path);
        driver.Click(IDOK);
    };
}

User::Step PressOk() {
    return [](Driver& driver) { driver.Click(IDOK); };
}

User::Step PressCancel() {
    return [](Driver& driver) { driver.Click(IDCANCEL); };
}
