/*
 * Each Control enumerator's value is its row's index in kControls, and a compile-time check
 * enforces this, so controlSpec finds a row by a cast rather than a search. Rows give a control's
 * kind, its client rectangle in 96-DPI pixels, its caption and its colour. kTabOrder separately
 * sets the keyboard cycle over the same eight rows marked tabStop, in an order unlike the stacking
 * order.
 */
#pragma once

// The one window of the program as data: its settings and its nineteen
// controls, in stacking order (row 1 on top). Every front end builds the
// window from this table with a loop; nothing here depends on a platform.

#include <array>
#include <cstdint>
#include <string_view>

#include "primitives/gbk_literal.h"

namespace daxie {

// Declared in kControls' row order: moving an enumerator without moving its row, or the reverse,
// fails the check at the end of this header.
enum class Control {
    超级链接框3,
    超级链接框2,
    超级链接框1,
    标签9,
    实收金额,
    标签统计字数反馈1,
    标签统计字数反馈,
    提示,
    标签10,
    转换按钮,
    清空按钮,
    复制按钮,
    编辑框1,
    编辑框2,
    标签2,
    标签1,
    标签3,
    选择框2,
    选择框1,
};

enum class ControlKind { 编辑框, 标签, 按钮, 选择框, 超级链接框 };

// Eight bits per channel; the defaulted == holds only when red, green and blue all match.
struct Rgb {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
// The text colour of 标签统计字数反馈1, 标签统计字数反馈 and 提示; every other row that is not a 超级链接框 is kBlack.
inline constexpr Rgb kRed{255, 0, 0};
// Every 超级链接框 row carries kLinkBlue; no row of kControls carries either of the two colours after
// it.
inline constexpr Rgb kLinkBlue{0, 0, 255};
inline constexpr Rgb kLinkHoverBlue{51, 153, 255};
inline constexpr Rgb kLinkVisitedRed{128, 0, 0};

struct ControlSpec {
    // Must equal the row's index in kControls, since controlSpec relies on it.
    Control control;
    std::string_view name;  // code page 936, as the layout calls it; screen readers get it
    ControlKind kind;
    int left, top, width, height;  // client coordinates, pixels at 96 DPI
    std::string_view caption;      // code page 936
    Rgb textColour;                // for hyperlinks, the normal colour
    // True on exactly the eight rows that kTabOrder lists.
    bool tabStop;
};

// Stored as code page 936 bytes by the _gbk literal, like every name and caption below.
inline constexpr std::string_view kWindowTitle = "Tavo中文大写转换器"_gbk;
inline constexpr int kWindowWidth = 400;        // outer, frame included
// Like every figure here, these heights are outer sizes in 96-DPI pixels; ScaledLayout::outerSize
// turns them into the window's size at its DPI.
inline constexpr int kFullWindowHeight = 350;   // outer, with the history
inline constexpr int kShortWindowHeight = 159;  // outer, history out of sight

// clang-format off
inline constexpr std::array<ControlSpec, 19> kControls = {{
    {Control::超级链接框3,        "超级链接框3"_gbk,        ControlKind::超级链接框,  80,   0, 163,  16, "Quillon"_gbk,                   kLinkBlue, false},
    {Control::超级链接框2,        "超级链接框2"_gbk,        ControlKind::超级链接框, 209, 306,  91,  16, "Brenhold"_gbk,                  kLinkBlue, false},
    {Control::超级链接框1,        "超级链接框1"_gbk,        ControlKind::超级链接框,  45, 306, 163,  16, "Quillon"_gbk,                   kLinkBlue, false},
    {Control::标签9,              "标签9"_gbk,              ControlKind::标签,        10,   8,  64,  24, "数值："_gbk,                    kBlack,    false},
    {Control::实收金额,           "实收金额"_gbk,           ControlKind::编辑框,       3,  32, 341,  32, ""_gbk,                          kBlack,    true},
    {Control::标签统计字数反馈1,  "标签统计字数反馈1"_gbk,  ControlKind::标签,       243,  16, 152,  16, "整数最多14位  小数最多2位"_gbk, kRed,      false},
    {Control::标签统计字数反馈,   "标签统计字数反馈"_gbk,   ControlKind::标签,       123,  14, 152,  16, ""_gbk,                          kRed,      false},
    {Control::提示,               "提示"_gbk,               ControlKind::标签,       123,  80, 152,  16, ""_gbk,                          kRed,      false},
    {Control::标签10,             "标签10"_gbk,             ControlKind::标签,        11,  80,  56,  16, "大写："_gbk,                    kBlack,    false},
    {Control::转换按钮,           "转换按钮"_gbk,           ControlKind::按钮,       347,  32,  48,  32, "转换"_gbk,                      kBlack,    true},
    {Control::清空按钮,           "清空按钮"_gbk,           ControlKind::按钮,       347,  64,  48,  32, "清空"_gbk,                      kBlack,    true},
    {Control::复制按钮,           "复制按钮"_gbk,           ControlKind::按钮,       347,  96,  48,  32, "复制"_gbk,                      kBlack,    true},
    {Control::编辑框1,            "编辑框1"_gbk,            ControlKind::编辑框,       3,  96, 341,  32, ""_gbk,                          kBlack,    true},
    {Control::编辑框2,            "编辑框2"_gbk,            ControlKind::编辑框,       3, 152, 389, 152, ""_gbk,                          kBlack,    true},
    {Control::标签2,              "标签2"_gbk,              ControlKind::标签,        11, 128, 112,  24, "转换历史："_gbk,                kBlack,    false},
    {Control::标签1,              "标签1"_gbk,              ControlKind::标签,         2, 306,  56,  16, "BY:墨岚"_gbk,                   kBlack,    false},
    {Control::标签3,              "标签3"_gbk,              ControlKind::标签,       310, 306, 104,  16, "中文大写转换器"_gbk,            kBlack,    false},
    {Control::选择框2,            "选择框2"_gbk,            ControlKind::选择框,     248,   0,  72,  16, "显示历史"_gbk,                  kBlack,    true},
    {Control::选择框1,            "选择框1"_gbk,            ControlKind::选择框,     321,   0,  72,  16, "窗口置顶"_gbk,                  kBlack,    true},
}};
// clang-format on

// Tab moves forwards through this cycle, Shift+Tab backwards.
inline constexpr std::array<Control, 8> kTabOrder = {
    Control::实收金额, Control::选择框1,  Control::选择框2,  Control::编辑框2,
    Control::编辑框1,  Control::复制按钮, Control::清空按钮, Control::转换按钮,
};

// Indexes directly because row i holds Control i: Control::实收金额 has the value 4 and sits in row 4.
constexpr const ControlSpec& controlSpec(Control control) { return kControls[static_cast<std::size_t>(control)]; }

// Runs at compile time, so a table out of step with the enumeration stops the build instead of
// letting a lookup return another control's row.
static_assert(
    [] {
        for (std::size_t i = 0; i < kControls.size(); ++i) {
            // Row i must name the enumerator whose value is i; one mismatch makes the whole check
            // false.
            if (static_cast<std::size_t>(kControls[i].control) != i) return false;
        }
        return true;
    }(),
    "kControls lists the controls in the order of the Control enumeration");

}  // namespace daxie
