// Bringing up the toolkit: the classic look, the C number format the programs
// were written for, and the default drive table.

#include "platform/start/application.h"
#include "platform/core/qt_objects.h"
#include "platform/gdi/qt_painting.h"
#include "platform/kernel/kernel.h"
#include "platform/start/display.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QPalette>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>

#include <clocale>
#include <cstdio>

namespace {

// Starts the toolkit on `platform` (empty: where the environment says). The
// choice is the toolkit's variable for this start alone: programs started from
// here choose for themselves.
QApplication* StartToolkit(int& argc, char** argv, const std::string& platform) {
    if (platform.empty()) {
        return new QApplication(argc, argv);
    }
    // A choice the user made stays theirs for the programs started from here.
    const bool hadChoice = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const QByteArray userChoice = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    auto* application = new QApplication(argc, argv);
    if (hadChoice) {
        qputenv("QT_QPA_PLATFORM", userChoice);
    } else {
        qunsetenv("QT_QPA_PLATFORM");
    }
    return application;
}

void MapDefaultDrives() {
    MapDrive('Z', "/");
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString driveC = (data.isEmpty() ? QDir::homePath() + "/.local/share" : data) + "/coinwise/drive_c";
    MapDrive('C', driveC.toStdString());
}

} // namespace

namespace {

void SetUpToolkit(int& argc, char** argv, const std::string& platform) {
    static QApplication* application = StartToolkit(argc, argv, platform);
    application->setQuitOnLastWindowClosed(false);
    // Numbers are read and written with a '.' whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
        // The classic selection colours: white on navy, in a control the user
        // can work in. A disabled control shows what is selected in it greyed,
        // on its own background, as it shows the rest of its text.
        QPalette palette = style->standardPalette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
            palette.setColor(group, QPalette::HighlightedText, Qt::white);
        }
        palette.setColor(QPalette::Disabled, QPalette::Highlight,
                         palette.color(QPalette::Disabled, QPalette::Base));
        palette.setColor(QPalette::Disabled, QPalette::HighlightedText,
                         palette.color(QPalette::Disabled, QPalette::Text));
        QApplication::setPalette(palette);
    }
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    MapDefaultDrives();
    InstallInputFilter();
    KeepFixedWindowsUnmaximized();
    InstallAccessibility();
    InstallDialogPainting();
}

} // namespace

bool StartPlatform(int& argc, char** argv, std::string* whyNot) {
    if (qApp) {
        return true;
    }
    const PlatformChoice choice = ChoosePlatform(ReadDisplaySituation());
    if (!choice.whyNot.empty()) {
        if (whyNot) {
            *whyNot = choice.whyNot;
        }
        return false;
    }
    SetUpToolkit(argc, argv, choice.platform);
    return true;
}

namespace {

// Off screen, the toolkit's notes about what its platform cannot do (raise a
// window, grab the mouse) concern no one; standard error is for the
// program's own faults. Only its critical and fatal faults are said.
void KeepToolkitFaultsOnly(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

} // namespace

void StartPlatformOffScreen(int& argc, char** argv) {
    if (!qApp) {
        qInstallMessageHandler(KeepToolkitFaultsOnly);
        SetUpToolkit(argc, argv, "offscreen");
    }
}

HINSTANCE ProgramInstance() {
    return HINSTANCE{1};
}
