#pragma once
// The pieces of a data change (the DataChange of an answer) that every merge shares. A part
// (HeroFrag, EquipFrag, Bag or Hero) has up to three sub-records: New and Change, each with
// the part's list of records, and Del with IdList, a list of {Id}. Count fields beside the
// lists (HeroFragListLen, IdListLen, ...) are not read.
//
// Included by the .cpp files of the player model only.
#include <functional>
#include <string_view>

#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamecore/kqRecord.hpp"

namespace kqDataChange {

using kqRecord::Json;

// Calls fn for each record of `section` (New or Change) of the part, in order.
void forEachRecord(const Json& part, std::string_view section, std::string_view listName,
                   const std::function<void(const Json&)>& fn);
// Whether `value` equals the Id of some entry of the part's Del.IdList.
bool isDeleted(const Json& part, const Json& value);
// Whether the part has a Del.IdList at all.
bool hasDel(const Json& part);
// Walks the list from its end to its front and removes, through `remove` (which may note
// what goes), every entry whose `key` is a deleted Id. Returns whether any went.
bool removeDeleted(const Json& part, Json& list, std::string_view key,
                   const std::function<void(const Json&)>& remove = nullptr);

// The merge of a fragment part ({TemplateId, Count} records, matched by TemplateId): New
// appended, a Change replacing the first entry of its template (an entry without a held match
// is dropped), Del removing every entry of a listed Id. With `gains`, each new entry and each
// rise of a count appends {awardType, TemplateId, count gained}. Returns whether the list
// changed. A part that is no table changes nothing.
bool mergeFragments(const Json& part, Json& list, std::string_view listName, int awardType, kqAwardGetList* gains);

// The collect flag of the merges: only the value true, with a list to append to.
inline kqAwardGetList* gainsIf(bool collect, kqAwardGetList* list) { return collect ? list : nullptr; }

}  // namespace kqDataChange
