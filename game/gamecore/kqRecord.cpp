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

}  // namespace

const Json& none() {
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
        if (!r) return nullptr;
    }
    return r;
}

double number(const Json& record, std::string_view key) {
    const Json* v = relied(record, key);
    return v && v->is_number() ? v->get<double>() : 0;
}

double number(const Json& record, std::string_view key, double fallback) {
    const Json* v = lookup(record, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

long long id(const Json& record, std::string_view key) {
    const Json* v = relied(record, key);
    if (!v) return 0;
    if (v->is_number_unsigned()) {
        const unsigned long long u = v->get<unsigned long long>();
        constexpr long long top = std::numeric_limits<long long>::max();
        return u > static_cast<unsigned long long>(top) ? top : static_cast<long long>(u);
    }
    if (v->is_number_integer()) return v->get<long long>();
    return v->is_number() ? kqUtil::wholeNumber<long long>(v->get<double>()) : 0;
}

bool hasNumber(const Json& record, std::string_view key) {
    const Json* v = lookup(record, key);
    return v && v->is_number();
}

void setNumber(Json& record, std::string_view key, double value) {
    if (!record.is_object()) record = Json::object();
    Json& slot = record[std::string(key)];
    if (std::floor(value) == value && std::fabs(value) < 9e15)
        slot = static_cast<long long>(value);
    else
        slot = value;
}

Json& listIn(Json& record, std::string_view key) {
    if (!record.is_object()) record = Json::object();
    Json& list = record[std::string(key)];
    if (!list.is_array()) {
        Json items = Json::array();
        if (list.is_object())
            for (auto& v : list) items.push_back(std::move(v));
        list = std::move(items);
    }
    return list;
}

Json& listIn(Json& record, std::initializer_list<std::string_view> path) {
    Json* r = &record;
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
