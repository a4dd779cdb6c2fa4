#pragma once

// The one boundary between the program's code page 936 texts and Qt's UTF-16
// strings. The code page work is done by the iconv converter that daxie uses
// too; Qt only turns UTF-16 into UTF-8 and back.

#include <QString>
#include <string_view>

#include "encoding/gbk_converter.h"
#include "primitives/gbk_text.h"

namespace daxie::qt {

class QtText {
public:
    QString toQString(std::string_view gbk);
    // A character without a code page 936 form becomes "?", as in the Windows
    // boxes.
    GbkText toGbk(const QString& text);

private:
    encoding::GbkConverter converter_;
};

}  // namespace daxie::qt
