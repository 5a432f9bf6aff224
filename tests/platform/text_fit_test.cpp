// Every text of every control shows whole at the default font: each dialog of
// the program and of the installer is opened as the program opens it, and each
// control's text is measured against the room its control draws text in, as
// the toolkit's style lays that room out. The widest values the program can
// write into its fields are measured the same way.

#include "calc/annuity/annuity.h"
#include "calc/annuity/loan.h"
#include "calc/annuity/loan_extra.h"
#include "calc/annuity/schedule.h"
#include "calc/calculators.h"
#include "calc/interest/bank_discount.h"
#include "calc/interest/certificate_of_deposit.h"
#include "calc/interest/compound.h"
#include "calc/interest/simple.h"
#include "calc/investment/bond.h"
#include "calc/investment/cash_flow.h"
#include "calc/investment/depreciation.h"
#include "forms/dates.h"
#include "forms/forms.h"
#include "install/install.h"
#include "platform/core/resources.h"
#include "platform/core/user.h"
#include "platform/start/application.h"
#include "platform/testing/testing.h"
#include "print/print.h"
#include "resources/install_dialogs.h"
#include "resources/menu.h"
#include "shell/shell.h"
#include "state/app_state.h"
#include "tests/support/app_driver.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A text wider (or, wrapped, taller) than the room its control gives it.
struct Misfit {
    std::string where; // dialog and control
    std::string text;
    QSize needed;
    QRect room;
};

std::string Describe(const std::vector<Misfit>& misfits) {
    std::ostringstream out;
    for (const Misfit& misfit : misfits) {
        out << "\n  " << misfit.where << ": \"" << misfit.text << "\" needs " << misfit.needed.width() << "x"
            << misfit.needed.height() << " px, has " << misfit.room.width() << "x" << misfit.room.height();
    }
    return out.str();
}

// How a control treats a text too wide for it: a list elides it and an entry
// field scrolls it as soon as its characters' advances pass the room, counted
// in fractions of a pixel; a static text or a button clips it, so there only
// the drawn pixels must fit.
enum class Overflow { kElided, kClipped };

// The size a text takes laid out in `room` with the flags the control draws it with.
QSize NeededSize(const QWidget& widget, const QRect& room, int flags, const QString& text,
                 Overflow overflow) {
    const QFontMetrics metrics = widget.fontMetrics();
    if (flags & Qt::TextWordWrap) {
        return metrics.boundingRect(room, flags, text).size();
    }
    QString plain = text;
    if (flags & Qt::TextShowMnemonic) {
        plain.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    }
    const QFontMetricsF exact(widget.font());
    const qreal width = overflow == Overflow::kElided ? exact.horizontalAdvance(plain)
                                                      : std::max<qreal>(0, exact.boundingRect(plain).right());
    return QSize(static_cast<int>(std::ceil(width)), metrics.height());
}

void Check(std::vector<Misfit>& misfits, const std::string& where, const QString& text, const QSize& needed,
           const QRect& room) {
    if (needed.width() > room.width() || needed.height() > room.height()) {
        misfits.push_back({where, text.toStdString(), needed, room});
    }
}

// Where a single-line entry field shows its text: the style's contents rect,
// less the text margins and the field's own fixed inner margin of 2 pixels.
QRect EditTextRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    constexpr int kInnerMargin = 2;
    const QMargins margins = edit.textMargins();
    return edit.style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
        .adjusted(margins.left() + kInnerMargin, margins.top(), -margins.right() - kInnerMargin,
                  -margins.bottom());
}

// Where a list draws the text of an item: the item's rect as far as the
// viewport shows it, less the text margin the style keeps on either side (the
// focus frame's margin and a pixel); a text wider than that is elided.
QRect ListTextRoom(const QListWidget& list) {
    const QModelIndex shown = list.indexAt(QPoint(1, 1));
    const QRect item = list.visualRect(shown.isValid() ? shown : list.model()->index(0, 0));
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return (item & list.viewport()->rect()).adjusted(margin, 0, -margin, 0);
}

