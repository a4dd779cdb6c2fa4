#include "desktop/qt/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStyleOption>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <optional>

#include "converter/commands.h"
#include "desktop/qt/colours_qt.h"
#include "desktop/qt/hyperlink_qt.h"

namespace daxie::qt {
namespace {

constexpr Rgb kWhite{255, 255, 255};

void setColours(QWidget& widget, QPalette::ColorRole textRole, Rgb text, std::optional<Rgb> base = {}) {
    QPalette colours = widget.palette();
    colours.setColor(textRole, toQColor(text));
    if (base) colours.setColor(QPalette::Base, toQColor(*base));
    widget.setPalette(colours);
}

// A check box is clicked anywhere on its rectangle, as on Windows, and
// screen readers are given that whole rectangle; Qt's own style keeps both to
// the box and the caption's text.
class WholeRectangleCheckBoxStyle final : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
        if (element == SE_CheckBoxClickRect && option != nullptr) return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

}  // namespace

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(text_.toQString(kWindowTitle));
    setAutoFillBackground(true);
    applyOuterSize();
    setTopmost(true);
    createControls();
    routeClicks();
    // The window takes Tab, Shift+Tab and Esc before any of its widgets sees
    // them, and filters what is typed into the input box: keys go to the
    // widget with the focus, which is the window or one of its own.
    installEventFilter(this);
    for (QWidget* widget : findChildren<QWidget*>()) widget->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::onSessionEnding);
    onWindowCreated(state_, services_);
}

void MainWindow::showAtStart() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred by the outer size; move() places the frame's corner.
    move(screen.left() + (screen.width() - kWindowWidth) / 2, screen.top() + (screen.height() - kFullWindowHeight) / 2);
    show();
    raise();
    activateWindow();
    if (QApplication::focusWidget() != control(Control::实收金额)) {
        control(Control::实收金额)->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void MainWindow::createControls() {
    for (const ControlSpec& row : kControls) {
        QWidget* control = createControl(row);
        controls_[static_cast<std::size_t>(row.control)] = control;
        control->setGeometry(row.left, row.top, row.width, row.height);
        control->setAccessibleName(text_.toQString(row.name));
        // A widget made later lies above the earlier ones: each new one goes
        // to the bottom, so that row 1 ends on top.
        control->lower();
        if (!row.tabStop) control->setFocusPolicy(Qt::NoFocus);
    }
    for (std::size_t i = 0; i + 1 < kTabOrder.size(); ++i) {
        setTabOrder(control(kTabOrder[i]), control(kTabOrder[i + 1]));
    }
}

QWidget* MainWindow::createControl(const ControlSpec& row) {
    const QString caption = text_.toQString(row.caption);
    switch (row.kind) {
        case ControlKind::编辑框: {
            if (row.behaviour.multiLine) {
                auto* box = new QPlainTextEdit(this);
                box->setReadOnly(row.behaviour.readOnly);
                // Read-only, yet with a caret that Tab reaches and the keys move.
                box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                box->setFocusPolicy(Qt::StrongFocus);
                box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                // Long lines wrap at the box's width wherever they reach it.
                // Breaking at word boundaries instead lays out a long word
                // (a pasted run of digits) in time that grows with its length
                // squared: 262,144 digits took 5 s instead of 0.3 s.
                box->setWordWrapMode(QTextOption::WrapAnywhere);
                box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                box->setTabChangesFocus(true);
                box->setUndoRedoEnabled(false);  // an undo stack of every entry would only grow
                setColours(*box, QPalette::Text, kBlack, kWhite);
                return box;
            }
            auto* box = new QLineEdit(caption, this);
            // Qt's default stops at 32767 characters; the box has no limit.
            box->setMaxLength(std::numeric_limits<int>::max());
            setColours(*box, QPalette::Text, kBlack, kWhite);
            box->setReadOnly(row.behaviour.readOnly);
            if (row.behaviour.typedFilter) {
                // Only typed characters pass the filter: no input method and no
                // drops, as in the Windows box.
                box->setAttribute(Qt::WA_InputMethodEnabled, false);
                box->setAcceptDrops(false);
            }
            if (!row.behaviour.readOnly) {
                connect(box, &QLineEdit::textChanged, this, [this] { state_.inputEdited(); });
            }
            return box;
        }
        case ControlKind::标签: {
            auto* label = new QLabel(caption, this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setAutoFillBackground(true);
            // With a fixed accessible name a label's caption is unreadable
            // through AT-SPI; the description carries it (kept by the binding).
            label->setAccessibleDescription(caption);
            setColours(*label, QPalette::WindowText, row.textColour);
            return label;
        }
        case ControlKind::按钮: {
            auto* button = new QPushButton(caption, this);
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setAccessibleDescription(caption);
            return button;
        }
        case ControlKind::选择框: {
            auto* box = new QCheckBox(caption, this);
            if (checkBoxStyle_ == nullptr) {
                checkBoxStyle_ = new WholeRectangleCheckBoxStyle;
                checkBoxStyle_->setParent(this);  // which owns it
            }
            box->setStyle(checkBoxStyle_);
            box->setChecked(true);
            box->setAccessibleDescription(caption);
            return box;
        }
        case ControlKind::超级链接框: {
            auto* link = new Hyperlink(caption, GbkText(row.behaviour.address), services_, this);
            link->setAccessibleDescription(caption);
            return link;
        }
    }
    return new QWidget(this);
}

void MainWindow::routeClicks() {
    for (const ControlSpec& row : kControls) {
        const Command command = row.behaviour.command;
        if (command == nullptr) continue;
        // A button runs its command when clicked (mouse, space bar, a screen
        // reader's Press); a check box whenever its mark changes, after the
        // change, since a screen reader's Toggle changes it without a click.
        // No program write clicks a button or changes a mark once the window
        // is built.
        auto* button = widget<QAbstractButton>(row.control);
        const auto run = [this, command] {
            if (open_) command(state_, services_);
        };
        if (row.kind == ControlKind::选择框) {
            connect(button, &QAbstractButton::toggled, this, run);
        } else {
            connect(button, &QAbstractButton::clicked, this, run);
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !open_) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || (target != this && !isAncestorOf(target))) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (takeWindowKey(key)) return true;
    const auto filtered = std::find(controls_.begin(), controls_.end(), target);
    if (filtered == controls_.end()) return false;
    return kControls[static_cast<std::size_t>(filtered - controls_.begin())].behaviour.typedFilter &&
           filterInputKey(key);
}

bool MainWindow::takeWindowKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        moveFocus(/*backwards=*/false);
        return true;
    }
    if (key.key() == Qt::Key_Backtab && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier) {
        moveFocus(/*backwards=*/true);
        return true;
    }
    if (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        close();
        return true;
    }
    return false;
}

