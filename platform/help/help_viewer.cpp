// The help viewer. A help file is text: the line "COINWISE-HLP 1", then
// "@title <text>" and topics, each "@topic <context> <title>" followed by its
// body, in which blank lines part paragraphs, "- " starts a list item and
// {Text|context} links to another topic. The first topic is the contents.

#include "platform/core/observe.h"
#include "platform/core/qt_objects.h"
#include "platform/core/user.h"
#include "platform/help/help.h"
#include "platform/kernel/kernel.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <map>
#include <vector>

namespace {

constexpr const char* kSignature = "COINWISE-HLP 1";

// How far below and right of its owner's corner a new viewer opens.
constexpr int kViewerOffset = 32;

// The viewer's own help on using help, for the name WINHELP.HLP.
constexpr const char* kUsingHelp = R"(COINWISE-HLP 1
@title Using Help
@topic 1 Using Help
Help shows one topic at a time. Underlined words are links: click one to go to
the topic it names.

- Contents shows the list of topics of the help file.
- Back returns to the topic you saw before.
- Close the help window when you are done; the program that opened it goes on.

Keys: Tab moves between the links of a topic, Enter follows the link, Alt+F4
closes the window.
)";

struct Topic {
    DWORD context = 0;
    QString title;
    QStringList body;
};

struct HelpFile {
    QString title;
    std::vector<Topic> topics;
};

bool ParseHelpFile(const QString& text, HelpFile* file) {
    QStringList lines = text.split('\n');
    if (lines.isEmpty() || lines.front().trimmed() != QLatin1String(kSignature)) {
        return false;
    }
    lines.pop_front();
    for (const QString& raw : lines) {
        const QString line = QString(raw).remove('\r');
        if (line.startsWith(QLatin1String("@title "))) {
            file->title = line.mid(7).trimmed();
        } else if (line.startsWith(QLatin1String("@topic "))) {
            const QString rest = line.mid(7).trimmed();
            const qsizetype space = rest.indexOf(' ');
            Topic topic;
            bool ok = false;
            topic.context = rest.left(space < 0 ? rest.size() : space).toUInt(&ok);
            topic.title = space < 0 ? QString() : rest.mid(space + 1).trimmed();
            if (ok) {
                file->topics.push_back(topic);
            }
        } else if (!file->topics.empty()) {
            file->topics.back().body.push_back(line);
        }
    }
    return !file->topics.empty();
}

QString InlineHtml(const QString& text) {
    static const QRegularExpression link(QStringLiteral("\\{([^|{}]+)\\|(\\d+)\\}"));
    QString html;
    qsizetype at = 0;
    for (auto match = link.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        html += text.mid(at, found.capturedStart() - at).toHtmlEscaped();
        html += QStringLiteral("<a href=\"topic:%1\">%2</a>")
                    .arg(found.captured(2), found.captured(1).toHtmlEscaped());
        at = found.capturedEnd();
    }
    return html + text.mid(at).toHtmlEscaped();
}

QString TopicHtml(const Topic& topic) {
    QString html = QStringLiteral("<h2>%1</h2>").arg(topic.title.toHtmlEscaped());
    QString paragraph;
    bool inList = false;
    auto closeParagraph = [&] {
        if (!paragraph.isEmpty()) {
            html += "<p>" + InlineHtml(paragraph.trimmed()) + "</p>";
            paragraph.clear();
        }
    };
    auto closeList = [&] {
        if (inList) {
            html += "</ul>";
            inList = false;
        }
    };
    for (const QString& line : topic.body) {
        if (line.trimmed().isEmpty()) {
            closeParagraph();
            closeList();
        } else if (line.startsWith(QLatin1String("- "))) {
            closeParagraph();
            if (!inList) {
                html += "<ul>";
                inList = true;
            }
            html += "<li>" + InlineHtml(line.mid(2).trimmed()) + "</li>";
        } else {
            paragraph += ' ' + line;
        }
    }
    closeParagraph();
    closeList();
    return html;
}

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(HelpFile file) : file_(std::move(file)) {
        setWindowTitle(file_.title.isEmpty() ? QStringLiteral("Help") : file_.title);
        setAccessibleName(windowTitle());
        auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
        auto* back = new QPushButton(QStringLiteral("&Back"), this);
        browser_ = new QTextBrowser(this);
        browser_->setOpenLinks(false);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(browser_);
        resize(560, 480);
        connect(contents, &QPushButton::clicked, this, [this] { Show(file_.topics.front().context); });
        connect(back, &QPushButton::clicked, this, [this] {
            if (history_.size() > 1) {
                history_.pop_back();
                const DWORD previous = history_.back();
                history_.pop_back();
                Show(previous);
            }
        });
        connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            if (url.scheme() == QLatin1String("topic")) {
                Show(url.path().toUInt());
            }
        });
    }

    DWORD Contents() const { return file_.topics.front().context; }

    // Shows the topic; false when the file has no such context.
    bool Show(DWORD context) {
        for (const Topic& topic : file_.topics) {
            if (topic.context == context) {
                browser_->setHtml(TopicHtml(topic));
                // The page is read under the title of the topic it shows.
                browser_->setAccessibleName(topic.title);
                history_.push_back(context);
                return true;
            }
        }
        return false;
    }

