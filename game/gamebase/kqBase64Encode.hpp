#pragma once
// The client's Base64 codec: the standard alphabet (A-Z, a-z, 0-9, "+", "/"), "=" padding and
// no line breaks. Bytes travel in std::string, so any byte value round-trips.
#include <optional>
#include <string>
#include <string_view>

namespace kqBase64Encode {

// The 64 alphabet characters in value order 0 to 63.
inline constexpr std::string_view __code = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters; a last single byte two characters and "==", a last pair
// three characters and "=". The empty input gives the empty text.
std::string encode(std::string_view bytes);

// The inverse for canonical text only: a length that is a multiple of 4, alphabet characters
// only, "=" only as the last one or two characters. Anything else gives nothing, with the
// reason in `error` when it is given; nothing is guessed from a damaged text.
std::optional<std::string> decode(std::string_view text, std::string* error = nullptr);

// Encodes 61 C1 CF 3D, logs the text, decodes it and logs "yes" when the bytes came back.
bool test();

}  // namespace kqBase64Encode
