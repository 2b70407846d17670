#pragma once
// The word lists of the texts players type: the parts of random role names
// (config/random_name) and the words a role name, a legion name or a chat message must not
// contain (config/sensitive). Both load on first use, not at start-up.
#include <string>
#include <string_view>
#include <vector>

class kqRandomNameTable {
public:
    // Appends cell 1 of every data row to firstName and cell 2 (empty ones included) to
    // lastName, in row order; rows 1 and 2 and rows with an empty first cell are skipped.
    kqRandomNameTable& load(std::string_view moduleName);
    // One family part and one given part, drawn independently and uniformly with the
    // client's random generator (kqUtil::random, which a test seeds), joined with nothing
    // between; "" when the lists are empty.
    std::string randomName() const;

    std::vector<std::string> firstName;
    std::vector<std::string> lastName;
};

class kqSensitiveWordTable {
public:
    // Reads the plain list of words (a JSON array of texts; empty entries are left out, as
    // they would match every text).
    kqSensitiveWordTable& load(std::string_view moduleName);
    // False when any listed word occurs in the text as a plain substring, inside longer words
    // too, whatever the letter case (a word written in capitals is still refused); true
    // otherwise, the empty text included.
    bool isValidText(std::string_view text) const;

    std::vector<std::string> words;

private:
    std::vector<std::string> m_folded;  // the words in lower case
};

// Lower case of ASCII and the Latin letters of Vietnamese in UTF-8 text; other bytes unchanged.
std::string kqFoldCase(std::string_view text);

// The shipped lists, loaded on first use (a missing module throws std::runtime_error naming it).
const kqRandomNameTable& randomNameTable();
const kqSensitiveWordTable& sensitiveWordTable();
