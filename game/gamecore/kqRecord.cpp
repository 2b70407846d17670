/*
 * Reads and reshapes the server's JSON records without throwing on a missing or mistyped member.
 * Reads start from lookup, which adds no member; relied adds the report of an absent one, and
 * typed adds the type test. The public readers turn a nullptr from these into the shared null
 * value, zero, an empty text or the caller's fallback. The writers, setNumber and listIn, instead
 * force the record into the shape they need, creating what is absent.
 */
#include "game/gamecore/kqRecord.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "game/gamebase/net/kqMissingMembers.hpp"

namespace kqRecord {

namespace {

// The member, or nullptr; a probe, which reports nothing.
const Json* lookup(const Json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(std::string(key));
    return it == record.end() ? nullptr : &*it;
}

// A read the caller relies on: a member the record lacks is one for the tests' report.
const Json* relied(const Json& record, std::string_view key) {
    const Json* v = lookup(record, key);
    if (!v && kqMissingMembers::on()) kqMissingMembers::missing(record, key);
    return v;
}

// A read of a member of one type: one of another reads as missing, and is reported with the
// type it came as whether the read relies on the member or not (null counts as absent).
const Json* typed(const Json& record, std::string_view key, bool (Json::*is)() const noexcept, bool reliedOn) {
    // The type test comes in as a pointer to member function, so one body serves numbers, texts
    // and booleans.
    const Json* v = reliedOn ? relied(record, key) : lookup(record, key);
    if (!v || (v->*is)()) return v;
    if (kqMissingMembers::on() && !v->is_null()) kqMissingMembers::missing(record, key, v->type_name());
    return nullptr;
}

}  // namespace

const Json& none() {
    // Built on first use, so it can be returned by reference even while other statics are still
    // being set up.
    static const Json n;
    return n;
}

const Json& at(const Json& record, std::string_view key) {
    const Json* v = relied(record, key);
    return v ? *v : none();
}

const Json& probe(const Json& record, std::string_view key) {
    const Json* v = lookup(record, key);
    return v ? *v : none();
}

const Json& at(const Json& record, std::initializer_list<std::string_view> path) {
    const Json* r = &record;
    for (std::string_view key : path) {
        r = &at(*r, key);
        // Stopping at the first null means a broken path reports one member, not each key below it
        // as well. An empty path gives the record itself.
        if (r->is_null()) return none();
    }
    return *r;
}

Json* find(Json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(std::string(key));
    return it == record.end() ? nullptr : &*it;
}

const Json* find(const Json& record, std::string_view key) { return lookup(record, key); }

const Json* find(const Json* record, std::string_view key) { return record ? find(*record, key) : nullptr; }

Json* find(Json& record, std::initializer_list<std::string_view> path) {
    Json* r = &record;
    for (std::string_view key : path) {
        r = find(*r, key);
        // Unlike listIn, a broken path creates nothing on the way.
        if (!r) return nullptr;
    }
    return r;
}

double number(const Json& record, std::string_view key) {
    const Json* v = typed(record, key, &Json::is_number, true);
    return v ? v->get<double>() : 0;
}

double number(const Json& record, std::string_view key, double fallback) {
    const Json* v = typed(record, key, &Json::is_number, false);
    return v ? v->get<double>() : fallback;
}

std::string text(const Json& record, std::string_view key) {
    const Json* v = typed(record, key, &Json::is_string, true);
    return v ? v->get<std::string>() : std::string();
}

std::string text(const Json& record, std::string_view key, std::string_view fallback) {
    const Json* v = typed(record, key, &Json::is_string, false);
    return v ? v->get<std::string>() : std::string(fallback);
}

bool flag(const Json& record, std::string_view key, bool fallback) {
    const Json* v = typed(record, key, &Json::is_boolean, false);
    return v ? v->get<bool>() : fallback;
}

long long id(const Json& record, std::string_view key) {
    const Json* v = typed(record, key, &Json::is_number, true);
    // Goes through whole, not number: as a double, 9007199254740993 would come back as
    // 9007199254740992.
    return v ? whole<long long>(*v) : 0;
}

long long id(const Json& record, std::string_view key, long long fallback) {
    const Json* v = typed(record, key, &Json::is_number, false);
    return v ? whole<long long>(*v) : fallback;
}

bool hasNumber(const Json& record, std::string_view key) {
    const Json* v = lookup(record, key);
    return v && v->is_number();
}

void setNumber(Json& record, std::string_view key, double value) {
    // Whatever a non-object record held, an array's entries included, is dropped here.
    if (!record.is_object()) record = Json::object();
    Json& slot = record[std::string(key)];
    // 5.0 is stored as 5, while 2.5 stays a double. The bound lies below 2^53, where doubles still
    // hold each whole number exactly, and keeps the cast in range. NaN fails the equality and
    // infinity the bound, so neither reaches the cast.
    if (std::floor(value) == value && std::fabs(value) < 9e15)
        slot = static_cast<long long>(value);
    else
        slot = value;
}

// The reference points into the record, whose members sit in one vector: adding another member may
// move them, so don't hold it across such a change.
Json& listIn(Json& record, std::string_view key) {
    if (!record.is_object()) record = Json::object();
    Json& list = record[std::string(key)];
    if (!list.is_array()) {
        // The entries are gathered aside because assigning to list destroys the object they are
        // moved from. {"1": a, "2": b} becomes [a, b], in the object's own order and with the keys
        // lost.
        Json items = Json::array();
        if (list.is_object())
            for (auto& v : list) items.push_back(std::move(v));
        list = std::move(items);
    }
    return list;
}

Json& listIn(Json& record, std::initializer_list<std::string_view> path) {
    Json* r = &record;
    // The path needs at least one key; the last names the list, and those before it are walked as
    // objects.
    const std::string_view* last = path.end() - 1;
    for (const std::string_view* key = path.begin(); key != last; ++key) {
        if (!r->is_object()) *r = Json::object();
        Json& next = (*r)[std::string(*key)];
        if (!next.is_object()) next = Json::object();
        r = &next;
    }
    return listIn(*r, *last);
}

}  // namespace kqRecord