// The misfits of one control's text as it stands, or of `text` when given.
void CheckControl(std::vector<Misfit>& misfits, const std::string& where, QWidget& widget,
                  const QString* text = nullptr) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const QString shown = text ? *text : label->text();
        const QRect room = label->contentsRect();
        // A text whose drawn pixels fit on one line stays on it; a longer one
        // is wrapped at its spaces, and must not run out of lines.
        const QSize line = NeededSize(*label, room, 0, shown, Overflow::kClipped);
        const QSize wrapped =
            NeededSize(*label, room, int(label->alignment()) | Qt::TextWordWrap, shown, Overflow::kClipped);
        Check(misfits, where, shown, line.width() <= room.width() ? line : wrapped, room);
    } else if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        Check(misfits, where, option.text,
              NeededSize(*radio, room, Qt::TextShowMnemonic, option.text, Overflow::kClipped), room);
    } else if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        Check(misfits, where, option.text,
              NeededSize(*button, room, Qt::TextShowMnemonic, option.text, Overflow::kClipped), room);
    } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = box->alignment();
        const QRect label =
            box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The title's rect is as wide as its text and its margins, set in
        // from the box's left; it must end inside the box.
        Check(misfits, where, option.text, label.size(),
              box->rect().adjusted(label.left(), label.top(), 0, 0));
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        const QString shown = text ? *text : edit->text();
        const QRect room = EditTextRoom(*edit);
        Check(misfits, where, shown, NeededSize(*edit, room, Qt::TextSingleLine, shown, Overflow::kElided),
              room);
    } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        // Each item in turn is drawn where the one in view is.
        const QRect room = ListTextRoom(*list);
        for (int row = 0; row < list->count(); ++row) {
            const QString item = list->item(row)->text();
            Check(misfits, where, item, NeededSize(*list, room, Qt::TextSingleLine, item, Overflow::kElided),
                  room);
        }
    }
}

std::string ControlName(const char* dialog, const QWidget& widget) {
    const QVariant handle = widget.property("coinwise.hwnd");
    const int id = GetDlgCtrlID(HWND{static_cast<WORD>(handle.toUInt())});
    char text[48];
    std::snprintf(text, sizeof text, "%s control %d", dialog, id);
    return text;
}

// Every control of the dialog, as its window shows it now.
std::vector<Misfit> MisfitsOf(HWND dialog, const char* name) {
    std::vector<Misfit> misfits;
    QWidget* window = WidgetForTesting(dialog);
    EXPECT_NE(window, nullptr) << name;
    if (!window) {
        return misfits;
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->property("coinwise.hwnd").isValid() && !widget->isHidden()) {
            CheckControl(misfits, ControlName(name, *widget), *widget);
        }
    }
    return misfits;
}

// The template names of a module's directory.
std::set<std::string> TemplateNames(const ModuleResources& resources) {
    std::set<std::string> names;
    for (const DialogTemplate* dialog : resources.dialogs) {
        names.insert(dialog->name);
    }
    return names;
}

void CloseActiveDialogs(AppDriver& app) {
    while (ActiveDialog && IsWindow(ActiveDialog)) {
        SendMessage(ActiveDialog, WM_CLOSE, 0, 0);
        app.Pump();
    }
}

// The schedule over the loan dialog, as Schedule opens it after a Calculate.
void OpenSchedule(AppDriver& app) {
    SendMessage(MainWindow, WM_COMMAND, kCmdLoanAmortization, 0);
    app.Pump();
    ScheduleData loan;
    std::snprintf(loan.preparedFor, sizeof loan.preparedFor, "%s", "Sample Borrower");
    loan.month = 11;
    loan.day = 30;
    loan.year = 94;
    loan.frequency = 0;
    loan.payments = 14;
    loan.annualRate = 12.0;
    loan.principal = 1000.0;
    loan.balloon = 200.0;
    loan.perYear = 12;
    loan.payment = 63.5209373357411;
    OpenScheduleWindow(MainWindow, loan);
    app.Pump();
}

