#pragma once

// The one window of the program as data: its settings and its nineteen
// controls, in stacking order (row 1 on top). Every front end builds the
// window from this table with a loop; nothing here depends on a platform.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "converter/commands.h"
#include "converter/control.h"
#include "daxie/web_addresses.h"
#include "primitives/gbk_literal.h"

namespace daxie {

struct Rgb {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kLinkBlue{0, 0, 255};
inline constexpr Rgb kLinkHoverBlue{51, 153, 255};
inline constexpr Rgb kLinkVisitedRed{128, 0, 0};

// What a control does beyond its look: every front end builds the control
// and routes its events from these, so that no front end decides by name.
struct ControlBehaviour {
    bool readOnly = false;      // an edit box that only the program writes; it still takes the focus
    bool multiLine = false;     // an edit box of many lines with a vertical scroll bar, wrapped at its width
    bool typedFilter = false;   // typed characters pass typedCharacterAllowed; pastes are not filtered
    std::string_view address;   // the web page that a hyperlink opens
    Command command = nullptr;  // what a click on a button, or a change of a check mark, runs
};

// The behaviours of the table's rows.
constexpr ControlBehaviour opens(std::string_view address) {
    ControlBehaviour behaviour;
    behaviour.address = address;
    return behaviour;
}
constexpr ControlBehaviour runs(Command command) {
    ControlBehaviour behaviour;
    behaviour.command = command;
    return behaviour;
}
inline constexpr ControlBehaviour kFilteredInput = [] {
    ControlBehaviour behaviour;
    behaviour.typedFilter = true;
    return behaviour;
}();
inline constexpr ControlBehaviour kReadOnlyLine = [] {
    ControlBehaviour behaviour;
    behaviour.readOnly = true;
    return behaviour;
}();
inline constexpr ControlBehaviour kReadOnlyLines = [] {
    ControlBehaviour behaviour;
    behaviour.readOnly = behaviour.multiLine = true;
    return behaviour;
}();

struct ControlSpec {
    Control control;
    std::string_view name;  // code page 936, as the layout calls it; screen readers get it
    ControlKind kind;
    int left, top, width, height;  // client coordinates, pixels at 96 DPI
    std::string_view caption;      // code page 936
    Rgb textColour;                // for hyperlinks, the normal colour
    bool tabStop;
    ControlBehaviour behaviour;
};

inline constexpr std::string_view kWindowTitle = "Tavo中文大写转换器"_gbk;
inline constexpr int kWindowWidth = 400;        // outer, frame included
inline constexpr int kFullWindowHeight = 350;   // outer, with the history
inline constexpr int kShortWindowHeight = 159;  // outer, history out of sight

// The convert command at the time of the desktop's clock.
inline constexpr Command kConvert = [](ConverterState& state, DesktopServices& desktop) {
    convertCommand(state, desktop);
};

// clang-format off
inline constexpr std::array<ControlSpec, 19> kControls = {{
    {Control::超级链接框3,        "超级链接框3"_gbk,        ControlKind::超级链接框,  80,   0, 163,  16, "Quillon"_gbk,                   kLinkBlue, false, opens(kMakerWebPage)},
    {Control::超级链接框2,        "超级链接框2"_gbk,        ControlKind::超级链接框, 209, 306,  91,  16, "Brenhold"_gbk,                  kLinkBlue, false, opens(kForumWebPage)},
    {Control::超级链接框1,        "超级链接框1"_gbk,        ControlKind::超级链接框,  45, 306, 163,  16, "Quillon"_gbk,                   kLinkBlue, false, opens(kMakerWebPage)},
    {Control::标签9,              "标签9"_gbk,              ControlKind::标签,        10,   8,  64,  24, "数值："_gbk,                    kBlack,    false, {}},
    {Control::实收金额,           "实收金额"_gbk,           ControlKind::编辑框,       3,  32, 341,  32, ""_gbk,                          kBlack,    true,  kFilteredInput},
    {Control::标签统计字数反馈1,  "标签统计字数反馈1"_gbk,  ControlKind::标签,       243,  16, 152,  16, "整数最多14位  小数最多2位"_gbk, kRed,      false, {}},
    {Control::标签统计字数反馈,   "标签统计字数反馈"_gbk,   ControlKind::标签,       123,  14, 152,  16, ""_gbk,                          kRed,      false, {}},
    {Control::提示,               "提示"_gbk,               ControlKind::标签,       123,  80, 152,  16, ""_gbk,                          kRed,      false, {}},
    {Control::标签10,             "标签10"_gbk,             ControlKind::标签,        11,  80,  56,  16, "大写："_gbk,                    kBlack,    false, {}},
    {Control::转换按钮,           "转换按钮"_gbk,           ControlKind::按钮,       347,  32,  48,  32, "转换"_gbk,                      kBlack,    true,  runs(kConvert)},
    {Control::清空按钮,           "清空按钮"_gbk,           ControlKind::按钮,       347,  64,  48,  32, "清空"_gbk,                      kBlack,    true,  runs(clearCommand)},
    {Control::复制按钮,           "复制按钮"_gbk,           ControlKind::按钮,       347,  96,  48,  32, "复制"_gbk,                      kBlack,    true,  runs(copyCommand)},
    {Control::编辑框1,            "编辑框1"_gbk,            ControlKind::编辑框,       3,  96, 341,  32, ""_gbk,                          kBlack,    true,  kReadOnlyLine},
    {Control::编辑框2,            "编辑框2"_gbk,            ControlKind::编辑框,       3, 152, 389, 152, ""_gbk,                          kBlack,    true,  kReadOnlyLines},
    {Control::标签2,              "标签2"_gbk,              ControlKind::标签,        11, 128, 112,  24, "转换历史："_gbk,                kBlack,    false, {}},
    {Control::标签1,              "标签1"_gbk,              ControlKind::标签,         2, 306,  56,  16, "BY:墨岚"_gbk,                   kBlack,    false, {}},
    {Control::标签3,              "标签3"_gbk,              ControlKind::标签,       310, 306, 104,  16, "中文大写转换器"_gbk,            kBlack,    false, {}},
    {Control::选择框2,            "选择框2"_gbk,            ControlKind::选择框,     248,   0,  72,  16, "显示历史"_gbk,                  kBlack,    true,  runs(toggleHistoryCommand)},
    {Control::选择框1,            "选择框1"_gbk,            ControlKind::选择框,     321,   0,  72,  16, "窗口置顶"_gbk,                  kBlack,    true,  runs(toggleTopmostCommand)},
}};
// clang-format on

// Tab moves forwards through this cycle, Shift+Tab backwards.
inline constexpr std::array<Control, 8> kTabOrder = {
    Control::实收金额, Control::选择框1,  Control::选择框2,  Control::编辑框2,
    Control::编辑框1,  Control::复制按钮, Control::清空按钮, Control::转换按钮,
};

constexpr const ControlSpec& controlSpec(Control control) { return kControls[static_cast<std::size_t>(control)]; }

// Where Tab (or, backwards, Shift+Tab) takes the focus from the control that
// has it. From outside the cycle (no control of the window, or one that Tab
// never stops at), Tab goes to its first control and Shift+Tab to its last,
// as if the focus sat just before or after it.
constexpr Control nextInTabOrder(std::optional<Control> focused, bool backwards) {
    const std::size_t count = kTabOrder.size();
    std::size_t at = backwards ? 0 : count - 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (kTabOrder[i] == focused) at = i;
    }
    return kTabOrder[backwards ? (at + count - 1) % count : (at + 1) % count];
}

// Whether the input box keeps a printable character typed into it: digits,
// "-" and "."; anything else typed is dropped. Editing keys (Backspace,
// Delete, Ctrl+V) are the platform's to let through, and pastes and the
// program's own writes are never filtered.
constexpr bool typedCharacterAllowed(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'-' || c == U'.'; }

// The tallest outer height that the window takes, in pixels at 96 DPI. Window
// systems carry a window's size in 16 signed bits (X11's geometry, the
// coordinates of Win32's messages), so 32767 is the most any window can be;
// the bound stays below it with room for the frame.
inline constexpr int kTallestWindowHeight = 32627;

// The height that DesktopServices::setWindowHeight applies: a larger one
// becomes the tallest, a negative one 0.
constexpr int windowHeightInBounds(std::int32_t height) { return std::clamp(height, 0, kTallestWindowHeight); }

static_assert(
    [] {
        for (std::size_t i = 0; i < kControls.size(); ++i) {
            if (static_cast<std::size_t>(kControls[i].control) != i) return false;
        }
        return true;
    }(),
    "kControls lists the controls in the order of the Control enumeration");

}  // namespace daxie
