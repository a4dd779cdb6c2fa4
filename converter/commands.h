#pragma once

// The commands that the window's controls and events run. Each takes the
// window's ConverterState and the DesktopServices, returns nothing and
// reports nothing to its caller.

#include <functional>

#include "converter/converter_state.h"
#include "converter/desktop_services.h"
#include "primitives/date_time.h"

namespace daxie {

// Where the history's time stamp comes from; tests fix it.
using Clock = std::function<DateTime()>;

// A command that a control runs (see ControlBehaviour in window_layout.h).
using Command = void (*)(ConverterState& state, DesktopServices& desktop);

// 转换按钮: the uppercase amount of the raw input into resultText, then the
// half-width fold of the input, the digit count, a history entry and the focus
// back in 实收金额. Pending events run before each character of the digit walk;
// if the window closes there, the command ends at once.
void convertCommand(ConverterState& state, DesktopServices& desktop, const Clock& clock = currentDateTime);

// Step 2 of the conversion: writes the half-width fold of inputText back.
void normaliseInput(ConverterState& state);

// Step 3: walks inputText, reading it afresh after the events of each
// character, and writes "位数:N个" into digitCountText (empty while it walks).
// Writes nothing more once the window has closed.
void updateDigitCount(ConverterState& state, DesktopServices& desktop);

// Step 4: puts "转换历史<time>：\r\n<input>→转换→<result>\r\n" on top of
// historyText.
void prependHistoryEntry(ConverterState& state, const Clock& clock = currentDateTime);

// 清空按钮: empties input, result and digit count and says "清空成功！".
void clearCommand(ConverterState& state, DesktopServices& desktop);

// 复制按钮: the result onto the clipboard, with a hint of how that went.
void copyCommand(ConverterState& state, DesktopServices& desktop);

// 选择框1 and 选择框2, after their check mark has toggled.
void toggleTopmostCommand(ConverterState& state, DesktopServices& desktop);
void toggleHistoryCommand(ConverterState& state, DesktopServices& desktop);

// Once, when the window and its controls exist and it is not yet shown.
void onWindowCreated(ConverterState& state, DesktopServices& desktop);

// A close request or a log-off query: opens the maker's web page. The window
// closes whatever happens.
void onCloseRequest(ConverterState& state, DesktopServices& desktop);

}  // namespace daxie
