// The Win32 desktop services and control binding, in process, on the real
// main window.

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "converter/commands.h"
#include "desktop/win32/htm_fallback_win32.h"
#include "desktop/win32/wide_text.h"
#include "tests/gbk_test_support.h"
#include "tests/win32/main_window_fixture.h"

namespace daxie::testing {
namespace {

std::wstring clipboardUnicodeText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"<clipboard not open>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = locked;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::string clipboardAnsiText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<clipboard not open>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* locked = static_cast<const char*>(GlobalLock(data))) {
            text = locked;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

class Win32Desktop : public MainWindowTest {
protected:
    DesktopServices& services() { return window->services(); }
    ConverterState& state() { return window->state(); }
};

// tools/wine-run starts Wine in the locale that DAXIE_WINE_LOCALE names
// (zh_CN.UTF-8 unless told otherwise), which sets the ANSI code page.
TEST_F(Win32Desktop, RunsUnderTheCodePageOfTheLocaleAskedFor) {
    const char* locale = std::getenv("DAXIE_WINE_LOCALE");
    const bool chinese = locale == nullptr || std::string_view(locale).starts_with("zh_CN");
    EXPECT_EQ(GetACP(), chinese ? 936u : 1252u);
}

TEST_F(Win32Desktop, ClipboardTakesATwoByteTextUnchanged) {
    const std::string_view text = "壹拾元零伍分"_tgbk;
    ASSERT_TRUE(services().setClipboardText(text));
    EXPECT_EQ(clipboardUnicodeText(), L"壹拾元零伍分");
    // A program reading plain text gets exactly the bytes where the desktop's
    // code page is 936.
    if (GetACP() == 936) {
        EXPECT_GBK_EQ(clipboardAnsiText(), text);
    }
}

TEST_F(Win32Desktop, ClipboardHeldByAnotherProgramGivesFalseAndKeepsItsContent) {
    ASSERT_TRUE(services().setClipboardText("earlier"));
    HANDLE holding = CreateEventW(nullptr, TRUE, FALSE, L"daxie-test-clipboard-holding");
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, L"daxie-test-clipboard-release");
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring holder = path;
    holder = holder.substr(0, holder.find_last_of(L"\\/") + 1) + L"clipboard_holder.exe";
    std::wstring commandLine = L"\"" + holder + L"\" daxie-test-clipboard-holding daxie-test-clipboard-release";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(holding, 20000), WAIT_OBJECT_0);

    EXPECT_FALSE(services().setClipboardText("later"));

    SetEvent(release);
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(holding);
    CloseHandle(release);
    EXPECT_EQ(clipboardUnicodeText(), L"earlier");
}

TEST_F(Win32Desktop, WindowHeightKeepsTheTopLeftCornerAndWidth) {
    const RECT start = windowRect(window->handle());
    EXPECT_EQ(start.right - start.left, 400);
    EXPECT_EQ(start.bottom - start.top, 350);
    for (const std::int32_t height : {159, 350, 40000, -5}) {
        SCOPED_TRACE(height);
        services().setWindowHeight(height);
        const RECT now = windowRect(window->handle());
        EXPECT_EQ(now.left, start.left);
        EXPECT_EQ(now.top, start.top);
        EXPECT_EQ(now.right - now.left, 400);
        if (height == 159 || height == 350) {
            EXPECT_EQ(now.bottom - now.top, height);
        }
    }
    // Beyond the bounds the window ends as it does at the bound.
    services().setWindowHeight(32627);
    const RECT atBound = windowRect(window->handle());
    services().setWindowHeight(40000);
    EXPECT_EQ(windowRect(window->handle()).bottom, atBound.bottom);
    services().setWindowHeight(0);
    const RECT atZero = windowRect(window->handle());
    services().setWindowHeight(-5);
    EXPECT_EQ(windowRect(window->handle()).bottom, atZero.bottom);
}

