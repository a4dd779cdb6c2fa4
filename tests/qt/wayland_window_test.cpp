// The Qt window natively on Wayland, in process: run inside
// tools/wayland-session headless, a weston without display or seat. Qt draws
// the frame itself there, with a maximise button it always shows, and the
// compositor ends a program whose window does not take the size it was
// maximised to; nothing keeps a window on top; with no seat there is no
// clipboard.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <memory>

#include "converter/commands.h"
#include "converter/window_layout.h"
#include "converter/window_size.h"
#include "desktop/qt/main_window.h"
#include "desktop/qt/window_system_qt.h"
#include "tests/gbk_test_support.h"
#include "tests/qt/qt_application.h"

namespace daxie::testing {
namespace {

using qt::MainWindow;

const auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplication("wayland", QtApplication::RuntimeFolder::session));

// Generous: each step is a round trip to a compositor on the same machine.
constexpr int kHangGuardMs = 10'000;

class WaylandWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"))
            << "run inside tools/wayland-session headless";
        window = std::make_unique<MainWindow>();
        window->showAtStart();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kHangGuardMs));
        // Qt's own title bar is in the margins once the window is shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->windowHandle()->frameMargins().isNull(); }, kHangGuardMs));
    }

    template <class Widget>
    Widget* widget(Control control) const {
        return window->widget<Widget>(control);
    }

    // Sets the window's state as the frame's buttons and the compositor's
    // keys do, and waits until the compositor has answered.
    bool becomes(Qt::WindowStates states) {
        window->windowHandle()->setWindowStates(states);
        return QTest::qWaitFor([&] { return window->windowHandle()->windowStates() == states; }, kHangGuardMs);
    }

    // Every control ends inside the client area.
    void expectWholeLayoutInside() const {
        for (const ControlSpec& row : kControls) {
            SCOPED_TRACE(::testing::Message() << "control " << static_cast<int>(row.control));
            const QRect control = window->control(row.control)->geometry();
            EXPECT_GE(window->height(), control.bottom() + 1);
        }
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(WaylandWindow, OffersNoOnTopOptionThatDoesNothingAndSaysWhy) {
    auto* box = widget<QCheckBox>(Control::选择框1);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_GBK_EQ(window->state().read(TextField::hintText), "无法置顶！此桌面不支持！"_tgbk);
}

TEST_F(WaylandWindow, QtsOwnTitleBarCutsNoRowOff) {
    const QMargins frame = window->windowHandle()->frameMargins();
    // Qt's title bar takes more of the 350 pixels than the layout allows for.
    ASSERT_GT(frame.top() + frame.bottom(), kFullWindowHeight - shownLayoutBottom(kFullWindowHeight));
    expectWholeLayoutInside();
    EXPECT_EQ(window->frameGeometry().width(), kWindowWidth);
}

TEST_F(WaylandWindow, SurvivesMaximiseAndFullScreenAndComesBackToItsSize) {
    const QSize normal = window->size();
    for (const Qt::WindowStates state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximised" : "full screen");
        ASSERT_TRUE(becomes(state));
        // A window that kept its fixed size here ended with a protocol error.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->width() > normal.width(); }, kHangGuardMs));
        ASSERT_TRUE(becomes(Qt::WindowNoState));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == normal; }, kHangGuardMs)) << window->height();
    }
}

TEST_F(WaylandWindow, HistoryToggledWhileMaximisedTakesEffectWhenRestored) {
    ASSERT_TRUE(becomes(Qt::WindowMaximized));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->height() > kFullWindowHeight; }, kHangGuardMs));
    const QSize maximised = window->size();
    widget<QCheckBox>(Control::选择框2)->toggle();  // 显示历史 off
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), maximised);
    ASSERT_TRUE(becomes(Qt::WindowNoState));
    const int shortClient = clientSizeWithin(kShortWindowHeight, qt::windowFrame(window->windowHandle())).height;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->height() == shortClient; }, kHangGuardMs)) << window->height();
}

TEST_F(WaylandWindow, CopyWithoutASeatSaysTheClipboardWasNotWritten) {
    window->state().write(TextField::resultText, "壹元整"_tgbk);
    copyCommand(window->state(), window->services());
    EXPECT_GBK_EQ(window->state().read(TextField::hintText), "复制失败！无法写入剪贴板！"_tgbk);
}

}  // namespace
}  // namespace daxie::testing
