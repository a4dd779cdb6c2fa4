#pragma once

// The program's one window: built from the layout table, its controls bound
// to a ConverterState, their clicks routed to the commands, and the keys it
// interprets itself (Tab, Shift+Tab, Esc) taken before the controls see them.
// It is laid out for the DPI of its screen, and again when it moves to a
// screen of another DPI.

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "converter/window_layout.h"
#include "desktop/win32/control_state_win32.h"
#include "desktop/win32/desktop_services_win32.h"
#include "desktop/win32/dpi_win32.h"
#include "desktop/win32/gdi_handles.h"
#include "desktop/win32/hyperlink_win32.h"
#include "desktop/win32/scaled_layout.h"

namespace daxie::win32 {

// Why the window could not be made: the call that failed and the system's
// words for its error.
struct WindowFailure {
    std::wstring call;
    std::wstring reason;
};

class MainWindow {
public:
    // Builds the window and its controls and shows it, the focus in 实收金额;
    // or says why it could not.
    static std::variant<std::unique_ptr<MainWindow>, WindowFailure> create(HINSTANCE instance);

    // Only for create(), which builds the window.
    explicit MainWindow(HINSTANCE instance);

    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    HWND handle() const { return window_; }
    HWND control(Control control) const { return controls_[static_cast<std::size_t>(control)]; }
    bool open() const { return window_ != nullptr; }
    ConverterState& state() { return state_; }
    DesktopServices& services() { return services_; }

    // Gives the window the outer height that measures height pixels at 96
    // DPI, at its own DPI; keeps its top-left corner and its width. It keeps
    // that height when it moves to a screen of another DPI.
    void setHeight(int height);

    // Offers a message to the window's own keys before it is dispatched;
    // true when it was taken.
    bool translateKey(const MSG& message);

    // The message loop: until the window has gone. The exit code.
    static int runMessageLoop(MainWindow& window);

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::optional<WindowFailure> build();
    std::optional<WindowFailure> createControls();
    std::optional<Control> controlOfHandle(HWND handle) const;
    void applyDpi(UINT dpi);
    void loadIcons();
    void moveFocus(bool backwards);
    void requestClose();

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onActivate(HWND window, WPARAM wParam, LPARAM lParam);
    LRESULT onDpiChanged(UINT dpi, const RECT& suggested);
    LRESULT onGetDpiScaledSize(UINT dpi, SIZE& size) const;
    void onCommand(WPARAM wParam, LPARAM lParam);
    LRESULT onDrawItem(const DRAWITEMSTRUCT& item);
    LRESULT onControlColour(HDC dc, HWND control);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    std::array<HWND, kControls.size()> controls_{};
    std::array<std::unique_ptr<Hyperlink>, 3> links_;
    ScaledLayout layout_{kLayoutDpi};
    int height_ = kFullWindowHeight;  // outer, in pixels at 96 DPI
    UniqueFont font_;
    UniqueIcon bigIcon_, smallIcon_;
    HWND focusOnReturn_ = nullptr;  // the control that had the focus when the window was last deactivated
    Win32ControlState state_{*this};
    Win32DesktopServices services_{*this};
};

}  // namespace daxie::win32
