// The Qt window's binding, input filter and desktop services, in process on
// Qt's offscreen platform: the faults that are simpler to show here than
// from outside.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "converter/commands.h"
#include "desktop/qt/main_window.h"
#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

using qt::MainWindow;

// One application for the whole program, as Qt requires: offscreen, with no
// frame around the window. The offscreen platform opens no web page.
class QtApplication final : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DAXIE_OFFSCREEN_CONFIG);
        if (runtimeDirectory_.isValid()) qputenv("XDG_RUNTIME_DIR", runtimeDirectory_.path().toUtf8());
        static int argc = 1;
        static char name[] = "window_binding_test";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    QTemporaryDir runtimeDirectory_;
    std::unique_ptr<QApplication> application_;
};

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

class QtWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->showAtStart();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <class Widget>
    Widget* widget(Control control) const {
        return window->widget<Widget>(control);
    }
    QLineEdit* input() const { return widget<QLineEdit>(Control::实收金额); }
    ConverterState& state() { return window->state(); }
    DesktopServices& services() { return window->services(); }

    std::unique_ptr<MainWindow> window;
};

TEST_F(QtWindow, ReadsSeeTheUsersEditsAndTheRevisionMovesWithThem) {
    const auto before = state().inputRevision();
    QTest::keyClicks(input(), "12.5");
    services().pumpEvents();
    EXPECT_GBK_EQ(state().read(TextField::inputText), "12.5");
    EXPECT_NE(state().inputRevision(), before);

    // A write moves it as well, even when the text stays the same.
    const auto afterEdit = state().inputRevision();
    state().write(TextField::inputText, "12.5");
    EXPECT_NE(state().inputRevision(), afterEdit);
}

TEST_F(QtWindow, TextsCrossTheBoundaryInCodePage936) {
    struct Case {
        const char* name;
        QString shown;         // what the box holds
        std::string_view gbk;  // what the commands read
    };
    const Case cases[] = {
        {"ASCII", QStringLiteral("12.5"), "12.5"},
        {"Chinese", QStringLiteral("壹仟元整"), "壹仟元整"_tgbk},
        {"full-width forms", QStringLiteral("１２３．４５"), "１２３．４５"_tgbk},
        // Code page 936 writes € as the single byte 0x80, which readers take
        // for the start of two: it has no form, or it would swallow the 2.
        {"euro sign", QStringLiteral("1€2"), "1?2"},
        {"Korean syllable, not in code page 936", QStringLiteral("1한2"), "1?2"},
        {"emoji, a surrogate pair, is one character", QStringLiteral("1😀2"), "1?2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input()->setText(c.shown);
        EXPECT_GBK_EQ(state().read(TextField::inputText), c.gbk);
    }
    // And back: a write shows the same characters.
    state().write(TextField::resultText, "壹仟元整"_tgbk);
    EXPECT_EQ(widget<QLineEdit>(Control::编辑框1)->text(), QStringLiteral("壹仟元整"));
}

TEST_F(QtWindow, TheHistoryReadsBackAsWrittenAndSeesOtherChanges) {
    std::string history;
    for (const std::string_view entry : {"A：\r\n1→转换→壹元整\r\n"_tgbk, "B：\r\n2→转换→贰元整\r\n"_tgbk}) {
        history = std::string(entry) + history;
        state().write(TextField::historyText, history);
        EXPECT_GBK_EQ(state().read(TextField::historyText), history);
    }
    EXPECT_EQ(widget<QPlainTextEdit>(Control::编辑框2)->document()->blockCount(), 5);  // four lines and the empty end

    // A change that did not come through the binding is not hidden by its copy.
    widget<QPlainTextEdit>(Control::编辑框2)->setPlainText(QStringLiteral("x"));
    EXPECT_GBK_EQ(state().read(TextField::historyText), "x");
    state().write(TextField::historyText, "");
    EXPECT_GBK_EQ(state().read(TextField::historyText), "");
}

TEST_F(QtWindow, TypedCharactersPassTheFilterButPastesPassWhole) {
    QTest::keyClicks(input(), "12a-3.b4 x");
    EXPECT_EQ(input()->text(), QStringLiteral("12-3.4"));
    QTest::keyClick(input(), Qt::Key_Backspace);
    QTest::keyClick(input(), Qt::Key_Home);
    QTest::keyClick(input(), Qt::Key_Delete);
    EXPECT_EQ(input()->text(), QStringLiteral("2-3."));

    QGuiApplication::clipboard()->setText(QStringLiteral("１２ab 元"));
    QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input()->text(), QStringLiteral("１２ab 元2-3."));
}

TEST_F(QtWindow, PumpEventsRunsAQueuedClickBeforeReturning) {
    auto* clear = widget<QPushButton>(Control::清空按钮);
    QMetaObject::invokeMethod(clear, &QAbstractButton::click, Qt::QueuedConnection);
    services().pumpEvents();
    EXPECT_GBK_EQ(state().read(TextField::hintText), "清空成功！"_tgbk);
}

TEST_F(QtWindow, ACloseDuringTheDigitWalkEndsTheConversion) {
    state().write(TextField::inputText, std::string(200'000, '8'));
    QMetaObject::invokeMethod(window.get(), &QWidget::close, Qt::QueuedConnection);
    convertCommand(state(), services());
    EXPECT_FALSE(state().windowOpen());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(widget<QPlainTextEdit>(Control::编辑框2)->toPlainText().isEmpty())
        << "no history entry after the close";
}

TEST_F(QtWindow, WindowHeightKeepsTheCornerAndWidthAndIsClamped) {
    const QPoint corner = window->frameGeometry().topLeft();
    struct Case {
        const char* name;
        std::int32_t asked;
        int height;
    };
    for (const Case& c : {Case{"history hidden", 159, 159}, Case{"history shown", 350, 350},
                          Case{"above the bound", 40'000, 32627}, Case{"negative", -5, 1}}) {
        SCOPED_TRACE(c.name);
        services().setWindowHeight(c.asked);
        EXPECT_EQ(window->frameGeometry(), QRect(corner, QSize(400, c.height)));
    }
}

TEST_F(QtWindow, CheckBoxesRunTheirOptionOnEveryChangeOfTheirMark) {
    // The Toggle of a screen reader changes the mark without a click.
    widget<QCheckBox>(Control::选择框2)->toggle();
    EXPECT_EQ(window->frameGeometry().height(), 159);
    widget<QCheckBox>(Control::选择框1)->toggle();
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace daxie::testing
