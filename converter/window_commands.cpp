// The commands of the buttons, check boxes and window events other than the
// conversion.

#include "converter/commands.h"
#include "converter/texts.h"
#include "converter/window_layout.h"
#include "daxie/web_addresses.h"
#include "primitives/gbk_literal.h"

namespace daxie {

void clearCommand(ConverterState& state, DesktopServices&) {
    state.write(TextField::inputText, "");
    state.write(TextField::resultText, "");
    state.write(TextField::hintText, "清空成功！"_gbk);
    state.write(TextField::digitCountText, "");
}

void copyCommand(ConverterState& state, DesktopServices& desktop) {
    if (compareTexts(state.read(TextField::resultText), "") == 0) {
        state.write(TextField::hintText, "复制失败！需要复制的内容为空！"_gbk);
        return;
    }
    // A clipboard that could not be written is said so, not reported as a
    // success.
    const bool placed = desktop.setClipboardText(state.read(TextField::resultText));
    state.write(TextField::hintText, placed ? "复制成功！直接粘贴即可！"_gbk : "复制失败！无法写入剪贴板！"_gbk);
}

void toggleTopmostCommand(ConverterState& state, DesktopServices& desktop) {
    desktop.setTopmost(state.topmostChecked());
}

void toggleHistoryCommand(ConverterState& state, DesktopServices& desktop) {
    desktop.setWindowHeight(state.historyChecked() ? kFullWindowHeight : kShortWindowHeight);
}

void onWindowCreated(ConverterState&, DesktopServices& desktop) { desktop.focusControl(Control::实收金额); }

void onCloseRequest(ConverterState&, DesktopServices& desktop) {
    desktop.openWebPage(kMakerWebPage, WebPageRequester::command);
}

}  // namespace daxie
