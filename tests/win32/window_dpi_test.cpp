// The main window at the DPI of its screen, in process under Wine.
// tools/wine-at-dpi starts this program with the Wine prefix set to a DPI
// and tells it which in DAXIE_TEST_DPI; CTest runs it at 96, 120, 144 and
// 192. Every figure of the layout is a pixel at 96 DPI: at DPI d it must lie
// within one pixel of figure × d / 96, and at 96 exactly on it.

#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "converter/converter_state.h"
#include "tests/win32/main_window_fixture.h"

namespace daxie::testing {
namespace {

UINT dpiAskedFor() {
    const char* dpi = std::getenv("DAXIE_TEST_DPI");
    return dpi == nullptr ? 96 : static_cast<UINT>(std::atoi(dpi));
}

// A figure of the layout at a DPI, before rounding.
double atDpi(int pixels, UINT dpi) { return pixels * static_cast<double>(dpi) / 96.0; }

// Exact at 96 DPI, within a pixel elsewhere.
double tolerance(UINT dpi) { return dpi == 96 ? 0.0 : 1.0; }

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

LOGFONTW fontOf(HWND control) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (handle != nullptr) GetObjectW(handle, sizeof font, &font);
    return font;
}

SIZE bitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// The width of an icon or cursor, from its mask (a monochrome cursor's mask
// holds the image too, so its height says nothing).
int iconWidth(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return 0;
    const int width = bitmapSize(info.hbmMask).cx;
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    return width;
}

class WindowAtDpi : public MainWindowTest {
protected:
    HWND frame() const { return window->handle(); }

    // How far the frame reaches beyond the client area at a DPI, by the
    // system's reckoning for the window's own styles.
    RECT frameAt(UINT dpi) const {
        RECT rect{0, 0, 0, 0};
        AdjustWindowRectExForDpi(&rect, static_cast<DWORD>(GetWindowLongPtrW(frame(), GWL_STYLE)), FALSE,
                                 static_cast<DWORD>(GetWindowLongPtrW(frame(), GWL_EXSTYLE)), dpi);
        return rect;
    }

    // The client size at a DPI of a window whose outer size is width by
    // height at 96 DPI.
    std::pair<double, double> clientAt(int width, int height, UINT dpi) const {
        const RECT frame96 = frameAt(96);
        return {atDpi(width - (frame96.right - frame96.left), dpi),
                atDpi(height - (frame96.bottom - frame96.top), dpi)};
    }

    // The window as a fresh start at this DPI lays it out, with the outer
    // height that measures height at 96 DPI: its outer size, the rectangle
    // of every control and every control's font.
    void expectLayout(UINT dpi, int height) const {
        const RECT frameThere = frameAt(dpi);
        const auto [clientWidth, clientHeight] = clientAt(kWindowWidth, height, dpi);
        const RECT outer = windowRect(frame());
        EXPECT_NEAR(outer.right - outer.left, clientWidth + (frameThere.right - frameThere.left), tolerance(dpi));
        EXPECT_NEAR(outer.bottom - outer.top, clientHeight + (frameThere.bottom - frameThere.top), tolerance(dpi));

        LOGFONTW stock{};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
        const double fontHeight = stock.lfHeight * static_cast<double>(dpi) / GetDpiForSystem();
        for (const ControlSpec& row : kControls) {
            SCOPED_TRACE(static_cast<int>(row.control));
            const HWND handle = control(row.control);
            RECT place = windowRect(handle);
            MapWindowPoints(HWND_DESKTOP, frame(), reinterpret_cast<POINT*>(&place), 2);
            EXPECT_NEAR(place.left, atDpi(row.left, dpi), tolerance(dpi));
            EXPECT_NEAR(place.top, atDpi(row.top, dpi), tolerance(dpi));
            EXPECT_NEAR(place.right, atDpi(row.left + row.width, dpi), tolerance(dpi));
            EXPECT_NEAR(place.bottom, atDpi(row.top + row.height, dpi), tolerance(dpi));
            // The stock font stays at the system's DPI: each control has
            // one made for the window's.
            const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(handle, WM_GETFONT, 0, 0));
            EXPECT_NE(font, nullptr);
            EXPECT_NE(font, GetStockObject(DEFAULT_GUI_FONT));
            EXPECT_NEAR(fontOf(handle).lfHeight, fontHeight, 1.0);
        }
    }
};

TEST_F(WindowAtDpi, TakesTheDpiOfItsScreen) { EXPECT_EQ(GetDpiForWindow(frame()), dpiAskedFor()); }

TEST_F(WindowAtDpi, StartsCentredWithItsOuterSizeAndEveryControlScaled) {
    const UINT dpi = dpiAskedFor();
    expectLayout(dpi, kFullWindowHeight);
    // The frame is the system's: what is left inside it is the client area
    // scaled.
    RECT client{};
    GetClientRect(frame(), &client);
    const auto [clientWidth, clientHeight] = clientAt(kWindowWidth, kFullWindowHeight, dpi);
    EXPECT_NEAR(client.right, clientWidth, tolerance(dpi));
    EXPECT_NEAR(client.bottom, clientHeight, tolerance(dpi));
    const RECT outer = windowRect(frame());
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
    if (dpi == 96) {
        EXPECT_EQ(outer.right - outer.left, 400);
        EXPECT_EQ(outer.bottom - outer.top, 350);
    }
}

