#include "desktop/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "converter/commands.h"
#include "desktop/win32/resources/resource_ids.h"
#include "desktop/win32/system_error_win32.h"
#include "desktop/win32/wide_text.h"

namespace daxie::win32 {
namespace {

constexpr const wchar_t* kWindowClass = L"DaxieMainWindow";
constexpr int kFirstControlId = 100;
constexpr UINT_PTR kInputFilterId = 1;

COLORREF colourRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

int controlId(Control control) { return kFirstControlId + static_cast<int>(control); }

struct WindowsClassAndStyle {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

WindowsClassAndStyle classAndStyle(const ControlSpec& row) {
    const DWORD common = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (row.tabStop ? WS_TABSTOP : 0);
    switch (row.kind) {
        case ControlKind::编辑框: {
            const DWORD readOnly = row.behaviour.readOnly ? ES_READONLY : 0;
            if (row.behaviour.multiLine) {
                return {L"EDIT", common | ES_LEFT | ES_MULTILINE | readOnly | ES_AUTOVSCROLL | WS_VSCROLL,
                        WS_EX_CLIENTEDGE};
            }
            // A read-only line's selection stays shown without the focus.
            return {L"EDIT", common | ES_LEFT | ES_AUTOHSCROLL | readOnly | (readOnly != 0 ? ES_NOHIDESEL : 0),
                    WS_EX_CLIENTEDGE};
        }
        case ControlKind::标签:
            return {L"STATIC", common | SS_OWNERDRAW, 0};
        case ControlKind::按钮:
            return {L"BUTTON", common | BS_PUSHBUTTON, 0};
        case ControlKind::选择框:
            return {L"BUTTON", common | BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER, 0};
        case ControlKind::超级链接框:
            return {Hyperlink::kClassName, common, 0};
    }
    return {L"STATIC", common, 0};
}

// Typed characters are filtered; control characters (Backspace, Ctrl+V, and
// Ctrl+Backspace's DEL, which the box would insert as a character) are
// editing keys. Pastes and program writes do not come this way.
LRESULT CALLBACK inputFilter(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_CHAR && wParam >= 32 && !typedCharacterAllowed(static_cast<char32_t>(wParam))) return 0;
    return DefSubclassProc(edit, message, wParam, lParam);
}

// The window classes of the main window and the hyperlinks, registered by
// the first window a process makes (a class stays until the process ends).
bool registerWindowClasses(HINSTANCE instance) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, kWindowClass, &existing) != FALSE) return true;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MainWindow::windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_DAXIE), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_DAXIE), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0 && Hyperlink::registerClass(instance);
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : instance_(instance) {}

MainWindow::~MainWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

std::variant<std::unique_ptr<MainWindow>, WindowFailure> MainWindow::create(HINSTANCE instance) {
    auto window = std::make_unique<MainWindow>(instance);
    if (auto failure = window->build()) return *std::move(failure);
    return window;
}

