// The dialog templates of the calculators, the About box and the printing box,
// in dialog units.
#pragma once

#include "platform/kernel/module_resources.h"

// Each template is defined as a const at namespace scope in a source file that includes this
// header. A const there has internal linkage by default, so without the extern seen first from
// here, other files could not link to it.
extern const DialogTemplate kCompoundTemplate;
extern const DialogTemplate kSimpleTemplate;
extern const DialogTemplate kBkdTemplate;
extern const DialogTemplate kCofDTemplate;
extern const DialogTemplate kAnnuityTemplate;
extern const DialogTemplate kBondTemplate;
extern const DialogTemplate kAmortTemplate;
extern const DialogTemplate kSchTemplate;
extern const DialogTemplate kAboutBoxTemplate;
extern const DialogTemplate kPrintTemplate;
extern const DialogTemplate kCashFlowTemplate;
extern const DialogTemplate kLoanExtraTemplate;
extern const DialogTemplate kCompareTemplate;
extern const DialogTemplate kDatedFlowTemplate;
extern const DialogTemplate kChartTemplate;
extern const DialogTemplate kRateConversionTemplate;
extern const DialogTemplate kDepreciationTemplate;
// Its text control takes its id from ScheduleControl, so renumbering that id changes this window
// too.
extern const DialogTemplate kDepreciationScheduleTemplate;
