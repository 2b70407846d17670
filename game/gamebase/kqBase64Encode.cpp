/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit number and cutting
 * it into four 6-bit values. Encoding and decoding share one alphabet, which the decoder inverts
 * into a lookup table on first use. decode checks the whole text before it builds any output,
 * apart from the dropped bits, which it checks group by group.
 */
#include "game/gamebase/kqBase64Encode.hpp"

#include <array>

#include "game/gamebase/GlobalVars.hpp"

namespace kqBase64Encode {

namespace {

constexpr int kNotInAlphabet = -1;

// Character code -> value 0 to 63, or kNotInAlphabet; built from __code.
const std::array<int, 256>& decodeTable() {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        // Zero is the real value of "A", so unused codes need a mark of their own.
        t.fill(kNotInAlphabet);
        for (size_t i = 0; i < __code.size(); ++i) t[static_cast<unsigned char>(__code[i])] = static_cast<int>(i);
        return t;
    }();
    return table;
}

// Gives every refusal in decode the same form; the caller's string is left untouched when decoding
// succeeds.
std::optional<std::string> refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise extend its
        // sign over the higher bits.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += __code[v >> 18 & 63];
        out += __code[v >> 12 & 63];
        out += __code[v >> 6 & 63];
        out += __code[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The byte sits at the top of the group with zeros below it: 01 gives the values 0 and 16,
        // so "AQ==". The pair 01 02 gives "AQI=".
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += __code[v >> 18 & 63];
        out += __code[v >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += __code[v >> 18 & 63];
        out += __code[v >> 12 & 63];
        out += __code[v >> 6 & 63];
        out += '=';
    }
    return out;
}

// Accepts one spelling for each byte string. "AQ==" gives the byte 01, but "AR==" is refused,
// because its 17 leaves 0x1000 set in the 16 bits that the padding drops.
std::optional<std::string> decode(std::string_view text, std::string* error) {
    if (text.size() % 4 != 0)
        return refuse(error, "Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t padding = 0;
    // Counts two signs at most, so in "A===" the first "=" falls before dataEnd and is refused
    // there.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    const size_t dataEnd = text.size() - padding;
    const auto& table = decodeTable();
    for (size_t i = 0; i < dataEnd; ++i) {
        if (table[static_cast<unsigned char>(text[i])] != kNotInAlphabet) continue;
        if (text[i] == '=') return refuse(error, "Base64 padding inside the text at position " + std::to_string(i));
        return refuse(error, "Base64 text holds a character outside the alphabet at position " + std::to_string(i));
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t pad = last ? padding : 0;
        unsigned v = 0;
        for (size_t k = 0; k < 4; ++k) {
            // Padding places count as zero, and the check above has ruled out kNotInAlphabet for
            // the others, so each digit fits in 6 bits.
            const int digit = k < 4 - pad ? table[static_cast<unsigned char>(text[i + k])] : 0;
            v = v << 6 | static_cast<unsigned>(digit);
        }
        // Canonical text leaves the bits the padding drops at zero.
        if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0))
            return refuse(error, "Base64 text has bits set beyond its last byte");
        out += static_cast<char>(v >> 16 & 0xFF);
        if (pad < 2) out += static_cast<char>(v >> 8 & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

bool test() {
    const std::string bytes = "\x61\xC1\xCF\x3D";
    const std::string text = encode(bytes);
    echoDebug(text);
    // A refused text compares unequal to the bytes, so it counts as a failure too.
    const bool same = decode(text) == bytes;
    if (same) echoDebug("yes");
    return same;
}

}  // namespace kqBase64Encode