protected:
    // Esc closes the viewer, as the desktop's help viewers do; the topic's
    // text passes on the keys it does not use.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    HelpFile file_;
    QTextBrowser* browser_ = nullptr;
    std::vector<DWORD> history_;
};

std::map<QString, QPointer<HelpWindow>>& Viewers() {
    static std::map<QString, QPointer<HelpWindow>> viewers;
    return viewers;
}

// The open viewer of the file, or none; a viewer the user has closed is
// forgotten.
HelpWindow* FindViewer(const QString& key) {
    const auto found = Viewers().find(key);
    if (found == Viewers().end()) {
        return nullptr;
    }
    if (!found->second) {
        Viewers().erase(found);
        return nullptr;
    }
    return found->second.data();
}

bool IsUsingHelp(const QString& name) {
    return name.compare(QLatin1String("WINHELP.HLP"), Qt::CaseInsensitive) == 0;
}

bool LoadHelpFile(const QString& dosPath, HelpFile* file) {
    if (IsUsingHelp(dosPath)) {
        return ParseHelpFile(QString::fromLatin1(kUsingHelp), file);
    }
    const std::string native = DosPathToNative(dosPath.toStdString());
    if (native.empty()) {
        return false;
    }
    QFile input(QString::fromStdString(native));
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    return ParseHelpFile(QString::fromUtf8(input.readAll()), file);
}

} // namespace

BOOL WinHelp(HWND owner, const char* helpFile, UINT command, DWORD data) {
    const QString key = QString::fromLatin1(helpFile ? helpFile : "");
    if (Observer* observer = GetObserver()) {
        observer->helpRequests.push_back(HelpRequestRecord{key.toStdString(), command, data});
    }
    if (command == HELP_QUIT) {
        if (HelpWindow* viewer = FindViewer(key)) {
            viewer->close();
            viewer->deleteLater();
        }
        Viewers().erase(key);
        return TRUE;
    }
    HelpWindow* viewer = FindViewer(key);
    if (!viewer) {
        HelpFile file;
        if (!LoadHelpFile(key, &file)) {
            const std::string text = "Cannot open the help file " + key.toStdString() + ".";
            MessageBox(owner, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        viewer = new HelpWindow(std::move(file));
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        Viewers()[key] = viewer;
        // Beside its owner, a little below its caption, or in the middle of
        // the screen for a window with none; wholly on the owner's screen.
        const QWidget* ownerWidget = WidgetOf(owner);
        const QWidget* ownerWindow = ownerWidget ? ownerWidget->window() : nullptr;
        QPoint wanted;
        if (ownerWindow) {
            wanted = ownerWindow->frameGeometry().topLeft() + QPoint(kViewerOffset, kViewerOffset);
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            wanted = screen->availableGeometry().center() - viewer->rect().center();
        }
        viewer->move(KeepOnOwnersScreen(viewer, wanted, ownerWindow));
    }
    const DWORD context = command == HELP_CONTEXT ? data : viewer->Contents();
    if (!viewer->Show(context)) {
        MessageBox(owner, "The topic asked for is not in the help file.", "Help", MB_OK | MB_ICONEXCLAMATION);
        // While the box was up the viewer may have been closed, by the user or
        // by a HELP_QUIT from a window that went away meanwhile.
        viewer = FindViewer(key);
        if (!viewer) {
            return FALSE;
        }
        viewer->Show(viewer->Contents());
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return TRUE;
}
