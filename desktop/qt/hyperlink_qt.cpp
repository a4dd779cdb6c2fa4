/*
 * Keeps the link's colour in step with two flags, pointer over and opened, re-deriving the palette
 * from both after each enter, leave or left press, so the hover colour wins over the visited one
 * while the pointer stays on it.
 */
#include "desktop/qt/hyperlink_qt.h"

#include <QMouseEvent>

#include "converter/window_layout.h"
#include "desktop/qt/colours_qt.h"

namespace daxie::qt {

Hyperlink::Hyperlink(const QString& caption, GbkText address, DesktopServices& services, QWidget* parent)
    : QLabel(caption, parent), address_(std::move(address)), services_(services) {
    // Plain text, so the caption is never read as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    showColour();
}

void Hyperlink::showColour() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, toQColor(pointerOver_ ? kLinkHoverBlue
                                                    : visited_   ? kLinkVisitedRed
                                                                 : kLinkBlue));
    setPalette(colours);
}

void Hyperlink::enterEvent(QEnterEvent* event) {
    pointerOver_ = true;
    showColour();
    QLabel::enterEvent(event);
}

void Hyperlink::leaveEvent(QEvent* event) {
    pointerOver_ = false;
    showColour();
    QLabel::leaveEvent(event);
}

void Hyperlink::mousePressEvent(QMouseEvent* event) {
    // Other buttons get QLabel's own handling and open nothing.
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Set from each press's result: a press whose opening fails turns an already visited link back
    // to blue.
    visited_ = services_.openWebPage(address_, WebPageRequester::hyperlink);
    showColour();
    repaint();  // dark red at once, not after the browser has come up
    event->accept();
}

}  // namespace daxie::qt
