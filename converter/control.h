#pragma once

// The controls of the window by name, as the layout calls them: what the
// commands and the desktop services speak of.

namespace daxie {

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

}  // namespace daxie
