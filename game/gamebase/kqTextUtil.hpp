#pragma once
// Text helpers of the client's toolbox (`kqUtil`): counting the characters of UTF-8 texts,
// colour spans, name checks, splitting, and filling the format directives of string-table
// texts with numbers.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kqUtil {

// The characters of a UTF-8 text, stepped by their lead bytes.
size_t getWordsCount(std::string_view text);
// The text unchanged: no colour span is added.
std::string getRichColorString(const std::string& text, std::string_view color = "");
// (valid, kept): kept is the text reduced to ASCII letters, digits and underscores; valid
// when nothing was removed.
std::pair<bool, std::string> isValidNameWith_1to9And_AtoZ(std::string_view text);
// The same with digits and underscores only.
std::pair<bool, std::string> isValidNameWith_0to9(std::string_view text);
// The pieces of the text between separators (a plain text). Without a separator in the text,
// the text alone. A limit of 1 or more keeps only that many pieces and drops the rest;
// otherwise the text after the last separator is the last piece (empty when the text ends
// with the separator).
std::vector<std::string> Split(std::string_view text, std::string_view separator, int limit = 0);
// A text of the string table with its format directives (%d, %02d, %s, ...) filled in order
// with whole numbers; "%%" is a percent sign. The text is never given to printf, so a
// directive without a number, or one of another kind, stays as written.
std::string formatString(std::string_view format, const std::vector<long long>& numbers);
// A number as the windows write a value: up to 14 significant digits, without trailing zeros
// or a trailing point (24, 1.16, 0.5).
std::string numberText(double value);

}  // namespace kqUtil
