#pragma once

#include <windows.h>

#include "converter/desktop_services.h"

namespace daxie::win32 {

class MainWindow;

// DesktopServices on Win32, for the one main window. A hyperlink's page that
// the shell cannot open goes to the program registered for ".htm" documents.
class Win32DesktopServices final : public DesktopServices {
public:
    explicit Win32DesktopServices(MainWindow& window) : window_(window) {}

    bool setClipboardText(std::string_view text) override;
    bool openWebPage(std::string_view address, WebPageRequester requester) override;
    void setTopmost(bool on) override;
    void setWindowHeight(std::int32_t height) override;
    void focusControl(Control control) override;
    void pumpEvents() override;

private:
    MainWindow& window_;
};

// Puts the text on the clipboard as Unicode text with the owner window given;
// false when the clipboard could not be opened, memory could not be had or
// the clipboard refused the data.
bool placeClipboardText(HWND owner, std::wstring_view text);

}  // namespace daxie::win32
