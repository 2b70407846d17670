#pragma once
// Reading and changing the server's records in the mirrored player data (g_GameData and the
// answers), which stay JSON. A record is a table: a JSON object, or an array for a list. An
// empty list may travel as "{}" and a list as an object of its entries; the helpers read both
// as lists, and a list the client changes is made an array in place first.
//
// Included by the .cpp files of the player model only.
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamebase/kqNumberUtil.hpp"

namespace kqRecord {

using Json = nlohmann::ordered_json;

// An object or an array: a record that holds entries, as the server's answers use both.
inline bool isTable(const Json& v) { return v.is_object() || v.is_array(); }

// A null value that outlives every caller: the answer of a lookup that finds nothing.
const Json& none();

// Reads the code relies on (at, number without a fallback, intNumber, id, text without a
// fallback) report a member the record lacks to the tests' check (kqMissingMembers); probes
// (find, hasNumber, number and text with a fallback) never do. A member of another type than
// the read takes reads as missing, from either kind of read, and is reported with its type:
// whatever a server sends, no read of it throws.

// The member of a record, or a null value when the record is no object or lacks it.
const Json& at(const Json& record, std::string_view key);
// A member the record may lack, as the code has its answer for its absence: the same value
// as at, and never a report.
const Json& probe(const Json& record, std::string_view key);
// Down a path of members; a null value where the path breaks.
const Json& at(const Json& record, std::initializer_list<std::string_view> path);
// The member for changing, or nullptr when the record is no object or lacks it.
Json* find(Json& record, std::string_view key);
Json* find(Json& record, std::initializer_list<std::string_view> path);
// The member to read, or nullptr when the record is absent (nullptr), no object or lacks it.
const Json* find(const Json& record, std::string_view key);
const Json* find(const Json* record, std::string_view key);

// A number member; 0 when it is missing or no number.
double number(const Json& record, std::string_view key);
// A number member the record may lack; `fallback` when it is missing or no number.
double number(const Json& record, std::string_view key, double fallback);
// A number member as an int (its fraction dropped); 0 when it is missing or no number.
inline int intNumber(const Json& record, std::string_view key) { return kqUtil::wholeNumber<int>(number(record, key)); }
// The same for a member the record may lack; `fallback` when it is missing or no number.
inline int intNumber(const Json& record, std::string_view key, int fallback) {
    return kqUtil::wholeNumber<int>(number(record, key, fallback));
}
// A text member; empty when it is missing or no text.
std::string text(const Json& record, std::string_view key);
// A text member the record may lack; `fallback` when it is missing or no text.
std::string text(const Json& record, std::string_view key, std::string_view fallback);
// A true-or-false member the record may lack; `fallback` when it is missing or of another type.
bool flag(const Json& record, std::string_view key, bool fallback);
// A value already found (a list entry, a member) as a number or as text; `fallback` when it
// is of another type.
inline double numberOf(const Json& v, double fallback = 0) { return v.is_number() ? v.get<double>() : fallback; }
inline std::string textOf(const Json& v, std::string_view fallback = {}) {
    return v.is_string() ? v.get<std::string>() : std::string(fallback);
}
// An id member, whole numbers kept exact (a fraction dropped, a value beyond the range its
// nearest end); 0 when it is missing or no number.
long long id(const Json& record, std::string_view key);
// The same for a member the record may lack; `fallback` when it is missing or no number.
long long id(const Json& record, std::string_view key, long long fallback);
// A number value (a list entry, a member already found) as a whole number of type Int, as
// intNumber and id read a member: whole numbers kept exact, a fraction dropped, a value beyond
// Int's range its nearest end, NaN 0; `fallback` when the value is no number.
template <class Int = int>
Int whole(const Json& v, Int fallback = 0) {
    static_assert(std::is_signed_v<Int>, "answers give signed numbers");
    using Limits = std::numeric_limits<Int>;
    if (v.is_number_unsigned()) {
        const unsigned long long u = v.get<unsigned long long>();
        return u > static_cast<unsigned long long>(Limits::max()) ? Limits::max() : static_cast<Int>(u);
    }
    if (v.is_number_integer()) {
        const long long n = v.get<long long>();
        return n > Limits::max() ? Limits::max() : n < Limits::lowest() ? Limits::lowest() : static_cast<Int>(n);
    }
    return v.is_number() ? kqUtil::wholeNumber<Int>(v.get<double>()) : fallback;
}
// Whether the member is present as a number.
bool hasNumber(const Json& record, std::string_view key);
// Stores a number member, as a whole number when it is one (so the record keeps the form the
// server sent).
void setNumber(Json& record, std::string_view key, double value);

// The entries of a list value in order (an array's elements, an object's values); none for
// anything else.
template <class Fn>
void forEach(const Json& list, Fn&& fn) {
    if (!list.is_array() && !list.is_object()) return;
    for (const auto& entry : list) fn(entry);
}
// The first entry of a list value that the test accepts; nullptr when none does (or when the
// value is no list).
template <class Pred>
const Json* findEntry(const Json& list, Pred&& pred) {
    if (!list.is_array() && !list.is_object()) return nullptr;
    for (const auto& entry : list)
        if (pred(entry)) return &entry;
    return nullptr;
}
template <class Pred>
bool anyEntry(const Json& list, Pred&& pred) {
    return findEntry(list, std::forward<Pred>(pred)) != nullptr;
}
// The text entries of a list value, in order (other entries skipped).
inline std::vector<std::string> textList(const Json& list) {
    std::vector<std::string> out;
    forEach(list, [&](const Json& e) {
        if (e.is_string()) out.push_back(e.get<std::string>());
    });
    return out;
}
// The first entry whose number member `key` equals `value`.
inline const Json* entryWith(const Json& list, std::string_view key, double value) {
    return findEntry(list, [&](const Json& e) { return hasNumber(e, key) && number(e, key) == value; });
}
// The member of a record as a list to change: made an array in place (an object's values
// become its entries, anything else an empty array). The record is made an object when it
// is none.
Json& listIn(Json& record, std::string_view key);
// The same down a path of records, each made an object when it is none.
Json& listIn(Json& record, std::initializer_list<std::string_view> path);

}  // namespace kqRecord