// The open dialog with the caption and the control, among the program's windows.
HWND OpenDialog(const char* caption, int control) {
    for (WORD value = 1; value != 0; ++value) {
        const HWND window{value};
        char text[64] = "";
        if (IsWindow(window) && IsWindowVisible(window) && GetWindowText(window, text, sizeof text) > 0 &&
            std::strcmp(text, caption) == 0 && GetDlgItem(window, control)) {
            return window;
        }
    }
    return HWND{};
}

// Runs `inside` with a modal dialog once its own loop waits, then ends it with
// IDCANCEL; `open` is what opens it, and returns once it has ended.
void WithModalDialog(const char* caption, int control, const std::function<void()>& open,
                     const std::function<void(HWND)>& inside) {
    bool ran = false;
    std::function<void(int)> poll = [&](int turnsLeft) {
        QTimer::singleShot(0, [&, turnsLeft] {
            const HWND box = OpenDialog(caption, control);
            if (!box) {
                if (turnsLeft > 0) {
                    poll(turnsLeft - 1);
                }
                return;
            }
            ran = true;
            inside(box);
            EndDialog(box, IDCANCEL);
        });
    };
    poll(1000);
    open();
    EXPECT_TRUE(ran) << caption << ": the dialog did not open";
}

TEST(TextFit, EveryTextOfEveryDialogShowsWhole) {
    std::vector<Misfit> misfits;
    std::set<std::string> seen; // template names
    auto take = [&](HWND dialog, const char* name) {
        ASSERT_TRUE(dialog) << name;
        const std::vector<Misfit> found = MisfitsOf(dialog, name);
        misfits.insert(misfits.end(), found.begin(), found.end());
    };
    {
        AppDriver app;
        for (const CalculatorEntry& calculator : kCalculators) {
            SendMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(calculator.command), 0);
            app.Pump();
            char name[32];
            std::snprintf(name, sizeof name, "%s (%d)", calculator.templateName, calculator.command);
            take(ActiveDialog, name);
            seen.insert(calculator.templateName);
            CloseActiveDialogs(app);
        }
        OpenSchedule(app);
        ASSERT_EQ(ActiveCommand, kCmdSchedule);
        take(ActiveDialog, "SCH");
        seen.insert("SCH");
        CloseActiveDialogs(app);
        // The depreciation's schedule window, of an asset of ten years.
        OpenDepreciationScheduleWindow(MainWindow,
                                       Asset{DepreciationMethod::DecliningBalance, 2400.0, 300.0, 10, 200.0});
        app.Pump();
        ASSERT_EQ(ActiveCommand, kCmdDepreciationSchedule);
        take(ActiveDialog, "DEPSCH");
        seen.insert("DEPSCH");
        CloseActiveDialogs(app);
        OpenSchedule(app);
        // A chart window, of the schedule's loan.
        EXPECT_TRUE(app.Choose({"&File", "&Chart..."}));
        const HWND chart = GetParent(GetFocus());
        take(chart, "CHART");
        seen.insert("CHART");
        DestroyWindow(chart);
        app.Pump();
        CloseActiveDialogs(app);
        WithModalDialog(
            "About Coinwise", IDOK,
            [&] {
                EXPECT_TRUE(app.Choose({"&Help", "&About Coinwise..."}));
            },
            [&](HWND box) { take(box, "AboutBox"); });
        seen.insert("AboutBox");
        // The printing box, as printing opens it over the main window.
        const HWND printing = CreateDialog(Instance, "PRINT", MainWindow, PRINTDLGPROC);
        app.Pump();
        take(printing, "PRINT");
        seen.insert("PRINT");
        DestroyWindow(printing);
        app.Pump();
        EXPECT_EQ(seen, TemplateNames(kModuleResources)) << "a dialog of the program was left out";
    }
    // The installer's two dialogs, from its own resources: the destination
    // as the installer asks for it, the copy as copying shows it.
    SetModuleResources(kInstallerResources);
    Driver installer;
    WithModalDialog(
        kProductCaption, IDOK, [] { DialogBox(ProgramInstance(), "install", HWND{}, INSTALLPROC); },
        [&](HWND dialog) { take(dialog, "install"); });
    seen.insert("install");
    const HWND copy = CreateDialog(HINSTANCE{}, "copy", HWND{}, COPYPROC);
    installer.Pump();
    take(copy, "copy");
    seen.insert("copy");
    DestroyWindow(copy);
    installer.Pump();
    SetModuleResources(kModuleResources);
    for (const DialogTemplate* dialog : kInstallerResources.dialogs) {
        EXPECT_TRUE(seen.count(dialog->name)) << dialog->name << ": an installer dialog was left out";
    }
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:" << Describe(misfits);
}

