// The program's pictures: the icon `Fin` of the main window and the bitmap
// `logo` of the About box, drawn as rows of palette letters.

#include "resources/images.h"

#include <iterator>
#include <string_view>

namespace {

// True when every row has the given number of characters.
template <std::size_t N> constexpr bool RowsAreWide(const char* const (&rows)[N], std::size_t width) {
    for (const char* row : rows) {
        if (std::string_view(row).size() != width) {
            return false;
        }
    }
    return true;
}

// The icon's colours, all of them from the standard 16-colour VGA palette.
constexpr PaletteEntry kFinPalette[] = {
    {'.', RGB(255, 255, 255)}, // white: the field around the sack
    {'W', RGB(255, 255, 255)}, // white: the shine on the sack
    {'K', RGB(0, 0, 0)},       // black: outlines
    {'Y', RGB(255, 255, 0)},   // yellow: the lit side of the sack
    {'O', RGB(128, 128, 0)},   // olive: the shaded side of the sack
    {'G', RGB(0, 128, 0)},     // dark green: the dollar sign
    {'r', RGB(255, 0, 0)},     // red: the lit part of the cord
    {'R', RGB(128, 0, 0)},     // dark red: the cord
    {'L', RGB(192, 192, 192)}, // light grey: the slab's top and front edge
    {'D', RGB(128, 128, 128)}, // dark grey: the slab's front and the sack's shadow
};

// A money sack marked with a dollar sign, tied with a cord at the neck,
// standing on a grey slab; one row of pixels per line.
// clang-format off
constexpr const char* kFinRows[] = {
    "................................",
    "..........KK..KKKK..KK..........",
    ".........KYYKKYYYOKKYOK.........",
    ".........KYYYOYYYOOYOOK.........",
    "..........KYYOYYYOYOOK..........",
    "...........KYOYYYOYOK...........",
    ".........KK.KYYYYOOK.KK.........",
    "........KrrKrrrRRRRRKRRK........",
    "........KRRKRRRRRRRRKRRK........",
    ".........KK.KYYYYOOK.KK.........",
    "..........KKYYYYYOOOKK..........",
    "........KKYYYYYYYYYOOOKK........",
    "......KKYWWYYYYYYYYYYOOOKK......",
    ".....KYWWWYYYYYGGYYYYYYOOOK.....",
    "....KYWWWYYYYGGGGGGYYYYOOOOK....",
    "....KYYWYYYYGGYGGYGGYYYOOOOK....",
    "...KYYYYYYYYGGYGGYYYYYYYOOOOK...",
    "...KYYYYYYYYYGGGGGYYYYYYOOOOK...",
    "...KYYYYYYYYYYGGGGGYYYYOOOOOK...",
    "...KOYYYYYYYYYYGGYGGYYYOOOOOK...",
    "...KOYYYYYYYGGYGGYGGYYYOOOOOK...",
    "...KOOYYYYYYYGGGGGGYYYOOOOOOK...",
    "...KOOYYYYYYYYYGGYYYYYOOOOOOK...",
    ".KKKKOOOYYYYYYYYYYYYOOOOOOKKKK..",
    ".KLLLKOOOOOOOOOOOOOOOOOOOOKLLLK.",
    ".KLLLLKKKKKKKKKKKKKKKKKKKKDDDDK.",
    ".KLLLLLLDDDDDDDDDDDDDDDDDDDDLLK.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    ".KLLLLLLLLLLLLLLLLLLLLLLLLLLLLK.",
    ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    "................................",
};
// clang-format on

// The logo is one bit per pixel: black on white.
constexpr PaletteEntry kLogoPalette[] = {
    {'.', RGB(255, 255, 255)}, // white
    {'#', RGB(0, 0, 0)},       // black
};

// A coin marked with a dollar sign above the name in bold letters; one row of
// pixels per line.
// clang-format off
constexpr const char* kLogoRows[] = {
    "..........................................................................",
    "..................................######..................................",
    "................................##########................................",
    "..............................#####....#####..............................",
    ".............................####..####..####.............................",
    ".............................###.########.###.............................",
    "............................###.####..####.###............................",
    "............................##.###......###.##............................",
    "...........................###.##..#..#..##.###...........................",
    "...........................##.###..#..######.##...........................",
    "...........................##.####.....#####.##...........................",
    "...........................##.#####.....####.##...........................",
    "...........................##.######..#..###.##...........................",
    "...........................###.##..#..#..##.###...........................",
    "............................##.###......###.##............................",
    "............................###.####..####.###............................",
    ".............................###.########.###.............................",
    ".............................####..####..####.............................",
    "..............................#####....#####..............................",
    "................................##########................................",
    "..................................######..................................",
    "..........................................................................",
    "..........................................................................",
    "..........................................................................",
    ".......#####............##.......................##.......................",
    "......#######...........##.......................##.......................",
    ".....###...##.............................................................",
    ".....##.........#####...##..##.###...##......##..##...######...#####......",
    ".....##........#######..##..#######..##......##..##..#######..#######.....",
    ".....##........##...##..##..###..##..##......##..##..##.......##...##.....",
    ".....##........##...##..##..##...##..##..##..##..##..######...#######.....",
    ".....##........##...##..##..##...##..##..##..##..##...######..#######.....",
    ".....###...##..##...##..##..##...##..##..##..##..##.......##..##..........",
    "......#######..#######..##..##...##..##########..##..#######..#######.....",
    ".......#####....#####...##..##...##...###..###...##..######....#####......",
    "..........................................................................",
};
// clang-format on

static_assert(std::size(kFinPalette) <= 16, "the icon has at most 16 colours");
static_assert(std::size(kFinRows) == 32 && RowsAreWide(kFinRows, 32), "the icon is 32x32");
static_assert(std::size(kLogoPalette) == 2, "the logo is monochrome");
static_assert(std::size(kLogoRows) == 36 && RowsAreWide(kLogoRows, 74), "the logo is 74 wide and 36 high");

} // namespace

const ImageTemplate kFinIcon = {"Fin", kFinPalette, kFinRows};
const ImageTemplate kLogoBitmap = {"logo", kLogoPalette, kLogoRows};
