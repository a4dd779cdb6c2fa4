#include "desktop/qt/qt_text.h"

#include <QByteArray>
#include <algorithm>

namespace daxie::qt {

QString QtText::toQString(std::string_view gbk) {
    const std::string utf8 = converter_.toUtf8(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

GbkText QtText::toGbk(const QString& text) {
    // Qt writes a lone surrogate as a replacement character, so its UTF-8 is
    // always well-formed; a failure would still give one "?" a character
    // rather than nothing.
    const QByteArray utf8 = text.toUtf8();
    if (auto gbk = converter_.toGbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
        return *std::move(gbk);
    }
    return GbkText(static_cast<std::size_t>(text.size()), '?');
}

}  // namespace daxie::qt
