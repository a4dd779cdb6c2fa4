/*
 * Turns a layout colour into the QColor that Qt widgets take.
 */
#pragma once

#include <QColor>

#include "converter/window_layout.h"

namespace daxie::qt {

inline QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace daxie::qt
