// The About box: the logo, drawn from the program's bitmap at every paint,
// and "Financial Analysis Tools"; only OK (or Enter) closes it.

#include "platform/core/user.h"
#include "platform/gdi/gdi.h"
#include "shell/shell.h"
#include "state/app_state.h"

namespace {

// Where the logo goes, in pixels of the box's client area: inside its frame.
constexpr POINT kLogoPosition = {107, 32};

// The logo while the box is open: loaded at its first paint, freed when it closes.
HBITMAP LogoBitmap;

void FreeLogo() {
    if (LogoBitmap) {
        DeleteObject(LogoBitmap);
        LogoBitmap = HBITMAP{};
    }
}

void OnPaint(HWND dialog) {
    if (!LogoBitmap) {
        LogoBitmap = LoadBitmap(Instance, "logo");
    }
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(dialog, &paint);
    if (dc) {
        DrawBitmap(dc, LogoBitmap, kLogoPosition.x, kLogoPosition.y);
        EndPaint(dialog, &paint);
    }
}

} // namespace

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
    const HDC memory = CreateCompatibleDC(dc);
    if (!memory) {
        return;
    }
    SelectObject(memory, bitmap);
    SetMapMode(memory, GetMapMode(dc));
    BITMAP size;
    if (GetObject(bitmap, sizeof size, &size)) {
        POINT extent = {size.bmWidth, size.bmHeight};
        DPtoLP(dc, &extent, 1);
        BitBlt(dc, x, y, extent.x, extent.y, memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
}

BOOL ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_PAINT: OnPaint(dialog); return FALSE; // the box's own painting goes on
    case WM_COMMAND:
        if (wParam != IDOK) {
            return FALSE; // Esc's cancel among them: only OK closes the box
        }
        EndDialog(dialog, 1);
        FreeLogo();
        return TRUE;
    case WM_DESTROY:
        // The box may go without OK (the program ending meanwhile); the logo
        // goes with it all the same.
        FreeLogo();
        return FALSE;
    default: return FALSE;
    }
}