std::optional<WindowFailure> MainWindow::build() {
    if (!registerWindowClasses(instance_)) return WindowFailure{L"RegisterClassEx", systemErrorText(GetLastError())};

    const std::wstring title = toWide(kWindowTitle);
    // Created hidden and at the size of 96 DPI: the window's DPI, which
    // decides its size and place, is known once it exists.
    const HWND created = CreateWindowExW(kFrameExtendedStyle, kWindowClass, title.c_str(), kFrameStyle, 0, 0,
                                         kWindowWidth, kFullWindowHeight, nullptr, nullptr, instance_, this);
    if (created == nullptr) {
        const DWORD error = GetLastError();
        window_ = nullptr;  // a window that died while being made is no window
        return WindowFailure{L"CreateWindowEx", systemErrorText(error)};
    }
    applyDpi(windowDpi(window_));
    // Centred by the outer size, truncating as integer division does.
    const SIZE outer = layout_.outerSize(kWindowWidth, height_);
    SetWindowPos(window_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    services_.setTopmost(true);
    if (auto failure = createControls()) return failure;
    onWindowCreated(state_, services_);
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    if (GetFocus() != control(Control::实收金额)) SetFocus(control(Control::实收金额));
    return std::nullopt;
}

std::optional<WindowFailure> MainWindow::createControls() {
    std::size_t link = 0;
    // Windows puts a new child window below its siblings, so made in the
    // order of the table the controls stack with row 1 on top.
    for (const ControlSpec& row : kControls) {
        const auto [className, style, extendedStyle] = classAndStyle(row);
        const std::wstring caption = toWide(row.caption);
        const RECT place = layout_.controlRect(row);
        HWND handle =
            CreateWindowExW(extendedStyle, className, caption.c_str(), style, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(row.control))), instance_, nullptr);
        if (handle == nullptr) return WindowFailure{L"CreateWindowEx", systemErrorText(GetLastError())};
        controls_[static_cast<std::size_t>(row.control)] = handle;
        if (row.kind == ControlKind::超级链接框) {
            links_[link] = std::make_unique<Hyperlink>(handle, GbkText(row.behaviour.address), services_);
            links_[link++]->setDpi(layout_.dpi());
        }
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), /*redraw=*/FALSE);
        if (row.kind == ControlKind::选择框) SendMessageW(handle, BM_SETCHECK, BST_CHECKED, 0);
        // Without this an edit box takes at most about 32,000 characters from
        // a paste or an insertion: 0 lifts the limit as far as the box can go.
        if (row.kind == ControlKind::编辑框) SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
        if (row.behaviour.typedFilter && !SetWindowSubclass(handle, inputFilter, kInputFilterId, 0)) {
            return WindowFailure{L"SetWindowSubclass", systemErrorText(GetLastError())};
        }
    }
    return std::nullopt;
}

void MainWindow::applyDpi(UINT dpi) {
    layout_ = ScaledLayout(dpi);
    UniqueFont font = layout_.createFont();
    for (const ControlSpec& row : kControls) {
        const HWND handle = control(row.control);
        if (handle == nullptr) continue;  // not made yet
        const RECT place = layout_.controlRect(row);
        SetWindowPos(handle, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), /*redraw=*/TRUE);
    }
    // The controls have let go of the old font: it can go now.
    font_ = std::move(font);
    for (const auto& link : links_) {
        if (link) link->setDpi(dpi);
    }
    loadIcons();
}

void MainWindow::loadIcons() {
    // The sizes the system asks for at this DPI, which the icon file carries.
    const auto load = [this](int widthMetric, int heightMetric) {
        return UniqueIcon(static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_DAXIE), IMAGE_ICON,
                                                        systemMetricAtDpi(widthMetric, layout_.dpi()),
                                                        systemMetricAtDpi(heightMetric, layout_.dpi()), 0)));
    };
    UniqueIcon big = load(SM_CXICON, SM_CYICON);
    UniqueIcon small = load(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);
}

