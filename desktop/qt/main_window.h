#pragma once

// The program's one window on Qt: built from the layout table, its widgets
// bound to a ConverterState, their clicks routed to the commands, and the keys
// it interprets itself (Tab, Shift+Tab, Esc) taken before the widgets see them.

#include <QWidget>
#include <array>

#include "converter/window_layout.h"
#include "desktop/qt/control_state_qt.h"
#include "desktop/qt/desktop_services_qt.h"
#include "desktop/qt/qt_text.h"

class QSessionManager;
class QStyle;

namespace daxie::qt {

class MainWindow final : public QWidget {
public:
    // Builds the window and its controls, hidden, the focus set to 实收金额.
    MainWindow();

    // Shows it centred, above other windows, activated, the focus in 实收金额.
    void showAtStart();

    QWidget* control(Control control) const { return controls_[static_cast<std::size_t>(control)]; }
    template <class Widget>
    Widget* widget(Control control) const {
        return static_cast<Widget*>(controls_[static_cast<std::size_t>(control)]);
    }
    bool open() const { return open_; }
    ConverterState& state() { return state_; }
    DesktopServices& services() { return services_; }
    QtText& text() { return text_; }

    // Toggles the keep-above state of the shown window without re-creating,
    // moving, resizing or activating it.
    void setTopmost(bool on);
    // The outer height, frame included, keeping the frame's top-left corner
    // and its width.
    void setOuterHeight(int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void createControls();
    QWidget* createControl(const ControlSpec& row);
    void routeClicks();
    bool filterInputKey(const QKeyEvent& key) const;
    bool takeWindowKey(const QKeyEvent& key);
    void moveFocus(bool backwards);
    void onSessionEnding(QSessionManager& manager);
    void applyOuterSize();

    QtText text_;
    QStyle* checkBoxStyle_ = nullptr;                    // shared by the check boxes, owned by this window
    std::array<QWidget*, kControls.size()> controls_{};  // children of this window, which owns them
    QtControlState state_{*this};
    QtDesktopServices services_{*this};
    bool open_ = true;
    bool sessionEnding_ = false;  // the close request already ran for the end of the session
    int outerHeight_ = kFullWindowHeight;
    QMargins appliedMargins_;
};

}  // namespace daxie::qt
