// The program group: the conversation with stand-in servers that record what
// they are told, and the menu entries Program Manager writes for it.

#include "install/install.h"
#include "platform/core/user.h"
#include "platform/dde/dde.h"
#include "platform/dde/progman.h"
#include "platform/kernel/kernel.h"
#include "tests/install/install_fixture.h"
#include "tests/support/compressed_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// NeverAnswers applies to commands only: such a server still acknowledges the opening of a
// conversation, so the client has someone to wait for.
enum class Manner { Accepts, RefusesGroups, NeverAnswers };

// What a stand-in server saw; written on its thread, read once the
// conversation is over.
struct Server {
    Manner manner = Manner::Accepts;
    std::vector<std::string> commands;
    int terminates = 0;
    HWND client;
};
// Guards the records while the servers' threads write them. The tests read them without it, but
// only after StopServers.
std::mutex ServerLock;
Server Servers[2];

LRESULT Serve(int index, HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
    Server& server = Servers[index];
    const HWND from{static_cast<WORD>(wParam)};
    switch (message) {
    case WM_DDE_INITIATE:
        // The opening is acknowledged with SendMessage, as DDE requires, so the client has the
        // answer before its own initiate call returns. Commands are acknowledged with PostMessage
        // instead, and the client has to wait for that answer.
        SendMessage(from, WM_DDE_ACK, self.value,
                    MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
        return 0;
    case WM_DDE_EXECUTE: {
        const std::string command = static_cast<const char*>(GlobalLock(HGLOBAL{HIWORD(lParam)}));
        GlobalUnlock(HGLOBAL{HIWORD(lParam)});
        Manner manner;
        {
            const std::lock_guard<std::mutex> guard(ServerLock);
            server.commands.push_back(command);
            manner = server.manner;
        }
        if (manner == Manner::NeverAnswers) {
            return 0;
        }
        // With position 0, rfind matches only at the start, so just the CreateGroup command is
        // refused. An AddItem would be accepted, so if none is recorded it is because the client
        // stopped asking.
        const bool accepted = !(manner == Manner::RefusesGroups && command.rfind("[CreateGroup", 0) == 0);
        // The low word says yes or no; the high word returns the handle of the command's memory,
        // so the client can tell which command is answered.
        PostMessage(from, WM_DDE_ACK, self.value, MAKELPARAM(accepted ? DDE_ACCEPTED : 0, HIWORD(lParam)));
        return 0;
    }
    case WM_DDE_TERMINATE: {
        const std::lock_guard<std::mutex> guard(ServerLock);
        ++server.terminates;
        return 0;
    }
    default: return 0;
    }
}

// A window procedure is not told which record is its own, so each server has one that supplies the
// index.
LRESULT FIRSTPROC(HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
    return Serve(0, self, message, wParam, lParam);
}
LRESULT SECONDPROC(HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
    return Serve(1, self, message, wParam, lParam);
}

class ProgramGroupTest : public InstallTest {
protected:
    void SetUp() override {
        InstallTest::SetUp();
        // AddProgramGroup is called directly here, without the run that adds the last backslash,
        // and it joins file names straight onto DestDir.
        std::strcpy(DestDir, "C:\\COINWISE\\");
        // The records are globals and would otherwise carry over what the test before left in
        // them.
        for (Server& server : Servers) {
            server = Server{};
        }
    }
    void TearDown() override {
        // Covers a test that ended early on a failed check. After StopServers the list is empty,
        // so no window is destroyed twice.
        for (HWND server : started_) {
            DestroyThreadWindow(server);
        }
        InstallTest::TearDown();
    }
    void StartServer(int index, Manner manner) {
        // Set before the window exists, so no thread can be reading it yet and the lock is not
        // needed.
        Servers[index].manner = manner;
        started_.push_back(CreateThreadWindow("PROGMAN", index == 0 ? FIRSTPROC : SECONDPROC));
    }
    // Ends the servers, so that what they saw is complete.
    void StopServers() {
        for (HWND server : started_) {
            DestroyThreadWindow(server);
        }
        started_.clear();
    }
    std::vector<HWND> started_;
};

// What the DestDir of SetUp gives. No argument is quoted, since blanks and backslashes alone do
// not call for it.
const std::vector<std::string> kDefaultCommands = {
    "[CreateGroup(Coinwise)]",
    "[AddItem(C:\\COINWISE\\coinwise.exe,Coinwise)]",
    "[AddItem(C:\\COINWISE\\coinwise.hlp,Coinwise Help)]",
    "[AddItem(C:\\COINWISE\\readme.txt,Read Me)]",
};

TEST_F(ProgramGroupTest, TheGroupAndEachItemAreAskedForInOrder) {
    StartServer(0, Manner::Accepts);
    EXPECT_NE(AddProgramGroup(HINSTANCE{1}), 0);
    // Needed before the records are read: the terminate message may still be on its way when
    // AddProgramGroup returns.
    StopServers();
    EXPECT_EQ(Servers[0].commands, kDefaultCommands);
    EXPECT_EQ(Servers[0].terminates, 1) << "the client ends the conversation";
}

TEST_F(ProgramGroupTest, ARefusedGroupGetsNoItems) {
    StartServer(0, Manner::RefusesGroups);
    EXPECT_EQ(AddProgramGroup(HINSTANCE{1}), 0);
    StopServers();
    EXPECT_EQ(Servers[0].commands, std::vector<std::string>{"[CreateGroup(Coinwise)]"});
}

TEST_F(ProgramGroupTest, ASecondServerIsToldToGoAndTheFirstKeepsTheConversation) {
    StartServer(0, Manner::Accepts);
    // Both windows have the class PROGMAN, so both answer the client's opening message. The client
    // keeps the first answer and has to end the second conversation at once, or that server would
    // be left waiting for commands.
    StartServer(1, Manner::Accepts);
    EXPECT_NE(AddProgramGroup(HINSTANCE{1}), 0);
    StopServers();
    EXPECT_EQ(Servers[0].commands, kDefaultCommands);
    EXPECT_TRUE(Servers[1].commands.empty());
    EXPECT_EQ(Servers[1].terminates, 1);
}

TEST_F(ProgramGroupTest, WithoutAServerNothingIsAskedAndTheClientIsNotMade) {
    EXPECT_EQ(AddProgramGroup(HINSTANCE{1}), 0);
}

TEST_F(ProgramGroupTest, ASilentServerIsARefusal) {
    AcknowledgeWaitMs = 100;
    StartServer(0, Manner::NeverAnswers);
    EXPECT_EQ(AddProgramGroup(HINSTANCE{1}), 0);
    StopServers();
    EXPECT_EQ(Servers[0].commands, std::vector<std::string>{"[CreateGroup(Coinwise)]"})
        << "no item after silence";
}

// A comma, a parenthesis, a quote or an empty text makes the argument quoted; a blank or a
// backslash alone does not. Inside, each quote is doubled: the two around HI become four, and the
// enclosing pair makes six. The empty text becomes a bare pair, so that the argument still keeps
// its place in the command.
TEST_F(ProgramGroupTest, CommandArgumentsAreQuotedWhenTheyNeedIt) {
    struct Case {
        const char* text;
        const char* quoted;
    } const cases[] = {
        {"C:\\COINWISE\\coinwise.exe", "C:\\COINWISE\\coinwise.exe"},
        {"Read Me", "Read Me"},
        {"C:\\MY APPS\\x", "C:\\MY APPS\\x"},
        {"C:\\A,B\\x", "\"C:\\A,B\\x\""},
        {"C:\\A(1)\\x", "\"C:\\A(1)\\x\""},
        {"C:\\SAY \"HI\"", "\"C:\\SAY \"\"HI\"\"\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        char out[64];
        QuoteCommandArgument(c.text, out, sizeof out);
        EXPECT_STREQ(out, c.quoted);
    }
}

TEST_F(ProgramGroupTest, AStuckProgramManagerIsNotWaitedForAtTheEnd) {
    // The group's file is a FIFO that nobody reads, as a file on a stalled
    // network file system is: the service blocks writing it.
    const std::string folder = Native("data/desktop-directories");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    // The service writes the group's file under this name first. Opening a FIFO for writing blocks
    // until something opens it for reading, and that holds the service's thread here.
    const std::string fifo = folder + "/progman-coinwise.directory.new";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    AcknowledgeWaitMs = 200;
    SetCrossThreadWaitForTesting(200);
    ASSERT_TRUE(StartProgramManager());
    EXPECT_EQ(AddProgramGroup(HINSTANCE{1}), 0);

    // Frees the service once the program has stopped it, or at the latest
    // after ten seconds, so that a stop that waits for it is seen to.
    std::mutex lock;
    std::condition_variable wake;
    bool stopped = false;
    bool stoppedFirst = false;
    std::thread reader([&] {
        std::unique_lock<std::mutex> guard(lock);
        // wait_for returns the condition's value: true when StopProgramManager came back first,
        // false when the ten seconds ran out. The service is freed in both cases, so a stop that
        // waits makes the test fail rather than hang.
        stoppedFirst = wake.wait_for(guard, std::chrono::seconds(10), [&] { return stopped; });
        // The open below can block, and the main thread needs this mutex to set stopped.
        guard.unlock();
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[256];
        // Reads until the writer closes its end, so the service can finish its write and go on.
        while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    });
    StopProgramManager();
    {
        const std::lock_guard<std::mutex> guard(lock);
        stopped = true;
    }
    wake.notify_all();
    // Joined before stoppedFirst is read and before the locals the thread uses go out of scope.
    reader.join();
    SetCrossThreadWaitForTesting(0);
    EXPECT_TRUE(stoppedFirst) << "the stop waited for the stuck service";
    EXPECT_FALSE(FindWindow("PROGMAN", nullptr));
}

// The desktop's own checker of entry files; its complaints are the test's.
void ExpectValid(const std::string& path) {
    const QString validator = QStringLiteral(COINWISE_DESKTOP_FILE_VALIDATE);
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is not installed (scripts/packages.sh "
                                         "installs desktop-file-utils)";
    QProcess process;
    process.start(validator, {QString::fromStdString(path)});
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string said = (process.readAllStandardOutput() + process.readAllStandardError()).toStdString();
    EXPECT_EQ(process.exitCode(), 0) << path << ": " << said;
    EXPECT_EQ(said.find("error"), std::string::npos) << path << ": " << said;
}

// Gives the value of the first line that starts with the key, or an empty string when there is
// none. The leading newline keeps Name from matching inside GenericName. It also means that a key
// on the very first line is not found, which suits entries that begin with a group heading.
std::string Line(const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) {
        return "";
    }
    // The 2 is for the newline and the equals sign. With Name=Coinwise on the line after [Desktop
    // Entry], the newline is at 15, so the value starts at 15 + 4 + 2 = 21 and ends before 29.
    const std::size_t start = at + key.size() + 2;
    return text.substr(start, text.find('\n', start) - start);
}

TEST_F(ProgramGroupTest, ProgramManagerWritesValidMenuEntries) {
    // A destination with every character that could break a command or an
    // entry: a blank, a comma, parentheses, a quote, a dollar and a percent.
    const std::string folder = "MY \"APPS\", $HOME (100%)";
    ASSERT_TRUE(QDir(QString::fromStdString(Native("drive_c"))).mkpath(QString::fromStdString(folder)));
    const std::string installed = Native("drive_c/" + folder);
    // A program that says how it was started.
    compressed::Write(installed + "/coinwise.exe",
                      "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" >\"$d/started.new\" && mv "
                      "\"$d/started.new\" \"$d/started\"\n");
    ASSERT_EQ(::chmod((installed + "/coinwise.exe").c_str(), 0755), 0);
    compressed::Write(installed + "/coinwise.png", "\x89PNG\r\n\x1a\n");
    std::snprintf(DestDir, sizeof DestDir, "C:\\%s\\", folder.c_str());
    ASSERT_TRUE(StartProgramManager());
    ASSERT_NE(AddProgramGroup(HINSTANCE{1}), 0);
    StopProgramManager();

    const std::string directory = Native("data/desktop-directories/progman-coinwise.directory");
    const std::string menu = Native("config/menus/applications-merged/progman-coinwise.menu");
    EXPECT_EQ(compressed::Read(directory), "[Desktop Entry]\nType=Directory\nName=Coinwise\n");
    EXPECT_NE(compressed::Read(menu).find("<Directory>progman-coinwise.directory</Directory>"),
              std::string::npos);
    EXPECT_NE(compressed::Read(menu).find("<Category>X-progman-coinwise</Category>"), std::string::npos);
    ExpectValid(directory);

    // The path as the Exec key quotes it, then escapes it as a string value.
    const std::string quoted = "\"" + installed.substr(0, installed.size() - folder.size()) +
                               "MY \\\\\"APPS\\\\\", \\\\$HOME (100%%)";
    // The program behind env, as its path holds a '%'.
    struct Item {
        const char* file;
        const char* name;
        std::string exec;
        std::string icon;
        // The arguments the program is given, one a line, when GLib launches
        // the entry (the help file's path follows "--help-file"); nullptr: not
        // launched, as it would open a viewer.
        const char* started;
    } const items[] = {
        {"progman-coinwise-coinwise.desktop", "Coinwise", "env " + quoted + "/coinwise.exe\"",
         installed + "/coinwise.png", "\n"},
        {"progman-coinwise-coinwise-help.desktop", "Coinwise Help",
         "env " + quoted + "/coinwise.exe\" --help-file " + quoted + "/coinwise.hlp\"",
         installed + "/coinwise.png", "--help-file\n"},
        {"progman-coinwise-read-me.desktop", "Read Me", "xdg-open " + quoted + "/readme.txt\"",
         "text-x-generic", nullptr},
    };
    const QString gio = QStringLiteral(COINWISE_GIO);
    for (const Item& item : items) {
        const std::string path = Native("data/applications/") + item.file;
        const std::string entry = compressed::Read(path);
        EXPECT_EQ(Line(entry, "Name"), item.name) << item.file;
        // A quote in the path becomes \" by the quoting and \\" by the escaping, a dollar becomes
        // \$ and then \\$, and a percent sign is doubled, so (100%) is written (100%%). The string
        // named quoted has an opening quote only: each item adds its file name and the closing
        // one.
        EXPECT_EQ(Line(entry, "Exec"), item.exec) << item.file;
        EXPECT_EQ(Line(entry, "Icon"), item.icon) << item.file;
        EXPECT_EQ(Line(entry, "Categories"), "X-progman-coinwise;") << item.file;
        ExpectValid(path);
        if (item.started && !gio.isEmpty()) {
            const std::string started = installed + "/started";
            // The record left by the item before would otherwise be taken for this one's.
            std::remove(started.c_str());
            QProcess launch;
            launch.start(gio, {"launch", QString::fromStdString(path)});
            ASSERT_TRUE(launch.waitForFinished(60000));
            if (launch.exitCode() != 0) {
                ADD_FAILURE() << item.file << ": " << launch.readAllStandardError().toStdString();
                continue;
            }
            // The launcher can return before the program has written anything, so the record is
            // polled for, at most 600 times 50 ms, or 30 seconds. The script writes under another
            // name and then renames, so a file that exists is complete.
            for (int turn = 0; turn < 600 && !QFile::exists(QString::fromStdString(started)); ++turn) {
                QThread::msleep(50);
            }
            // The text "\n" has its terminator at [1], so nothing is added: printf without
            // arguments still writes one empty line. "--help-file\n" has a dash there, so the help
            // file's path is expected on a line of its own.
            const std::string given =
                item.started + (item.started[1] ? installed + "/coinwise.hlp\n" : std::string());
            EXPECT_EQ(compressed::Read(started), given)
                << item.file << ": the program ran with its arguments";
        }
    }
    EXPECT_EQ(QDir(QString::fromStdString(Native("data/applications"))).entryList(QDir::Files).size(), 3);
}

// A picture beside the program gives its full path, a theme's icon only its name, for the desktop
// to look up, and neither gives an empty string. The help file takes the program's picture, as
// that program is its viewer. A theme counts only if it holds an icon of the program's own name,
// in the user's data folder or the system's.
TEST_F(ProgramGroupTest, AnItemShowsItsProgramsPictureElseTheThemesIcon) {
    const std::string folder = Native("drive_c/COINWISE");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    compressed::Write(folder + "/coinwise.exe", kProgram);
    ASSERT_EQ(::chmod((folder + "/coinwise.exe").c_str(), 0755), 0);
    const std::string picture = folder + "/coinwise.png";
    struct Case {
        const char* what;
        const char* beside; // the program's picture, or nullptr
        const char* theme;  // a theme's icon file under a data folder, or nullptr
        const char* file;   // the item's file in the folder
        std::string icon;
    } const cases[] = {
        {"the program's picture", "coinwise.png", nullptr, "coinwise.exe", picture},
        {"its picture before the theme's", "coinwise.png", "data/icons/hicolor/48x48/apps/coinwise.png",
         "coinwise.exe", picture},
        {"the help file's viewer's", "coinwise.png", nullptr, "coinwise.hlp", picture},
        {"the user's theme", nullptr, "data/icons/hicolor/48x48/apps/coinwise.png", "coinwise.exe",
         "coinwise"},
        {"the system's theme", nullptr, "share/icons/hicolor/256x256/apps/coinwise.png", "coinwise.hlp",
         "coinwise"},
        {"a scalable theme icon", nullptr, "share/icons/hicolor/scalable/apps/coinwise.svg", "coinwise.exe",
         "coinwise"},
        {"another program's theme icon", nullptr, "share/icons/hicolor/48x48/apps/other.png", "coinwise.exe",
         ""},
        {"none", nullptr, nullptr, "coinwise.exe", ""},
        {"a text file", "coinwise.png", nullptr, "readme.txt", "text-x-generic"},
        {"another file", "coinwise.png", nullptr, "report.doc", ""},
    };
    for (const Case& c : cases) {
        // Each case starts without pictures or themes, so what an earlier case put there cannot
        // answer for it.
        QDir(QString::fromStdString(Native("data/icons"))).removeRecursively();
        QDir(QString::fromStdString(Native("share/icons"))).removeRecursively();
        std::remove(picture.c_str());
        if (c.beside) {
            compressed::Write(folder + "/" + c.beside, "\x89PNG\r\n\x1a\n");
        }
        if (c.theme) {
            const std::string icon = Native(c.theme);
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(icon.substr(0, icon.rfind('/')))));
            compressed::Write(icon, "icon");
        }
        EXPECT_EQ(IconFor(folder + "/" + c.file), c.icon) << c.what;
    }
}

