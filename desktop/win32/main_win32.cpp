// The program entry of the Windows window: builds the window, runs the
// message loop until it has gone, and ends with exit code 0, or -1 with a
// message when the window cannot be created or memory runs out.

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <new>

#include "desktop/win32/main_window.h"
#include "desktop/win32/wide_text.h"
#include "primitives/gbk_literal.h"

namespace {

using daxie::operator""_gbk;

void showError(std::string_view gbkMessage) {
    // No allocation here: this also reports that memory ran out.
    wchar_t message[128];
    wchar_t title[64];
    daxie::win32::toWideInPlace(gbkMessage, message, static_cast<int>(std::size(message)));
    daxie::win32::toWideInPlace(daxie::kWindowTitle, title, static_cast<int>(std::size(title)));
    MessageBoxW(nullptr, message, title, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// The one handler for memory that cannot be had, wherever it happens.
void outOfMemory() {
    showError("内存不足，程序无法继续运行。"_gbk);
    ExitProcess(static_cast<UINT>(-1));
}

class ComApartment {
public:
    ComApartment()
        : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (initialised_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    std::set_new_handler(outOfMemory);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // The shell's "open" may hand the address to a handler reached through
    // COM, which Windows asks the caller of ShellExecute to have initialised.
    const ComApartment com;
    auto made = daxie::win32::MainWindow::create(instance);
    if (const auto* failure = std::get_if<daxie::win32::WindowFailure>(&made)) {
        // A window that died while being made has asked the loop to quit,
        // which would close the message box before anyone could read it.
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        const std::wstring message =
            daxie::win32::toWide("无法创建程序的窗口。"_gbk) + L"\n\n" + failure->call + L": " + failure->reason;
        MessageBoxW(nullptr, message.c_str(), daxie::win32::toWide(daxie::kWindowTitle).c_str(),
                    MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return -1;
    }
    return daxie::win32::MainWindow::runMessageLoop(*std::get<std::unique_ptr<daxie::win32::MainWindow>>(made));
}
