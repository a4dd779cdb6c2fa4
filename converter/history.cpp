#include "converter/commands.h"
#include "converter/texts.h"
#include "primitives/gbk_literal.h"

namespace daxie {

void prependHistoryEntry(ConverterState& state, const Clock& clock) {
    // The time is taken first, after the digit walk: the entry is stamped
    // when it is made, not when the button was pressed.
    const GbkText time = dateTimeToText(clock());
    const GbkText input = state.read(TextField::inputText);
    const GbkText result = state.read(TextField::resultText);
    const GbkText history = state.read(TextField::historyText);
    state.write(TextField::historyText,
                joinTexts({"转换历史"_gbk, time, "：\r\n"_gbk, input, "→转换→"_gbk, result, "\r\n", history}));
}

}  // namespace daxie
