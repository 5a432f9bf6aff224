// The directory of the program's resources, by which the platform finds them.

#include "platform/kernel/module_resources.h"
#include "resources/accelerators.h"
#include "resources/dialogs.h"
#include "resources/images.h"
#include "resources/menu.h"

namespace {

// One template a line, so that each calculator's line stands on its own.
// clang-format off
constexpr const DialogTemplate* kDialogs[] = {
    &kCompoundTemplate,
    &kSimpleTemplate,
    &kBkdTemplate,
    &kCofDTemplate,
    &kAnnuityTemplate,
    &kBondTemplate,
    &kAmortTemplate,
    &kSchTemplate,
    &kAboutBoxTemplate,
    &kPrintTemplate,
    &kCashFlowTemplate,
    &kLoanExtraTemplate,
    &kCompareTemplate,
    &kDatedFlowTemplate,
    &kChartTemplate,
    &kRateConversionTemplate,
    &kDepreciationTemplate,
    &kDepreciationScheduleTemplate,
};
// clang-format on
constexpr const MenuTemplate* kMenus[] = {&kFinanceMenu};
constexpr const ImageTemplate* kIcons[] = {&kFinIcon};
constexpr const ImageTemplate* kBitmaps[] = {&kLogoBitmap};
constexpr const AcceleratorTemplate* kAccelerators[] = {&kFinanceAccelerators};

} // namespace

const ModuleResources kModuleResources = {kDialogs, kMenus, kIcons, kBitmaps, kAccelerators};
