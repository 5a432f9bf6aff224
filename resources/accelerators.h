// The main window's accelerator table: the keys that give menu commands from
// anywhere in the program.
#pragma once

#include "platform/kernel/module_resources.h"

extern const AcceleratorTemplate kFinanceAccelerators;
