// The dialog templates of the calculators, in dialog units.
#pragma once

#include "platform/resources.h"

extern const DialogTemplate kCompoundTemplate;
extern const DialogTemplate kSimpleTemplate;
extern const DialogTemplate kBkdTemplate;
extern const DialogTemplate kAnnuityTemplate;
extern const DialogTemplate kCashFlowTemplate;
