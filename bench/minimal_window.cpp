// The baseline for the start-up and memory benchmark: the least a Qt Widgets
// program can do to put a painted window on screen. It shows one top-level
// window titled "Minimal", filled with the same light green as the coinwise
// main window's background and sized the way coinwise sizes its main window,
// so startup_bench detects both the same way and both flush a backing store
// of the same size.
//
// With --line-edit the window holds one focused line edit, the reference for
// the latency probe's typed digit (bench/latency/probe.py). Built as
// minimal_menu_window (MINIMAL_MENU_BAR), it is titled "Minimal Menu" and has
// a menu bar of three menus as coinwise's main window has, the reference whose
// start-up a program with a menu bar is held to: its text, fonts and menus
// cost what every such program pays.

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <cstring>

namespace {

constexpr QRgb kBackground = qRgb(116, 207, 141);
constexpr QSize kFallbackScreen(1024, 768);

// Returns three fifths of the primary screen's available size in each
// direction, the size coinwise gives its main window.
QSize WindowSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableSize() : kFallbackScreen;
    return QSize(available.width() * 3 / 5, available.height() * 3 / 5);
}

} // namespace

// Shows the window and runs the event loop until the window is closed or the
// process is killed; returns the event loop's exit code.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
#ifdef MINIMAL_MENU_BAR
    window.setWindowTitle(QStringLiteral("Minimal Menu"));
    auto* menus = new QMenuBar(&window);
    for (const char* title : {"&File", "&Calculations", "&Help"}) {
        menus->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("&Item"));
    }
#else
    window.setWindowTitle(QStringLiteral("Minimal"));
#endif
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(kBackground));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(WindowSize());
#ifdef MINIMAL_MENU_BAR
    menus->resize(window.width(), menus->sizeHint().height());
#endif
    if (argc > 1 && std::strcmp(argv[1], "--line-edit") == 0) {
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(8, 8, 120, 24);
        edit->setFocus();
    }
    window.show();
    return app.exec();
}
