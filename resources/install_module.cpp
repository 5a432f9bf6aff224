// The installer's directory of resources: its two dialogs and nothing else.

#include "platform/resources.h"
#include "resources/install_dialogs.h"

namespace {

constexpr const DialogTemplate* kDialogs[] = {&kInstallTemplate, &kCopyTemplate};

} // namespace

const ModuleResources kModuleResources = {kDialogs, {}, {}, {}};
