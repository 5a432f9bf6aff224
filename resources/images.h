// The program's pictures, listed in its resource directory.
#pragma once

#include "platform/kernel/module_resources.h"

// `Fin`, the icon of the main window: 32x32 in 16 colours, a money sack marked
// with a dollar sign standing on a grey slab, on a white field.
extern const ImageTemplate kFinIcon;

// `logo`, the bitmap of the About box: 74 by 36 pixels, black on white.
extern const ImageTemplate kLogoBitmap;