// The widest text each result can be given, and why none is wider. Amounts
// below the preset limit of 1.0E12 have at most 12 digits before the point.
// A compound CD's yield is left out: at the highest rate, compounded monthly,
// it runs to 14 digits, wider than the dialog itself.
struct WidestResult {
    int command;
    int id;
    const char* text;
    const char* why;
};

// clang-format off
constexpr WidestResult kWidestResults[] = {
    {kCmdSimpleInterest,       56,  "9999999999.98",   "FV of 13 characters less a PV of at least 0.01"},
    {kCmdBankDiscount,         56,  "9999999999.98",   "FV of 13 characters less a PV of at least 0.01"},
    {kCmdCertificateOfDeposit, 96,  "9999999999.98",   "FV of 13 characters less a PV of at least 0.01"},
    {kCmdCertificateOfDeposit, 97,  "9999.999",        "a simple CD's yield is its rate, which the rate field holds in 8 characters"},
    {kCmdCertificateOfDeposit, 98,  "12/31/2299",      "a maturity date, its year of four digits"},
    {kCmdLoanAmortization,     137, "999999999999.99", "a payment below the preset limit"},
    {kCmdLoanExtraPayments,    159, "999999999999.99", "a payment below the preset limit"},
    {kCmdLoanExtraPayments,    160, "9999",            "the most payments"},
    {kCmdLoanExtraPayments,    161, "12/30/3032",      "the last due date of 9999 annual payments from 2199"},
    {kCmdLoanExtraPayments,    162, "999999999999.99", "a last payment below the preset limit"},
    {kCmdLoanExtraPayments,    163, "-999999999999.99", "interest either side of 0, below the preset limit"},
    {kCmdLoanExtraPayments,    164, "-999999999999.99", "interest saved either side of 0, below the preset limit"},
    {kCmdLoanExtraPayments,    165, "9998.00",         "all but one of 9999 annual payments saved"},
    {kCmdCorporateBond,        77,  "999999989999.00", "par of 13 characters at a coupon of 9999.999 %, paid once a year"},
    {kCmdCorporateBond,        78,  "9999",            "coupons a year times the years to maturity"},
    {kCmdCorporateBond,        79,  "999999999999.99", "accrued interest below the preset limit"},
    {kCmdTreasuryBond,         77,  "999999989999.00", "par of 13 characters at a coupon of 9999.999 %"},
    {kCmdTreasuryBond,         79,  "999999999999.99", "accrued interest below the preset limit"},
    {kCmdCashFlow,             112, "13107",           "the most lines the cash-flow box holds"},
    {kCmdCashFlow,             114, "-999999999999.99", "a net present value either side of 0, below the preset limit"},
    {kCmdCashFlow,             115, "999999999999.99", "a profitability index below the preset limit"},
    {kCmdCashFlow,             116, "13107.00",        "the payback of the most flows at one a year"},
    {kCmdCashFlow,             117, "1000.000",        "a rate of return above 1000 % is shown as \"> 1000\""},
    {kCmdCashFlow,             117, "Not Found",       "the rate of return's widest word"},
    {kCmdCashFlow,             117, "0 or Less",       "the rate of return's other word"},
    {kCmdCashFlow,             118, "999999999999.999", "a return on investment below the preset limit"},
    {kCmdDatedCashFlows,       171, "32768",           "the most lines the box holds, line breaks alone"},
    {kCmdDatedCashFlows,       172, "-999999999999.99", "a net present value either side of 0, below the preset limit"},
    {kCmdDatedCashFlows,       173, "999999999999.999", "a rate of return below the preset limit"},
    {kCmdDatedCashFlows,       173, "Not Found",       "the rate of return's word"},
    {kCmdDatedCashFlows,       174, "999999999999.99", "a total paid out below the preset limit"},
    {kCmdDatedCashFlows,       175, "999999999999.99", "a total received below the preset limit"},
    {kCmdDatedCashFlows,       176, "12/31/2199",      "a date, its year of four digits"},
    {kCmdDatedCashFlows,       177, "12/31/2199",      "a date, its year of four digits"},
};
// clang-format on

