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

namespace {

// Starts the toolkit on `platform` (empty: where the environment says). The
// choice is the toolkit's variable for this start alone: programs started from
// here choose for themselves.
QApplication* StartToolkit(int& argc, char** argv, const std::string& platform) {
    if (platform.empty()) {
        return new QApplication(argc, argv);
    }
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    auto* application = new QApplication(argc, argv);
    qunsetenv("QT_QPA_PLATFORM");
    return application;
}

void MapDefaultDrives() {
    MapDrive('Z', "/");
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString driveC = (data.isEmpty() ? QDir::homePath() + "/.local/share" : data) + "/coinwise/drive_c";
    MapDrive('C', driveC.toStdString());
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
    static QApplication* application = StartToolkit(argc, argv, choice.platform);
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
    return true;
}

HINSTANCE ProgramInstance() {
    return HINSTANCE{1};
}
