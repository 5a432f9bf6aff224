// The installer's tests run in a drive mapping of their own: C: and D: are
// fresh folders, S: is the distribution disk, and the desktop's data,
// configuration and runtime folders and its system data folder ("share") are
// temporary too, so that nothing a test does reaches the real home directory
// and nothing installed on the machine changes what it sees.
#pragma once

#include "platform/types.h"
#include "tests/support/driver.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

inline const std::string kReadMe = "Coinwise\n========\nA financial calculator.\n";
inline const std::string kProgram = "#!/bin/sh\necho coinwise\n";
inline const std::string kHelp = "COINWISE-HLP 1\n";

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder of this machine behind a path relative to the mapping's root.
    std::string Native(const std::string& relative) const;
    // Puts a file on the distribution disk (S:\).
    void PutOnDisk(const std::string& name, const std::string& bytes) const;
    // What landed in C:\COINWISE, by name.
    std::vector<std::string> Installed(const std::string& folder = "drive_c/COINWISE") const;

    QTemporaryDir root_;
    std::vector<std::pair<std::string, std::string>> savedEnvironment_;
};

// Acts as the user on each dialog the installer puts up, in turn: the
// destination dialogs get the steps given, in order, and the copy dialog the
// copy step each time the queue is served showing a file name it has not
// shown before (the first time, none). A destination dialog beyond the steps is
// cancelled, so that a test fails rather than waits.
class User {
public:
    using Step = std::function<void(Driver&)>;
    explicit User(Driver& driver);
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    User& Then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    User& OnCopy(Step step) {
        copy_ = std::move(step);
        return *this;
    }
    int DestinationDialogsSeen() const { return seen_; }

private:
    void Look();

    Driver& driver_;
    std::vector<Step> steps_;
    Step copy_;
    HWND last_;
    std::string lastShown_;
    int seen_ = 0;
    bool busy_ = false;
    class QTimer* timer_;
};

// Types the path into the destination field and presses OK.
User::Step Enter(const std::string& path);
User::Step PressOk();
User::Step PressCancel();
