// The menu of the main window and its command numbers.
#pragma once

#include "platform/kernel/module_resources.h"

enum MenuCommand : int {
    kCmdAbout = 500,
    kCmdSimpleInterest = 501,
    kCmdCompoundInterest = 502,
    kCmdAnnuityDue = 503,
    kCmdOrdinaryAnnuity = 504,
    kCmdCorporateBond = 505,
    kCmdTreasuryBond = 506,
    kCmdCertificateOfDeposit = 507,
    kCmdCashFlow = 508,
    kCmdLoanAmortization = 509,
    kCmdHelpContents = 510,
    kCmdHelpKeyboard = 511,
    kCmdUsingHelp = 512,
    kCmdPrint = 517,
    kCmdExit = 519,
    kCmdSchedule = 520, // posted by the loan dialog's Schedule button; not on the menu
    kCmdBankDiscount = 521,
    kCmdOpen = 522, // the File menu's calculations on disk
    kCmdSave = 523,
    kCmdSaveAs = 524,
    kCmdExport = 525,            // the open calculator or schedule to a file
    kCmdCopyResults = 526,       // the same to the clipboard
    kCmdChart = 527,             // a chart window of the open loan or cash flow
    kCmdLoanExtraPayments = 528, // the loan with extra payments
    kCmdCompareLoans = 529,      // up to three loans side by side
    kCmdDatedCashFlows = 530,    // cash flows on dates of their own
    kCmdDepreciation = 531,
    kCmdRateConversion = 532,       // nominal and effective annual rates
    kCmdDepreciationSchedule = 533, // posted by the depreciation dialog's Schedule button; not on the menu
};

// Whether the command is a schedule window's: the loan's or the
// depreciation's, each standing in for the calculator that opened it.
constexpr bool IsScheduleWindow(int command) {
    return command == kCmdSchedule || command == kCmdDepreciationSchedule;
}

// The menu-bar position of "&Calculations", by which UpdateMenuState greys it.
inline constexpr int kCalculationsPosition = 1;

extern const MenuTemplate kFinanceMenu;
