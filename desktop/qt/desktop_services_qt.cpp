#include "desktop/qt/desktop_services_qt.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "desktop/qt/main_window.h"
#include "desktop/qt/window_system_qt.h"

namespace daxie::qt {

bool QtDesktopServices::setClipboardText(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    auto data = std::make_unique<QMimeData>();
    data->setText(window_.text().toQString(text));
    const QPointer<QMimeData> offered(data.get());
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);  // which takes it
    // Qt tells no caller when the text was not placed, it only prints why:
    // a Wayland compositor without a seat has no clipboard to give, X gives
    // the selection to no request older than its owner's. Placed means that
    // the clipboard now holds this very data.
    return offered != nullptr && clipboard->mimeData(QClipboard::Clipboard) == offered.data();
}

bool QtDesktopServices::openWebPage(std::string_view address, WebPageRequester) {
    if (address.empty()) return false;  // nothing to open
    const QUrl url(window_.text().toQString(address), QUrl::TolerantMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void QtDesktopServices::setTopmost(bool on) {
    if (window_.open()) window_.setTopmost(on);
}

bool QtDesktopServices::canKeepOnTop() const { return !onWayland(); }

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