void MainWindow::setHeight(int height) {
    if (window_ == nullptr) return;
    height_ = height;
    RECT outer{};
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, layout_.outerSize(kWindowWidth, height).cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT MainWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
    applyDpi(dpi);
    // The suggested place, at the window's own size for the new DPI, which
    // keeps the height that the history option chose. Windows suggests that
    // same size when asked first (WM_GETDPISCALEDSIZE).
    const SIZE outer = layout_.outerSize(kWindowWidth, height_);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT MainWindow::onGetDpiScaledSize(UINT dpi, SIZE& size) const {
    size = ScaledLayout(dpi).outerSize(kWindowWidth, height_);
    return TRUE;
}

bool MainWindow::translateKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || window_ == nullptr) return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (control || alt) return false;
    if (message.wParam == VK_TAB) {
        moveFocus(/*backwards=*/GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    if (message.wParam == VK_ESCAPE && GetKeyState(VK_SHIFT) >= 0) {
        requestClose();
        return true;
    }
    return false;
}

void MainWindow::moveFocus(bool backwards) {
    SetFocus(control(nextInTabOrder(controlOfHandle(GetFocus()), backwards)));
}

std::optional<Control> MainWindow::controlOfHandle(HWND handle) const {
    const auto found = std::find(controls_.begin(), controls_.end(), handle);
    if (handle == nullptr || found == controls_.end()) return std::nullopt;
    return static_cast<Control>(found - controls_.begin());
}

void MainWindow::requestClose() {
    if (window_ == nullptr) return;
    onCloseRequest(state_, services_);
    DestroyWindow(window_);
}

int MainWindow::runMessageLoop(MainWindow& window) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window.translateKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(window, message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            onCommand(wParam, lParam);
            return 0;
        case WM_DRAWITEM:
            return onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            return onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_ACTIVATE:
            return onActivate(window, wParam, lParam);
        case WM_DPICHANGED:
            return onDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        case WM_GETDPISCALEDSIZE:
            return onGetDpiScaledSize(static_cast<UINT>(wParam), *reinterpret_cast<SIZE*>(lParam));
        case WM_CLOSE:
            requestClose();
            return 0;
        case WM_QUERYENDSESSION:
            onCloseRequest(state_, services_);
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            window_ = nullptr;  // from here on the commands see a closed window
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void MainWindow::onCommand(WPARAM wParam, LPARAM) {
    const int id = LOWORD(wParam) - kFirstControlId;
    if (id < 0 || id >= static_cast<int>(kControls.size())) return;
    const ControlSpec& source = kControls[static_cast<std::size_t>(id)];
    const WORD code = HIWORD(wParam);
    if (source.kind == ControlKind::编辑框 && !source.behaviour.readOnly && code == EN_CHANGE) {
        state_.inputEdited();
        return;
    }
    // A check box toggles itself before it says it was clicked.
    if (code == BN_CLICKED && source.behaviour.command != nullptr) source.behaviour.command(state_, services_);
}

LRESULT MainWindow::onActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    // Left to itself, Windows gives the focus to the frame whenever the window
    // is activated again (after Alt+Tab, or a browser opened by a link), and
    // typing then goes nowhere: the control that had the focus gets it back,
    // as in a dialog box.
    const HWND focused = GetFocus();
    const bool inWindow = focused != nullptr && IsChild(window, focused);
    if (LOWORD(wParam) == WA_INACTIVE) {
        if (inWindow) focusOnReturn_ = focused;
        return 0;
    }
    if (inWindow) return 0;
    if (focusOnReturn_ != nullptr && IsChild(window, focusOnReturn_)) {
        SetFocus(focusOnReturn_);
        return 0;
    }
    return DefWindowProcW(window, WM_ACTIVATE, wParam, lParam);
}

LRESULT MainWindow::onDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_STATIC) return FALSE;
    const int id = static_cast<int>(item.CtlID) - kFirstControlId;
    if (id < 0 || id >= static_cast<int>(kControls.size())) return FALSE;
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    wchar_t caption[256];
    GetWindowTextW(item.hwndItem, caption, static_cast<int>(std::size(caption)));
    // The label's own font, whatever the drawing context came with.
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = SelectObject(item.hDC, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, colourRef(kControls[static_cast<std::size_t>(id)].textColour));
    DrawTextW(item.hDC, caption, -1, &area, DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
    SelectObject(item.hDC, oldFont);
    return TRUE;
}

LRESULT MainWindow::onControlColour(HDC dc, HWND source) {
    const std::optional<Control> sourceControl = controlOfHandle(source);
    const bool isEditBox = sourceControl && controlSpec(*sourceControl).kind == ControlKind::编辑框;
    // The read-only boxes ask with WM_CTLCOLORSTATIC and would be grey: they
    // stay white like the input box.
    SetTextColor(dc, colourRef(kBlack));
    if (isEditBox) {
        SetBkColor(dc, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace daxie::win32
