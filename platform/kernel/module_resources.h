// The shapes of a program's resources: dialog templates, menus, icons and
// bitmaps, as constant data. A program lists its resources in one
// ModuleResources directory, and the platform finds them there by name, as the
// resource loader of a module would. Finding them needs no window, so what
// reads a template's plain data (the saved calculations' format) builds
// without Qt.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <span>
#include <string_view>

enum class ControlClass : std::uint8_t {
    Static,  // texts, frames
    Button,  // push buttons, radio buttons, group boxes
    Edit,    // entry fields, single-line or ES_MULTILINE
    ListBox, // lists of texts with at most one selected
    Custom,  // a window of a class the program registered (RegisterClass), named by `className`
};

// One control of a dialog template; positions and sizes are in dialog units.
struct ControlTemplate {
    int id;
    ControlClass cls;
    DWORD style; // WS_ and class styles; WS_CHILD and WS_VISIBLE are implied
    const char* text;
    short x, y, cx, cy;
    const char* className = nullptr; // ControlClass::Custom only: the registered class
};

struct FontSpec {
    const char* face;
    int pointSize;
};

struct DialogTemplate {
    const char* name;
    const char* caption;
    DWORD style;
    FontSpec font;
    short x, y, cx, cy;
    std::span<const ControlTemplate> controls;
};

// A menu is a tree of items; a popup item has children and no command.
struct MenuItemTemplate {
    enum Kind : std::uint8_t { Command, Separator, Popup };
    Kind kind;
    const char* text;
    int command;
    std::span<const MenuItemTemplate> items; // Popup only
};

struct MenuTemplate {
    const char* name;
    std::span<const MenuItemTemplate> items;
};

// An accelerator table: keys that give the main window a command wherever the
// keyboard is in the program. `key` is a virtual key (VK_ or an upper-case
// letter or digit); the flags say which of Ctrl, Shift and Alt go with it,
// exactly: Ctrl+P is not Ctrl+Shift+P.
inline constexpr BYTE FVIRTKEY = 0x01; // the key is a virtual key (always, here)
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct AcceleratorEntry {
    BYTE flags;
    WORD key;
    WORD command;
};
struct AcceleratorTemplate {
    const char* name;
    std::span<const AcceleratorEntry> entries;
};

// A picture as rows of palette letters, one string per row, all rows as wide as
// the first; a letter missing from the palette is transparent.
struct PaletteEntry {
    char letter;
    COLORREF colour;
};
struct ImageTemplate {
    const char* name;
    std::span<const PaletteEntry> palette;
    std::span<const char* const> rows;
};

struct ModuleResources {
    std::span<const DialogTemplate* const> dialogs;
    std::span<const MenuTemplate* const> menus;
    std::span<const ImageTemplate* const> icons;
    std::span<const ImageTemplate* const> bitmaps;
    std::span<const AcceleratorTemplate* const> accelerators;
};

// Each program defines its directory in its resources; the platform's own
// main() hands it over before WinMain runs. Tests hand over theirs themselves.
extern const ModuleResources kModuleResources;
void SetModuleResources(const ModuleResources& resources);

const DialogTemplate* FindDialogTemplate(std::string_view name);
const MenuTemplate* FindMenuTemplate(std::string_view name);
const ImageTemplate* FindIconTemplate(std::string_view name);
const ImageTemplate* FindBitmapTemplate(std::string_view name);
const AcceleratorTemplate* FindAcceleratorTemplate(std::string_view name);
