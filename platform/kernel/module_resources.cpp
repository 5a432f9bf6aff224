// Finding a program's resources by name.

#include "platform/kernel/module_resources.h"

namespace {

// Only the address is kept, so the directory handed over must outlive every lookup. While this is
// null, each Find function answers null.
const ModuleResources* Module = nullptr;

// Searches in list order: null entries are skipped, the comparison is exact and case-sensitive,
// and of two items with the same name the first wins. An unknown name gives null.
template <class Item> const Item* FindNamed(std::span<const Item* const> items, std::string_view name) {
    for (const Item* item : items) {
        if (item && name == item->name) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

void SetModuleResources(const ModuleResources& resources) {
    Module = &resources;
}

const DialogTemplate* FindDialogTemplate(std::string_view name) {
    return Module ? FindNamed(Module->dialogs, name) : nullptr;
}
const MenuTemplate* FindMenuTemplate(std::string_view name) {
    return Module ? FindNamed(Module->menus, name) : nullptr;
}
const ImageTemplate* FindIconTemplate(std::string_view name) {
    return Module ? FindNamed(Module->icons, name) : nullptr;
}
const ImageTemplate* FindBitmapTemplate(std::string_view name) {
    return Module ? FindNamed(Module->bitmaps, name) : nullptr;
}
const AcceleratorTemplate* FindAcceleratorTemplate(std::string_view name) {
    return Module ? FindNamed(Module->accelerators, name) : nullptr;
}
