#include "encoding/gbk_converter.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <vector>

#include "primitives/utf8.h"

namespace daxie::encoding {
namespace {

// glibc's CP936 is the Windows code page: 0x80 is the euro sign, as there.
constexpr const char* kCodePage936 = "CP936";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
        }
    }
    ~Iconv() { iconv_close(handle_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    struct Step {
        std::size_t consumed;
        int error;  // 0, EILSEQ or EINVAL
    };
    // Converts as much of in as it can, appending to out.
    Step convert(std::string_view in, std::string& out) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state for each text
        char* inPointer = const_cast<char*>(in.data());      // iconv's signature; it does not write
        std::size_t inLeft = in.size();
        std::array<char, 4096> buffer;
        for (;;) {
            char* outPointer = buffer.data();
            std::size_t outLeft = buffer.size();
            const std::size_t done = iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft);
            out.append(buffer.data(), buffer.size() - outLeft);
            if (done != static_cast<std::size_t>(-1)) return {in.size() - inLeft, 0};
            if (errno != E2BIG) return {in.size() - inLeft, errno};
        }
    }

private:
    iconv_t handle_;
};

// A character's code page 936 form: one or two bytes, "?" where it has none.
struct EncodedCharacter {
    std::array<char, 2> bytes{};
    std::uint8_t length = 0;  // 0 until encoded
};

// A decoded code page 936 unit: its UTF-8 form and how many bytes it took.
struct DecodedUnit {
    std::array<char, 8> utf8{};  // two bytes can be two characters: "\x80\x80" is €€
    std::uint8_t utf8Length = 0;
    std::uint8_t width = 0;  // 0 until decoded
};

}  // namespace

struct GbkConverter::State {
    Iconv encoder{kCodePage936, "UTF-8"};
    Iconv decoder{"UTF-8", kCodePage936};
    // Decoding goes one unit at a time through a cache filled by iconv on
    // first sight: the texts are made of a few characters, and a call of
    // iconv for each line costs more than the conversion itself.
    std::vector<DecodedUnit> units = std::vector<DecodedUnit>(1 << 16);
    // Encoding goes the same way, by code point of the Basic Multilingual
    // Plane: a text of uppercase numerals is all Chinese characters.
    std::vector<EncodedCharacter> encoded = std::vector<EncodedCharacter>(1 << 16);
};

GbkConverter::GbkConverter() : state_(std::make_unique<State>()) {}
GbkConverter::~GbkConverter() = default;

std::optional<GbkText> GbkConverter::toGbk(std::string_view utf8) {
    // ASCII is the same in both, and amounts are mostly ASCII: it is taken
    // in one piece; the rest is checked and converted in one pass.
    const auto firstOther =
        std::find_if(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    GbkText out(utf8.begin(), firstOther);
    if (firstOther == utf8.end()) return out;
    out.reserve(utf8.size());
    for (auto i = static_cast<std::size_t>(firstOther - utf8.begin()); i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : validUtf8SequenceAt(utf8.substr(i));
        if (length == 0) return std::nullopt;
        if (length == 1) {
            out += static_cast<char>(lead);
        } else if (length == 4) {
            out += '?';  // code page 936 holds nothing beyond the Basic Multilingual Plane
        } else {
            const std::string_view sequence = utf8.substr(i, length);
            EncodedCharacter& character = state_->encoded[utf8CodePoint(sequence)];
            if (character.length == 0) {
                std::string bytes;
                const auto step = state_->encoder.convert(sequence, bytes);
                // The input is valid, so an error is a character that code page
                // 936 lacks. One form of a single byte of 0x80 or more (€ as
                // 0x80) would be taken for the start of a two-byte character,
                // swallowing the next one: such a character has no form here.
                const bool encoded =
                    step.error == 0 &&
                    (bytes.size() == 2 || (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80));
                character.bytes[0] = encoded ? bytes[0] : '?';
                character.bytes[1] = encoded && bytes.size() == 2 ? bytes[1] : '\0';
                character.length = static_cast<std::uint8_t>(encoded ? bytes.size() : 1);
            }
            out.append(character.bytes.data(), character.length);
        }
        i += length;
    }
    return out;
}

std::string GbkConverter::toUtf8(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    for (std::size_t i = 0; i < gbk.size();) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const bool hasTrail = i + 1 < gbk.size();
        // A lead byte at the end has its own slot: trail 0 never occurs
        // in a text.
        const unsigned index =
            static_cast<unsigned>(lead) << 8 | (hasTrail ? static_cast<unsigned char>(gbk[i + 1]) : 0u);
        DecodedUnit& unit = state_->units[index];
        if (unit.width == 0) {
            std::string utf8;
            const auto step = state_->decoder.convert(gbk.substr(i, hasTrail ? 2 : 1), utf8);
            if (step.consumed == 0) {
                utf8 = kReplacement;  // no Unicode form: skip one byte and go on
                unit.width = 1;
            } else {
                unit.width = static_cast<std::uint8_t>(step.consumed);
            }
            utf8.copy(unit.utf8.data(), utf8.size());
            unit.utf8Length = static_cast<std::uint8_t>(utf8.size());
        }
        out.append(unit.utf8.data(), unit.utf8Length);
        i += unit.width;
    }
    return out;
}

}  // namespace daxie::encoding
