// The installer's directory of resources, under the name the platform's main()
// looks for: its two dialogs and nothing else. A tool that shows the
// installer's dialogs beside the calculator's takes kInstallerResources.

#include "platform/kernel/module_resources.h"
#include "resources/install_dialogs.h"

const ModuleResources kModuleResources = kInstallerResources;
