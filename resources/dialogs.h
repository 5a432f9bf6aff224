// The dialog templates of the calculators, in dialog units.
#pragma once

#include "platform/resources.h"

extern const DialogTemplate kCompoundTemplate;