// Measured with the control's own font: a caption cut short is the fault
// users see first on a screen set larger.
TEST_F(WindowAtDpi, EveryCaptionFitsItsControl) {
    const UINT dpi = dpiAskedFor();
    const HDC dc = GetDC(frame());
    for (const ControlSpec& row : kControls) {
        const HWND handle = control(row.control);
        const std::wstring caption = windowText(handle);
        if (caption.empty()) continue;
        SCOPED_TRACE(static_cast<int>(row.control));
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(handle, WM_GETFONT, 0, 0)));
        SIZE text{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
        SelectObject(dc, old);
        RECT client{};
        GetClientRect(handle, &client);
        // A check box draws its box, and a gap as wide as a blank, before the
        // caption.
        const int box = row.kind == ControlKind::选择框
                            ? GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + GetSystemMetricsForDpi(SM_CXEDGE, dpi)
                            : 0;
        EXPECT_LE(text.cx + box, client.right) << "caption " << text.cx << " + box " << box;
        EXPECT_LE(text.cy, client.bottom);
    }
    ReleaseDC(frame(), dc);
}

TEST_F(WindowAtDpi, IconsAndTheHandHaveTheSizesOfTheDpi) {
    const UINT dpi = dpiAskedFor();
    const auto icon = [this](WPARAM which) {
        return iconWidth(reinterpret_cast<HICON>(SendMessageW(frame(), WM_GETICON, which, 0)));
    };
    EXPECT_EQ(icon(ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, dpi));
    EXPECT_EQ(icon(ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, dpi));
    const HWND link = control(Control::超级链接框1);
    SendMessageW(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(iconWidth(GetCursor()), GetSystemMetricsForDpi(SM_CXCURSOR, dpi));
}

TEST_F(WindowAtDpi, HidingAndShowingTheHistoryKeepsTheCornerAndWidth) {
    const UINT dpi = dpiAskedFor();
    const RECT start = windowRect(frame());
    SendMessageW(control(Control::选择框2), BM_CLICK, 0, 0);
    const RECT shortened = windowRect(frame());
    EXPECT_EQ(shortened.left, start.left);
    EXPECT_EQ(shortened.top, start.top);
    EXPECT_EQ(shortened.right, start.right);
    RECT client{};
    GetClientRect(frame(), &client);
    EXPECT_NEAR(client.bottom, clientAt(kWindowWidth, kShortWindowHeight, dpi).second, tolerance(dpi));
    // The history box lies wholly below the window's lower edge.
    RECT history = windowRect(control(Control::编辑框2));
    MapWindowPoints(HWND_DESKTOP, frame(), reinterpret_cast<POINT*>(&history), 2);
    EXPECT_GE(history.top, client.bottom);

    SendMessageW(control(Control::选择框2), BM_CLICK, 0, 0);
    const RECT shownAgain = windowRect(frame());
    EXPECT_TRUE(EqualRect(&shownAgain, &start));
}

// Moving to a screen of another DPI: Wine sends no WM_DPICHANGED by itself,
// so the test sends what Windows would.
TEST_F(WindowAtDpi, MovingToAScreenOfAnotherDpiLaysOutAsAFreshStartThereAndKeepsTheState) {
    const UINT target = dpiAskedFor() == 192 ? 96 : 192;
    SendMessageW(control(Control::实收金额), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"１２３４．５"));
    SendMessageW(control(Control::转换按钮), BM_CLICK, 0, 0);
    SendMessageW(control(Control::实收金额), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"6７8"));
    SendMessageW(control(Control::选择框2), BM_CLICK, 0, 0);  // the history hidden: a short window
    SendMessageW(control(Control::选择框1), BM_CLICK, 0, 0);
    SetFocus(control(Control::编辑框1));
    std::wstring texts[std::size(kControls)];
    for (const ControlSpec& row : kControls)
        texts[static_cast<std::size_t>(row.control)] = windowText(control(row.control));
    ASSERT_EQ(texts[static_cast<std::size_t>(Control::编辑框1)], L"壹仟贰佰叁拾肆元伍角整");

    const RECT before = windowRect(frame());
    const RECT suggested{before.left + 30, before.top + 20, before.left + 30 + 2 * (before.right - before.left),
                         before.top + 20 + 2 * (before.bottom - before.top)};
    SendMessageW(frame(), WM_DPICHANGED, MAKEWPARAM(target, target), reinterpret_cast<LPARAM>(&suggested));
    drainMessages();

    const RECT after = windowRect(frame());
    EXPECT_EQ(after.left, suggested.left);
    EXPECT_EQ(after.top, suggested.top);
    expectLayout(target, kShortWindowHeight);
    for (const ControlSpec& row : kControls) {
        SCOPED_TRACE(static_cast<int>(row.control));
        EXPECT_EQ(windowText(control(row.control)), texts[static_cast<std::size_t>(row.control)]);
    }
    EXPECT_EQ(SendMessageW(control(Control::选择框1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(control(Control::选择框2), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(GetFocus(), control(Control::编辑框1));

    // Showing the history again gives the full height of the new DPI.
    SendMessageW(control(Control::选择框2), BM_CLICK, 0, 0);
    expectLayout(target, kFullWindowHeight);
}

// Wine runs every program as per-monitor aware whatever its manifest says,
// so what is checked is the manifest that Windows reads.
TEST(Manifest, DeclaresPerMonitorAwarenessWithItsFallbacks) {
    struct Case {
        const char* label;
        const wchar_t* space;
        const wchar_t* name;
        std::wstring_view expected;
    };
    const Case cases[] = {
        {"dpiAwareness", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
        {"dpiAware", L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        wchar_t value[128] = L"";
        SIZE_T written = 0;
        ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr, c.space, c.name, value, std::size(value), &written))
            << GetLastError();
        EXPECT_EQ(std::wstring_view(value), c.expected);
    }
}

}  // namespace
}  // namespace daxie::testing
