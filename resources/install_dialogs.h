// The installer's dialog templates and its own directory of resources; the
// calculator's resources are no part of it.
#pragma once

#include "platform/kernel/module_resources.h"

extern const DialogTemplate kInstallTemplate;
extern const DialogTemplate kCopyTemplate;
// The directory the installer hands the platform (as its kModuleResources).
extern const ModuleResources kInstallerResources;