// True when the key's text must be dropped: a typed printable character other
// than a digit, "-" or ".". Shortcuts (Ctrl+V) and keys without text go on;
// pastes and program writes never come this way.
bool MainWindow::filterInputKey(const QKeyEvent& key) const {
    if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString typed = key.text();
    return std::any_of(typed.begin(), typed.end(),
                       [](QChar c) { return c.isPrint() && !typedCharacterAllowed(c.unicode()); });
}

void MainWindow::moveFocus(bool backwards) {
    const auto focused = std::find(controls_.begin(), controls_.end(), QApplication::focusWidget());
    const std::optional<Control> from =
        focused == controls_.end() ? std::nullopt : std::optional(static_cast<Control>(focused - controls_.begin()));
    control(nextInTabOrder(from, backwards))->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close request gives no verdict: the window always closes. At the
    // end of a session the request already ran when the session asked.
    if (open_ && !sessionEnding_) onCloseRequest(state_, services_);
    open_ = false;  // from here on the commands see a closed window
    event->accept();
}

void MainWindow::onSessionEnding(QSessionManager&) {
    // Asked before a log-off or shutdown: the page opens and the session goes
    // on; the window then ends with it.
    if (!open_) return;
    onCloseRequest(state_, services_);
    sessionEnding_ = true;
}

void MainWindow::setTopmost(bool on) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (windowHandle() == nullptr) {
        setWindowFlags(flags);  // not made yet: nothing to re-create
        return;
    }
    // setWindowFlags would hide and re-create the shown window, moving it and
    // taking the activation; this changes only the keep-above state.
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
}

void MainWindow::setOuterHeight(int height) {
    const QPoint corner = frameGeometry().topLeft();
    outerHeight_ = height;
    applyOuterSize();
    if (isVisible() && frameGeometry().topLeft() != corner) move(corner);
}

void MainWindow::applyOuterSize() {
    // Qt sizes the client area; the frame is the window manager's and known
    // only once it has framed the window (see moveEvent).
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    appliedMargins_ = frame;
    setFixedSize(std::max(kWindowWidth - frame.left() - frame.right(), 1),
                 std::max(outerHeight_ - frame.top() - frame.bottom(), 1));
}

void MainWindow::moveEvent(QMoveEvent* event) {
    // The frame's arrival reaches the window as a move.
    if (windowHandle() != nullptr && windowHandle()->frameMargins() != appliedMargins_) applyOuterSize();
    QWidget::moveEvent(event);
}

}  // namespace daxie::qt
