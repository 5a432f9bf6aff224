// The directory of the program's resources, by which the platform finds them.

#include "platform/resources.h"
#include "resources/dialogs.h"
#include "resources/images.h"
#include "resources/menu.h"

namespace {

// clang-format off
constexpr const DialogTemplate* kDialogs[] = {
    &kCompoundTemplate,
    &kSimpleTemplate,
    &kBkdTemplate,
    &kAnnuityTemplate,
    &kCashFlowTemplate,
};
// clang-format on
constexpr const MenuTemplate* kMenus[] = {&kFinanceMenu};
constexpr const ImageTemplate* kIcons[] = {&kFinIcon};
constexpr const ImageTemplate* kBitmaps[] = {&kLogoBitmap};

} // namespace

const ModuleResources kModuleResources = {kDialogs, kMenus, kIcons, kBitmaps};
