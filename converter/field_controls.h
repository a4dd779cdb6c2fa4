#pragma once

// Which control of the window each text field of ConverterState stands for;
// every front end binds the fields by this.

#include "converter/converter_state.h"
#include "converter/window_layout.h"

namespace daxie {

constexpr Control controlOf(TextField field) {
    switch (field) {
        case TextField::inputText:
            return Control::实收金额;
        case TextField::resultText:
            return Control::编辑框1;
        case TextField::historyText:
            return Control::编辑框2;
        case TextField::hintText:
            return Control::提示;
        case TextField::digitCountText:
            return Control::标签统计字数反馈;
    }
    return Control::实收金额;
}

}  // namespace daxie
