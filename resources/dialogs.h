// The dialog templates of the calculators, the About box and the printing box,
// in dialog units.
#pragma once

#include "platform/resources.h"

extern const DialogTemplate kCompoundTemplate;
extern const DialogTemplate kSimpleTemplate;
extern const DialogTemplate kBkdTemplate;
extern const DialogTemplate kAnnuityTemplate;
extern const DialogTemplate kAboutBoxTemplate;
extern const DialogTemplate kPrintTemplate;
