/*
 * Lays out the main window's menu as constant tables: the bar holds popups, and a popup's last
 * member refers to the array of its own items, so an inner array is defined before the one that
 * nests it. Popups and separators carry 0 because they send no command. A chosen item reaches
 * MAINWNDPROC as WM_COMMAND with its number, where OnCommand tries the calculator table first and
 * its own switch second.
 */
#include "resources/menu.h"

#include <string_view>

namespace {

// clang-format off
using Item = MenuItemTemplate;

// The text behind \t only displays a shortcut; the key itself works through the accelerator table,
// so the two must be changed together. Except for Exit, the commands here are enabled or greyed by
// number in OnInitMenuPopup when a popup opens.
constexpr Item kFileItems[] = {
    {Item::Command,   "&Open...\tCtrl+O",            kCmdOpen,        {}},
    {Item::Command,   "&Save\tCtrl+S",               kCmdSave,        {}},
    {Item::Command,   "Save &As...\tCtrl+Shift+S",   kCmdSaveAs,      {}},
    {Item::Separator, nullptr,                      0,               {}},
    {Item::Command,   "&Print...\tCtrl+P",           kCmdPrint,       {}},
    {Item::Command,   "&Chart...\tCtrl+G",           kCmdChart,       {}},
    {Item::Command,   "&Export...\tCtrl+E",          kCmdExport,      {}},
    {Item::Command,   "Copy &Results\tCtrl+Shift+C", kCmdCopyResults, {}},
    {Item::Separator, nullptr,                      0,               {}},
    {Item::Command,   "E&xit",                      kCmdExit,        {}},
};

constexpr Item kAnnuityItems[] = {
    {Item::Command, "&Annuity Due (Save)",      kCmdAnnuityDue,      {}},
    {Item::Command, "&Ordinary Annuity (Loan)", kCmdOrdinaryAnnuity, {}},
};

constexpr Item kBondItems[] = {
    {Item::Command, "&Corporate Bond", kCmdCorporateBond, {}},
    {Item::Command, "&Treasury Bond",  kCmdTreasuryBond,  {}},
};

// OnCommand's switch has no case for these commands or those of the two nested popups: each needs
// its row in kCalculators, or it falls through to the default window procedure.
constexpr Item kCalculationsItems[] = {
    {Item::Command, "&Simple Interest",         kCmdSimpleInterest,       {}},
    {Item::Command, "&Bank Discount",           kCmdBankDiscount,         {}},
    {Item::Command, "&Compound Interest",       kCmdCompoundInterest,     {}},
    {Item::Popup,   "&Annuity",                 0,                        kAnnuityItems},
    {Item::Popup,   "&Bond",                    0,                        kBondItems},
    {Item::Command, "Certificate of &Deposit",  kCmdCertificateOfDeposit, {}},
    {Item::Command, "Discounted Cash &Flow",    kCmdCashFlow,             {}},
    {Item::Command, "&Loan Amortization",       kCmdLoanAmortization,     {}},
    {Item::Command, "Loan with &Extra Payments", kCmdLoanExtraPayments,   {}},
    {Item::Command, "Co&mpare Loans",            kCmdCompareLoans,        {}},
    {Item::Command, "Da&ted Cash Flows",         kCmdDatedCashFlows,      {}},
    {Item::Command, "De&preciation",             kCmdDepreciation,        {}},
    {Item::Command, "Interest &Rate Conversion", kCmdRateConversion,      {}},
};

constexpr Item kHelpItems[] = {
    {Item::Command,   "&Contents",          kCmdHelpContents, {}},
    {Item::Command,   "&Keyboard",          kCmdHelpKeyboard, {}},
    {Item::Command,   "Using &Help",        kCmdUsingHelp,    {}},
    {Item::Separator, nullptr,              0,                {}},
    {Item::Command,   "&About Coinwise...", kCmdAbout,        {}},
};

// "&Calculations" must stay at position 1: the menu is greyed by position.
constexpr Item kMenuBar[] = {
    {Item::Popup, "&File",         0, kFileItems},
    {Item::Popup, "&Calculations", 0, kCalculationsItems},
    {Item::Popup, "&Help",         0, kHelpItems},
};
// clang-format on
static_assert(std::string_view(kMenuBar[kCalculationsPosition].text) == "&Calculations",
              "the menu is greyed by position");

} // namespace

// RegisterMainClass names the menu by this same string in lpszMenuName, so both must change
// together.
const MenuTemplate kFinanceMenu = {"FinanceMenu", kMenuBar};
