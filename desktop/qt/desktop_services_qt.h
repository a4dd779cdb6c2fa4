#pragma once

#include "converter/desktop_services.h"

namespace daxie::qt {

class MainWindow;

// DesktopServices on Qt, for the one main window.
class QtDesktopServices final : public DesktopServices {
public:
    explicit QtDesktopServices(MainWindow& window) : window_(window) {}

    // The text stays readable by other programs while the program runs; at
    // exit Qt hands it to the desktop's clipboard manager, where one runs.
    bool setClipboardText(std::string_view text) override;
    // Through the desktop's handler (xdg-open and the like); true when the
    // handler was started, which says nothing of a browser behind it.
    bool openWebPage(std::string_view address, WebPageRequester requester) override;
    void setTopmost(bool on) override;
    void setWindowHeight(std::int32_t height) override;
    void focusControl(Control control) override;
    void pumpEvents() override;

private:
    MainWindow& window_;
};

}  // namespace daxie::qt
