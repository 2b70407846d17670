#pragma once
// The error-text tables: error number to the text the player reads, in Vietnamese
// (EErrorCodeMap_YueNan) and in Chinese (EErrorCodeMap). Both are fixed data, made on first
// use and never changed. LanguageType chooses between them.
#include <map>
#include <string>

const std::map<int, std::string>& EErrorCodeMap();
const std::map<int, std::string>& EErrorCodeMap_YueNan();

// The text of an error number in a language: the table's row, or the number itself in
// decimal when the table has none; "" for a language without a table.
std::string errorCodeText(int code, int languageType);
// The same in the player's language (LanguageType).
std::string getErrorCodeText(int code);
