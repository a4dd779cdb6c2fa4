#include "desktop/qt/desktop_services_qt.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>

#include "desktop/qt/main_window.h"

namespace daxie::qt {

bool QtDesktopServices::setClipboardText(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    // Unlike Windows, X has no clipboard that another program holds open:
    // taking the selection's ownership does not fail.
    clipboard->setText(window_.text().toQString(text), QClipboard::Clipboard);
    return true;
}

bool QtDesktopServices::openWebPage(std::string_view address, WebPageRequester) {
    if (address.empty()) return false;  // nothing to open
    const QUrl url(window_.text().toQString(address), QUrl::TolerantMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void QtDesktopServices::setTopmost(bool on) {
    if (window_.open()) window_.setTopmost(on);
}

void QtDesktopServices::setWindowHeight(std::int32_t height) {
    if (window_.open()) window_.setOuterHeight(windowHeightInBounds(height));
}

void QtDesktopServices::focusControl(Control control) {
    if (window_.open()) window_.control(control)->setFocus(Qt::OtherFocusReason);
}

void QtDesktopServices::pumpEvents() {
    // Handles what is pending, events posted meanwhile included, and never
    // waits for more.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace daxie::qt
