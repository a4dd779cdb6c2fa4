/*
 * Turns the layout's 96-DPI figures into pixels at one DPI through scale(), which control
 * rectangles and outer sizes build on; the font is scaled from the system DPI instead.
 */
#include "desktop/win32/scaled_layout.h"

#include <algorithm>

#include "desktop/win32/dpi_win32.h"

namespace daxie::win32 {

int ScaledLayout::scale(int pixels) const {
    // MulDiv rounds to the nearest pixel: at 144 DPI, 163 gives 244.5, which becomes 245.
    return MulDiv(pixels, static_cast<int>(dpi_), static_cast<int>(kLayoutDpi));
}

RECT ScaledLayout::controlRect(const ControlSpec& row) const {
    return {scale(row.left), scale(row.top), scale(row.left + row.width), scale(row.top + row.height)};
}

SIZE ScaledLayout::outerSize(int width, int height) const {
    const RECT frameAtLayout = frameAtDpi(kFrameStyle, kFrameExtendedStyle, kLayoutDpi);
    const RECT frame = frameAtDpi(kFrameStyle, kFrameExtendedStyle, dpi_);
    // The given size is outer at 96 DPI, so the frame as drawn at the layout DPI comes off before
    // the client part is scaled.
    const LONG clientWidth = scale(width - static_cast<int>(frameAtLayout.left + frameAtLayout.right));
    const LONG clientHeight = scale(height - static_cast<int>(frameAtLayout.top + frameAtLayout.bottom));
    return {std::max(0L, clientWidth + frame.left + frame.right),
            std::max(0L, clientHeight + frame.top + frame.bottom)};
}

UniqueFont ScaledLayout::createFont() const {
    LOGFONTW font{};
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) == 0) return nullptr;
    const auto made = static_cast<int>(systemDpi());
    // The stock font is sized for the system DPI, so that DPI is the divisor here.
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi_), made);
    font.lfWidth = MulDiv(font.lfWidth, static_cast<int>(dpi_), made);
    return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace daxie::win32
