/*
 * Answers DPI questions through user32's per-DPI functions when the running system has them, and
 * through the system-wide calls otherwise. Each function is looked up once and kept in a
 * function-local static. windowDpi falls back to systemDpi, and systemMetricAtDpi scales the
 * system-wide metric from systemDpi.
 */
#include "desktop/win32/dpi_win32.h"

namespace daxie::win32 {
namespace {

// Taken from user32 at run time rather than imported: an import of a function
// that the system lacks keeps the program from starting at all.
template <typename Function>
Function* user32Function(const char* name) {
    // GetModuleHandleW takes no reference on the module, so nothing has to be freed later.
    static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr ? nullptr
                             : reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

UINT systemDpi() {
    static auto* const forSystem = user32Function<decltype(GetDpiForSystem)>("GetDpiForSystem");
    if (forSystem != nullptr) return forSystem();
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A zero or failing LOGPIXELSY gives the layout's own 96.
    return dpi > 0 ? static_cast<UINT>(dpi) : kLayoutDpi;
}

UINT windowDpi(HWND window) {
    static auto* const forWindow = user32Function<decltype(GetDpiForWindow)>("GetDpiForWindow");
    if (forWindow != nullptr) {
        // A zero answer, as for a handle that is not a window, also takes the system DPI.
        if (const UINT dpi = forWindow(window); dpi != 0) return dpi;
    }
    return systemDpi();
}

RECT frameAtDpi(DWORD style, DWORD extendedStyle, UINT dpi) {
    static auto* const forDpi = user32Function<decltype(AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi");
    RECT outer{0, 0, 0, 0};
    if (forDpi != nullptr) {
        forDpi(&outer, style, /*bMenu=*/FALSE, extendedStyle, dpi);
    } else {
        AdjustWindowRectEx(&outer, style, /*bMenu=*/FALSE, extendedStyle);
    }
    // An empty client rectangle grown by the frame has negative left and top, so negating them
    // gives each edge's thickness: {-8,-31,8,8} becomes {8,31,8,8}.
    return {-outer.left, -outer.top, outer.right, outer.bottom};
}

int systemMetricAtDpi(int index, UINT dpi) {
    static auto* const forDpi = user32Function<decltype(GetSystemMetricsForDpi)>("GetSystemMetricsForDpi");
    if (forDpi != nullptr) return forDpi(index, dpi);
    // The metric at system DPI, scaled: 32 pixels at 96 become MulDiv(32, 144, 96) = 48 at 144.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(systemDpi()));
}

}  // namespace daxie::win32
