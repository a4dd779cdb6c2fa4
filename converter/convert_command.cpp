#include "converter/commands.h"
#include "converter/texts.h"
#include "primitives/amount.h"
#include "primitives/gbk_literal.h"
#include "primitives/half_width.h"
#include "primitives/parse_number.h"

namespace daxie {

void convertCommand(ConverterState& state, DesktopServices& desktop, const Clock& clock) {
    // The amount comes from the raw text: parseNumber folds full-width digits
    // itself, so the fold below cannot change it.
    state.write(TextField::resultText, toChineseAmount(parseNumber(state.read(TextField::inputText))));
    normaliseInput(state);
    updateDigitCount(state, desktop);
    if (!state.windowOpen()) return;  // closed by an event inside the walk
    prependHistoryEntry(state, clock);
    desktop.focusControl(Control::实收金额);
}

void normaliseInput(ConverterState& state) {
    state.write(TextField::inputText, toHalfWidth(state.read(TextField::inputText)));
}

}  // namespace daxie