TEST_F(ProgramGroupTest, TheBuiltDiskInstallsAndItsProgramRuns) {
    MapDrive('S', COINWISE_DISK);
    ASSERT_TRUE(StartProgramManager());
    Driver driver;
    User user(driver);
    user.Then(PressOk());
    RunInstallation(HINSTANCE{1});
    EXPECT_EQ(Describe(driver.TakeMessages()),
              Describe({{HWND{}, "Installation is complete", "Coinwise", MB_OK}}));
    EXPECT_EQ(Installed(),
              (std::vector<std::string>{"coinwise.exe", "coinwise.hlp", "coinwise.png", "readme.txt"}));
    // The program's items show its icon, a picture the menu can draw.
    for (const char* item : {"coinwise", "coinwise-help"}) {
        const std::string entry =
            compressed::Read(Native("data/applications/progman-coinwise-") + item + ".desktop");
        const std::string icon = Line(entry, "Icon");
        EXPECT_EQ(icon, Native("drive_c/COINWISE/coinwise.png")) << item;
        const QImage picture(QString::fromStdString(icon), "PNG");
        // An image that cannot be decoded is null and measures 0 by 0, so the size also shows that
        // the file is a readable PNG.
        EXPECT_EQ(picture.size(), QSize(64, 64)) << item << ": " << icon;
    }
    const std::string text = compressed::Read(Native("drive_c/COINWISE/readme.txt"));
    EXPECT_EQ(text.rfind("Coinwise\n", 0), 0U) << text;
    EXPECT_EQ(compressed::Read(Native("drive_c/COINWISE/coinwise.hlp")).rfind("COINWISE-HLP", 0), 0U);
    // The program expanded whole: it starts (and stops at once, with no display).
    QProcess program;
    // The platform and display settings of the test run are taken out, or the program could open
    // its window and keep running until the wait below gives up.
    program.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        return environment;
    }());
    program.start(QString::fromStdString(Native("drive_c/COINWISE/coinwise.exe")), {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_NE(QString::fromUtf8(program.readAllStandardError()).indexOf("no display"), -1);
}

} // namespace
