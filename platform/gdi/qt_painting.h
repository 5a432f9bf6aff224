// Inside the platform: the drawing services' part in the toolkit's paint
// events, handed to the windows as the platform starts.
#pragma once

// From here on a dialog's paint event sends its procedure WM_PAINT, inside
// which BeginPaint gives it a context of the client area.
void InstallDialogPainting();
