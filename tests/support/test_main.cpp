// Tests run on Qt's offscreen platform: no display, no window manager.

#include "tests/support/test_main.h"

#include "platform/core/observe.h"
#include "platform/start/application.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The offscreen platform says so each time a window is raised or the mouse
// grabbed; that is expected here and only hides real warnings.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        std::abort();
    }
}

// A box or a file dialog no test expected fails the test at once instead of
// waiting for a click that never comes.
Observer& MakeUnexpectedBoxObserver() {
    static Observer observer;
    observer.onMessageBox = [](const MessageBoxRecord& box) {
        ADD_FAILURE() << "unexpected message box \"" << box.text << "\" (" << box.caption << ")";
    };
    observer.answerFileDialog = [](const FileDialogRecord& dialog) {
        ADD_FAILURE() << "unexpected file dialog \"" << dialog.caption << "\"";
        return FileDialogAnswer{};
    };
    return observer;
}

} // namespace

Observer* UnexpectedBoxObserver() {
    static Observer& observer = MakeUnexpectedBoxObserver();
    return &observer;
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ACCESSIBILITY", "0", 0);
    qInstallMessageHandler(QuietHandler);
    testing::InitGoogleTest(&argc, argv);
    std::string whyNot;
    if (!StartPlatform(argc, argv, &whyNot)) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        return 1;
    }
    SetObserver(UnexpectedBoxObserver());
    return RUN_ALL_TESTS();
}
