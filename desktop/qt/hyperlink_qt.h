#pragma once

// The hyperlink control: a caption in blue that turns light blue under the
// pointer and dark red once its address has been opened, with the pointing
// hand. It opens when the left button goes down, not when it is released, and
// is never a Tab stop. Qt's own opener already falls back from the desktop's
// handler to the browsers it knows, so there is no second way here.

#include <QLabel>

#include "converter/desktop_services.h"
#include "primitives/gbk_text.h"

namespace daxie::qt {

class Hyperlink final : public QLabel {
public:
    Hyperlink(const QString& caption, GbkText address, DesktopServices& services, QWidget* parent);

    bool visited() const { return visited_; }
    bool pointerOver() const { return pointerOver_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showColour();

    GbkText address_;
    DesktopServices& services_;
    bool pointerOver_ = false;
    bool visited_ = false;
};

}  // namespace daxie::qt
