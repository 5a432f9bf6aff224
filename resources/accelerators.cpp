#include "resources/accelerators.h"

#include "resources/menu.h"

namespace {

// Each key is also shown after its item's text in the menu ("\tCtrl+P"). The
// keys entry fields use (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Ctrl+A) stay theirs.
// clang-format off
constexpr AcceleratorEntry kEntries[] = {
    // flags                         key  command
    {FVIRTKEY | FCONTROL,            'O', kCmdOpen},
    {FVIRTKEY | FCONTROL,            'S', kCmdSave},
    {FVIRTKEY | FCONTROL | FSHIFT,   'S', kCmdSaveAs},
    {FVIRTKEY | FCONTROL,            'P', kCmdPrint},
    {FVIRTKEY | FCONTROL,            'G', kCmdChart},
    {FVIRTKEY | FCONTROL,            'E', kCmdExport},
    {FVIRTKEY | FCONTROL | FSHIFT,   'C', kCmdCopyResults},
};
// clang-format on

} // namespace

const AcceleratorTemplate kFinanceAccelerators = {"FinanceAccelerators", kEntries};
