// Bringing up the toolkit: the classic look, the C number format the programs
// were written for, and the default drive table.

#include "platform/start/application.h"
#include "platform/core/qt_objects.h"
#include "platform/gdi/qt_painting.h"
#include "platform/kernel/kernel.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>

#include <clocale>
#include <cstdlib>

namespace {

bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) {
        return true; // the user chose one (offscreen, vnc, ...)
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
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
    if (!HasDisplay()) {
        if (whyNot) {
            *whyNot = "no display to show windows on: DISPLAY (or WAYLAND_DISPLAY) is not set. "
                      "Start it from a desktop session, or under an X server such as Xvfb.";
        }
        return false;
    }
    static QApplication* application = new QApplication(argc, argv);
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
