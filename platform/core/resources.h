// A program's resources as the windowing layer turns them into pixels: the
// shapes and their lookup by name are the kernel's (module_resources.h).
#pragma once

#include "platform/kernel/module_resources.h"

#include <string>

// Writes the picture to a PNG file `size` pixels square. Enlarging repeats
// whole pixels, so the drawing keeps its hard edges at any size; shrinking
// averages them, so that no outline drops out. False when the picture is
// empty or not square, or the file cannot be written.
bool SaveImagePng(const ImageTemplate& image, int size, const std::string& pngPath);