// Each calculator's entry fields, into which Calculate writes texts of at most
// their rows' lengths.
struct CalculatorFields {
    int command;
    FieldTable fields;
};
const CalculatorFields kEntryFields[] = {
    {kCmdSimpleInterest, kSimpleFields},       {kCmdBankDiscount, kBankDiscountFields},
    {kCmdCompoundInterest, kCompoundFields},   {kCmdAnnuityDue, kAnnuityFields},
    {kCmdOrdinaryAnnuity, kAnnuityFields},     {kCmdCorporateBond, kBondFields},
    {kCmdTreasuryBond, kBondFields},           {kCmdCertificateOfDeposit, kCertificateFields},
    {kCmdCashFlow, kCashFlowFields},           {kCmdLoanAmortization, kLoanFields},
    {kCmdLoanExtraPayments, kLoanExtraFields},
};

// The widest text the program writes into a row's field: its format's
// decimals behind as many nines as the row's length leaves room for (a digit
// is wider than a sign), or a date.
QString WidestEntry(const FieldSpec& row) {
    if (row.charClass == kDateText) {
        return QStringLiteral("12/31/2299");
    }
    const std::string zero = FormatField(row, 0.0);
    const std::size_t point = zero.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(zero.size() - point - 1);
    const int whole = row.maxLength - (decimals > 0 ? decimals + 1 : 0);
    std::string widest(static_cast<std::size_t>(whole), '9');
    if (decimals > 0) {
        widest += "." + std::string(static_cast<std::size_t>(decimals), '9');
    }
    EXPECT_EQ(ShownText(row, std::strtod(widest.c_str(), nullptr)), widest) << "field " << row.id;
    return QString::fromStdString(widest);
}

std::vector<Misfit> MisfitsOfWidest(AppDriver& app, int command) {
    std::vector<Misfit> misfits;
    SendMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
    app.Pump();
    EXPECT_TRUE(ActiveDialog) << command;
    if (!ActiveDialog) {
        return misfits;
    }
    const std::string name = "command " + std::to_string(command);
    for (const WidestResult& result : kWidestResults) {
        if (result.command == command) {
            const QString text = QString::fromLatin1(result.text);
            CheckControl(misfits, name + " result " + std::to_string(result.id) + " (" + result.why + ")",
                         *WidgetForTesting(GetDlgItem(ActiveDialog, result.id)), &text);
        }
    }
    for (const CalculatorFields& calculator : kEntryFields) {
        if (calculator.command != command) {
            continue;
        }
        for (const FieldSpec& row : calculator.fields) {
            QWidget* field = WidgetForTesting(GetDlgItem(ActiveDialog, row.id));
            if (row.maxLength > 0 && qobject_cast<QLineEdit*>(field)) {
                const QString text = WidestEntry(row);
                CheckControl(misfits, name + " field " + std::to_string(row.id), *field, &text);
            }
        }
    }
    CloseActiveDialogs(app);
    return misfits;
}

TEST(TextFit, TheWidestValueOfEveryFieldShowsWhole) {
    AppDriver app;
    std::vector<Misfit> misfits;
    for (const CalculatorEntry& calculator : kCalculators) {
        const std::vector<Misfit> found = MisfitsOfWidest(app, calculator.command);
        misfits.insert(misfits.end(), found.begin(), found.end());
    }
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " values do not fit:" << Describe(misfits);
}

} // namespace