// Windows fits a height to the screen by itself, so the window's rectangle
// cannot show the clamp: the height asked for is seen on its way in.
LRESULT CALLBACK recordAskedHeight(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR asked) {
    if (message == WM_WINDOWPOSCHANGING) {
        const auto& position = *reinterpret_cast<const WINDOWPOS*>(lParam);
        if ((position.flags & SWP_NOSIZE) == 0) *reinterpret_cast<int*>(asked) = position.cy;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(Win32Desktop, WindowHeightIsClampedBeforeItIsAskedFor) {
    int asked = -1;
    ASSERT_TRUE(SetWindowSubclass(window->handle(), recordAskedHeight, 1, reinterpret_cast<DWORD_PTR>(&asked)));
    const std::pair<std::int32_t, int> cases[] = {{159, 159}, {32627, 32627}, {32628, 32627}, {40000, 32627},
                                                  {0, 0},     {-5, 0},        {INT32_MIN, 0}};
    for (const auto& [height, expected] : cases) {
        SCOPED_TRACE(height);
        asked = -1;
        services().setWindowHeight(height);
        EXPECT_EQ(asked, expected);
    }
    RemoveWindowSubclass(window->handle(), recordAskedHeight, 1);
}

TEST_F(Win32Desktop, TopmostChangesOnlyTheLayer) {
    const RECT start = windowRect(window->handle());
    EXPECT_TRUE(GetWindowLongPtrW(window->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    services().setTopmost(false);
    EXPECT_FALSE(GetWindowLongPtrW(window->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    const RECT middle = windowRect(window->handle());
    EXPECT_TRUE(EqualRect(&start, &middle));
    services().setTopmost(true);
    EXPECT_TRUE(GetWindowLongPtrW(window->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    const RECT end = windowRect(window->handle());
    EXPECT_TRUE(EqualRect(&start, &end));
}

TEST_F(Win32Desktop, PumpEventsRunsAPendingClearClickAndReturns) {
    SetWindowTextW(control(Control::实收金额), L"12");
    services().pumpEvents();  // an empty queue: returns at once
    PostMessageW(control(Control::清空按钮), BM_CLICK, 0, 0);
    services().pumpEvents();
    EXPECT_GBK_EQ(state().read(TextField::hintText), "清空成功！"_tgbk);
    EXPECT_EQ(state().read(TextField::inputText), "");
}

TEST_F(Win32Desktop, PumpEventsLeavesTheQuitRequestQueued) {
    PostQuitMessage(0);
    services().pumpEvents();
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(Win32Desktop, StartsWithTheFocusInTheInputAndBothBoxesChecked) {
    EXPECT_EQ(GetFocus(), control(Control::实收金额));
    EXPECT_TRUE(state().topmostChecked());
    EXPECT_TRUE(state().historyChecked());
    SetFocus(control(Control::复制按钮));
    services().focusControl(Control::实收金额);
    EXPECT_EQ(GetFocus(), control(Control::实收金额));
}

// Where controls overlap, the earlier row of the layout lies on top.
TEST_F(Win32Desktop, OverlappingControlsStackInTheOrderOfTheLayout) {
    struct Case {
        POINT point;  // client coordinates inside two controls
        Control above;
    };
    const Case cases[] = {
        {{150, 15}, Control::超级链接框3},        // over 标签统计字数反馈
        {{260, 20}, Control::标签统计字数反馈1},  // over 标签统计字数反馈
        {{50, 310}, Control::超级链接框1},        // over 标签1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.above));
        EXPECT_EQ(ChildWindowFromPointEx(window->handle(), c.point, CWP_SKIPINVISIBLE), control(c.above));
    }
}

// The frame cannot be resized, minimised or maximised; Enter clicks no
// button; only the two lower boxes are read-only, only the result keeps its
// selection shown and only the history has many lines.
TEST_F(Win32Desktop, FrameAndControlsHaveTheirStyles) {
    const auto style = [](HWND handle) { return static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE)); };
    const DWORD frame = style(window->handle());
    EXPECT_EQ(frame & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    EXPECT_EQ(frame & (WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_CAPTION | WS_SYSMENU));
    for (const Control button : {Control::转换按钮, Control::清空按钮, Control::复制按钮}) {
        EXPECT_EQ(style(control(button)) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
    }
    struct Case {
        Control box;
        bool readOnly, selectionShown, multiline;
    };
    const Case cases[] = {
        {Control::实收金额, false, false, false},
        {Control::编辑框1, true, true, false},
        {Control::编辑框2, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.box));
        const DWORD box = style(control(c.box));
        EXPECT_EQ((box & ES_READONLY) != 0, c.readOnly);
        EXPECT_EQ((box & ES_NOHIDESEL) != 0, c.selectionShown);
        EXPECT_EQ((box & ES_MULTILINE) != 0, c.multiline);
        EXPECT_NE(GetWindowLongPtrW(control(c.box), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    }
}

// Another window takes the activation and the user comes back: typing goes on
// in the control that had the focus, not into the frame.
TEST_F(Win32Desktop, FocusComesBackToItsControlWhenTheWindowIsActivatedAgain) {
    SetFocus(control(Control::编辑框1));
    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetActiveWindow(other);
    drainMessages();
    ASSERT_EQ(GetActiveWindow(), other);
    SetActiveWindow(window->handle());
    drainMessages();
    EXPECT_EQ(GetActiveWindow(), window->handle());
    EXPECT_EQ(GetFocus(), control(Control::编辑框1));
    DestroyWindow(other);
}

TEST_F(Win32Desktop, FieldsReadAndWriteTheLiveControls) {
    const std::string_view text = "１２３．４５元"_tgbk;
    state().write(TextField::inputText, text);
    EXPECT_GBK_EQ(state().read(TextField::inputText), text);
    state().write(TextField::hintText, "复制成功！直接粘贴即可！"_tgbk);
    wchar_t caption[64];
    GetWindowTextW(control(Control::提示), caption, 64);
    EXPECT_STREQ(caption, L"复制成功！直接粘贴即可！");
    // A user's paste moves the revision, so a reader knows to read again.
    const auto before = state().inputRevision();
    SendMessageW(control(Control::实收金额), EM_SETSEL, 7, 7);
    SendMessageW(control(Control::实收金额), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"９"));
    EXPECT_NE(state().inputRevision(), before);
    EXPECT_GBK_EQ(state().read(TextField::inputText), "１２３．４５元９"_tgbk);
}

TEST_F(Win32Desktop, ConversionOfAPasteUsesTheWholeBinding) {
    SendMessageW(control(Control::实收金额), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"１２３４．５"));
    SendMessageW(control(Control::转换按钮), BM_CLICK, 0, 0);
    wchar_t text[256];
    GetWindowTextW(control(Control::编辑框1), text, 256);
    EXPECT_STREQ(text, L"壹仟贰佰叁拾肆元伍角整");
    GetWindowTextW(control(Control::实收金额), text, 256);
    EXPECT_STREQ(text, L"1234.5");
    GetWindowTextW(control(Control::标签统计字数反馈), text, 256);
    EXPECT_STREQ(text, L"位数:5个");
}

// Every character becomes one character of code page 936, so that no text's
// two-byte units slip: € (the single byte 0x80 there, which readers take for
// the start of two), characters beyond the Basic Multilingual Plane and
// characters the code page lacks become one "?".
TEST(WideText, EachCharacterBecomesOneOfCodePage936) {
    EXPECT_GBK_EQ(win32::toGbk(L"1\u20AC2"), "1?2");
    EXPECT_GBK_EQ(win32::toGbk(L"1\uD55C2"), "1?2");
    EXPECT_GBK_EQ(win32::toGbk(L"1\U0001F6002"), "1?2");                            // a surrogate pair is one character
    EXPECT_GBK_EQ(win32::toGbk(std::wstring{L'1', wchar_t{0xD83D}, L'2'}), "1?2");  // and a lone surrogate
    EXPECT_GBK_EQ(win32::toGbk(L"\u58F9\u5143"), "壹元"_tgbk);
}

TEST(HtmFallback, CutsTheRegisteredCommandAtItsFirstQuotedPercentOne) {
    struct Case {
        std::wstring_view registered, expected;
    };
    const Case cases[] = {
        {L"\"C:\\b.exe\" -n \"%1\" -x", L"\"C:\\b.exe\" -n  https://a.example/"},
        {L"C:\\b.exe %1 \"%1\"", L"C:\\b.exe %1  https://a.example/"},  // the quoted one wins
        {L"C:\\b.exe -url %1", L"C:\\b.exe -url  https://a.example/"},
        {L"C:\\b.exe", L"C:\\b.exe https://a.example/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(win32::fallbackCommandFrom(c.registered, L"https://a.example/"), c.expected);
    }
}

void setDefaultValue(const std::wstring& key, const std::wstring& value) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

// A registered command far longer than 260 bytes is read whole, neither cut
// short nor overflowing. The test prefix's own ".htm" entry is put back.
TEST(HtmFallback, ReadsALongRegisteredCommandWhole) {
    wchar_t previous[1024] = L"";
    DWORD size = sizeof previous;
    const bool hadType =
        RegGetValueW(HKEY_CLASSES_ROOT, L".htm", nullptr, RRF_RT_REG_SZ, nullptr, previous, &size) == ERROR_SUCCESS;
    const std::wstring program = L"C:\\" + std::wstring(600, L'p') + L".exe";
    setDefaultValue(L".htm", L"DaxieTest.htm");
    setDefaultValue(L"DaxieTest.htm\\shell\\open\\command", L"\"" + program + L"\" \"%1\"");

    EXPECT_EQ(win32::htmFallbackCommand(L"https://a.example/"), L"\"" + program + L"\"  https://a.example/");

    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"DaxieTest.htm");
    if (hadType) {
        setDefaultValue(L".htm", previous);
    } else {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".htm");
    }
}

}  // namespace
}  // namespace daxie::testing
