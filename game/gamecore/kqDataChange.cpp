/*
 * Applies the New, Change and Del records of a data change to a held JSON list. mergeFragments
 * runs them in that order, so a Change can hit an entry that New has just appended, and Del has
 * the last word over both. The lookups go through kqRecord, and removal is shared through
 * removeDeleted.
 */
#include "game/gamecore/kqDataChange.hpp"
#include "game/gamebase/kqNumberUtil.hpp"

#include <string>

namespace kqDataChange {

void forEachRecord(const Json& part, std::string_view section, std::string_view listName,
                   const std::function<void(const Json&)>& fn) {
    // Every part of a change, and each of its New, Change and Del, is there only when it has
    // something to say.
    kqRecord::forEach(kqRecord::probe(kqRecord::probe(part, section), listName), fn);
}

bool hasDel(const Json& part) { return kqRecord::isTable(kqRecord::probe(kqRecord::probe(part, "Del"), "IdList")); }

bool isDeleted(const Json& part, const Json& value) {
    // A null value never counts as deleted, even when an IdList entry has a null Id.
    if (value.is_null()) return false;
    bool found = false;
    kqRecord::forEach(kqRecord::probe(kqRecord::probe(part, "Del"), "IdList"), [&](const Json& id) {
        if (!found && kqRecord::at(id, "Id") == value) found = true;
    });
    return found;
}

bool removeDeleted(const Json& part, Json& list, std::string_view key, const std::function<void(const Json&)>& remove) {
    if (!hasDel(part) || !list.is_array()) return false;
    bool removed = false;
    // Going backwards, an erase shifts only entries already visited. With keys 7, 8, 9 and 8, 9
    // deleted, index 2 goes, then index 1, and 7 stays.
    for (size_t i = list.size(); i-- > 0;) {
        if (!isDeleted(part, kqRecord::at(list[i], key))) continue;
        // Runs before the erase, while the entry still exists; the callback must not resize the
        // list.
        if (remove) remove(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    return removed;
}

bool mergeFragments(const Json& part, Json& list, std::string_view listName, int awardType, kqAwardGetList* gains) {
    if (!kqRecord::isTable(part)) return false;
    bool changed = false;
    forEachRecord(part, "New", listName, [&](const Json& e) {
        // Appended without a search for the same TemplateId, so a repeated template gets a second
        // entry, which a later Change does not reach.
        list.push_back(e);
        changed = true;
        if (gains)
            gains->push_back({awardType, kqUtil::wholeNumber<long long>(kqRecord::number(e, "TemplateId")),
                              kqUtil::wholeNumber<long long>(kqRecord::number(e, "Count"))});
    });
    forEachRecord(part, "Change", listName, [&](const Json& e) {
        const Json& key = kqRecord::at(e, "TemplateId");
        if (key.is_null()) return;
        for (Json& held : list) {
            if (kqRecord::at(held, "TemplateId") != key) continue;
            // Both counts are read before held is overwritten. A rise from 3 to 8 records a gain
            // of 5; a fall records none but still replaces the entry.
            const double before = kqRecord::number(held, "Count");
            const double after = kqRecord::number(e, "Count");
            if (gains && before < after)
                gains->push_back({awardType, kqUtil::wholeNumber<long long>(kqRecord::number(e, "TemplateId")),
                                  kqUtil::wholeNumber<long long>(after - before)});
            // Replaces the whole record, so fields missing from the change are lost.
            held = e;
            changed = true;
            return;
        }
    });
    if (removeDeleted(part, list, "TemplateId")) changed = true;
    return changed;
}

}  // namespace kqDataChange
