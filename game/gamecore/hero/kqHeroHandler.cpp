/*
 * Merges incoming hero, equipment, fragment and training records into g_GameData and answers
 * questions about the heroes held there. The merging methods change the list in place, then send a
 * game event or refresh the red dots so that windows read the new state; the queries walk the
 * current list again on each call. One hero is kept out of the list in m_heroData2007 until the
 * campaign reaches a given level, which is why updateHeroData checks for it before it tells anyone
 * of a change. Training time runs down in update, from the clock that onAfterEnterGame starts.
 */
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <algorithm>

#include "engine/Sprite.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqDataChange.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"

using kqRecord::Json;
using namespace EHeroType;

namespace {

// The campaign levels that decide the held-back hero: passed, then current.
constexpr int kHoldForce = 1;
// Until this level is passed the held-back hero is taken out of the list; once the next one is
// current it is put back.
constexpr int kHoldUntilPassed = 10004;
constexpr int kReleaseAtCurrent = 10005;
constexpr int kStrHeroReleased = 600389;


// The hero list to change, made an array in place.
Json* heroListToChange() {
    // The array lives inside g_GameData. Adding or erasing a hero can move the other records, so
    // pointers and iterators into it must not be kept across such a change.
    if (!g_GameData) return nullptr;
    return &kqRecord::listIn(*g_GameData, {"HeroList", "HeroDataList"});
}

// A record without a TemplateId matches nothing; without the null test two records that both lack
// one would count as the same hero.
bool ofTemplate(const Json& hero, const Json& templateId) {
    return !templateId.is_null() && kqRecord::at(hero, "TemplateId") == templateId;
}

// Whether a training-room record holds the hero in one of its rooms in use.
bool trainsIn(const Json& trainRoomInfo, int templateId) {
    // Serves both the player's own rooms and the legion's, whose records have the same nesting. A
    // room without a numeric TemplateId is passed over.
    bool found = false;
    kqRecord::forEach(kqRecord::at(trainRoomInfo, {"TrainingRoomInfo", "TrainingRoomList"}), [&](const Json& room) {
        if (!found && kqRecord::hasNumber(room, "TemplateId") && kqRecord::intNumber(room, "TemplateId") == templateId) found = true;
    });
    return found;
}

using SortKeys = std::vector<std::pair<const char*, bool>>;

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

void kqHeroHandler::init() {
    // Puts the handler back to its start values, dropping a held-back hero as well. The training
    // clock returns to 0, so it has to be started before the first update, as onAfterEnterGame
    // does.
    m_newHeroTemplateId = 0;
    m_upgradeSkillLevel = -1;
    m_heroData2007 = nullptr;
    m_lastTrainInfo.clear();
    m_index = 0;
    m_lastTime = 0;
}

void kqHeroHandler::update(double) { updateTrainTime(); }

// With the clock still at 0, the first step would take the whole clock reading off each room's
// time and finish them all at once.
void kqHeroHandler::onAfterEnterGame() { startTrainClock(os_timenow()); }

// Counts down by the clock and not by the frame time. Calls that come less than 1 after the last
// step return without moving m_lastTime, so short frames add up until a step is due.
void kqHeroHandler::updateTrainTime() {
    const double now = os_timenow();
    const double elapsed = now - m_lastTime;
    if (elapsed < 1) return;
    // Moved on before the data is looked at, so time that passes without game data is not taken
    // off rooms that arrive later.
    m_lastTime = now;
    if (!g_GameData) return;
    Json* rooms = kqRecord::find(*g_GameData, {"TrainRoomInfo", "TrainingRoomInfo", "TrainingRoomList"});
    if (!rooms || !kqRecord::isTable(*rooms)) return;
    bool finished = false;
    for (Json& room : *rooms) {
        if (!room.is_object()) continue;
        const double left = kqRecord::number(room, "LeftTm");
        // A room reads exactly 0 from the step after its time ran out.
        const double next = left > 0 ? left - elapsed : 0;
        kqRecord::setNumber(room, "LeftTm", next);
        // Tells the moment a room ends from one that ended earlier. With steps of 1, a LeftTm of
        // 1.5 goes to 0.5, then -0.5, then 0; finished is set at that last step, and afterwards
        // left is already 0, so the red dot is refreshed once per room.
        if (next == 0 && left != 0) finished = true;
    }
    // The training red dot lights as soon as a room reads 0, not at the next training answer.
    if (finished)
        if (auto* n = kqSelf::notices()) n->refreshHeroTrain();
}

// Replaces the training record whole, so room pointers from getHeroTrainRoomInfo are void after
// this call. Anything but an object is ignored and leaves the old record standing.
void kqHeroHandler::updateHeroTrainData(const Json& trainRoomInfo) {
    if (!trainRoomInfo.is_object() || !g_GameData) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)["TrainRoomInfo"] = trainRoomInfo;
    if (auto* n = kqSelf::notices()) {
        n->refresHeroTrainNoticeData();
        n->refreshHeroTrain();
    }
}

// ---- merges ------------------------------------------------------------------------------------

void kqHeroHandler::updateHeroData(const Json& heroChange, bool) {
    // Works in the order New, Change, deleted. A hero both added and deleted by one record
    // therefore ends up deleted, and a change to a hero added by the same record finds it in the
    // list.
    if (!kqRecord::isTable(heroChange)) return;
    Json* list = heroListToChange();
    if (!list) return;
    bool changed = false;
    kqDataChange::forEachRecord(heroChange, "New", "HeroDataList", [&](const Json& hero) {
        changed = true;
        // A hero the list already holds is replaced where it stands, never held twice.
        const Json& key = kqRecord::at(hero, "TemplateId");
        auto held = std::find_if(list->begin(), list->end(), [&](const Json& h) { return ofTemplate(h, key); });
        if (held != list->end())
            *held = hero;
        else
            list->push_back(hero);
    });
    kqDataChange::forEachRecord(heroChange, "Change", "HeroDataList", [&](const Json& hero) {
        // Only replaces heroes already held: a change for an unknown template is dropped and does
        // not count as a change.
        const Json& key = kqRecord::at(hero, "TemplateId");
        for (Json& held : *list) {
            if (!ofTemplate(held, key)) continue;
            held = hero;
            changed = true;
        }
    });
    if (kqDataChange::removeDeleted(heroChange, *list, "TemplateId")) changed = true;
    // Has to come after the merge, which may just have delivered the held-back hero, and before
    // the event, whose listeners would otherwise see that hero in the list.
    checkClientShowHeroList();
    if (changed) sendGameEvent(kqGameEvent::Event_Update_Hero);
    if (auto* n = kqSelf::notices()) n->refreshBag();
}

void kqHeroHandler::updateHeroFragData(const Json& fragChange, bool collect, kqAwardGetList* awardList) {
    if (!kqRecord::isTable(fragChange) || !g_GameData) return;
    Json& list = kqRecord::listIn(*g_GameData, {"BagInfo", "HeroFragInfo", "HeroFragList"});
    // The merge reports whether it did anything; when it did not, neither the event nor the red
    // dot follows. Gains go to awardList through gainsIf, which is given the collect flag.
    if (!kqDataChange::mergeFragments(fragChange, list, "HeroFragList", EAwardType_HeroFrag,
                                      kqDataChange::gainsIf(collect, awardList)))
        return;
    sendGameEvent(kqGameEvent::Event_Update_HeroFragInfo);
    if (auto* n = kqSelf::notices()) n->refreshFrag();
}

// ---- whole records -------------------------------------------------------------------------------

void kqHeroHandler::setHeroData(const Json& hero) {
    if (!hero.is_object() || hero.empty()) return;
    Json* list = heroListToChange();
    if (!list) return;
    const Json& key = kqRecord::at(hero, "TemplateId");
    auto held = std::find_if(list->begin(), list->end(), [&](const Json& h) { return ofTemplate(h, key); });
    if (held != list->end())
        *held = hero;
    else
        list->push_back(hero);
    sendGameEvent(kqGameEvent::Event_Update_Hero);
    if (auto* n = kqSelf::notices()) n->refreshHero();
}

void kqHeroHandler::setHeroList(const Json& heroList) {
    // The argument takes the place of the whole HeroList node, so it must carry the heroes under
    // HeroDataList, where heroListToChange looks for them.
    if (!kqRecord::isTable(heroList) || !g_GameData) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)["HeroList"] = heroList;
    sendGameEvent(kqGameEvent::Event_Update_Hero);
}

// Refreshes heroes already held and never adds one; a record for a template the player lacks is
// dropped. The event goes out even when no record matched.
void kqHeroHandler::updateHeroList(const Json& heroList) {
    if (!kqRecord::isTable(heroList)) return;
    if (Json* list = heroListToChange()) {
        kqRecord::forEach(kqRecord::at(heroList, "HeroDataList"), [&](const Json& hero) {
            const Json& key = kqRecord::at(hero, "TemplateId");
            for (Json& held : *list)
                if (ofTemplate(held, key)) held = hero;
        });
    }
    sendGameEvent(kqGameEvent::Event_Update_Hero);
}

void kqHeroHandler::setHeroEquip(const Json& equip) {
    if (!equip.is_object() || equip.empty()) return;
    Json* list = heroListToChange();
    if (!list) return;
    // Finds the piece by its own ItemId across all heroes, so the caller need not know who wears
    // it. The search ends at the first match; without a match, or without an ItemId, nothing is
    // changed and no event is sent.
    const Json& key = kqRecord::at(equip, "ItemId");
    for (Json& hero : *list) {
        Json* worn = kqRecord::find(hero, {"EquipData", "EquipDatas"});
        if (!worn || !kqRecord::isTable(*worn)) continue;
        for (Json& e : *worn) {
            if (key.is_null() || kqRecord::at(e, "ItemId") != key) continue;
            e = equip;
            sendGameEvent(kqGameEvent::Event_Update_Hero);
            return;
        }
    }
}

// Finds the piece by hero and slot instead of by ItemId, which lets a different item take the
// slot. It replaces an entry that exists for the slot and does not add one.
void kqHeroHandler::setHeroEquipByPos(const Json& hero, const Json& equip) {
    if (!hero.is_object() || hero.empty() || !equip.is_object() || equip.empty()) return;
    Json* list = heroListToChange();
    if (!list) return;
    const Json& key = kqRecord::at(hero, "TemplateId");
    auto held = std::find_if(list->begin(), list->end(), [&](const Json& h) { return ofTemplate(h, key); });
    Json* worn = held != list->end() ? kqRecord::find(*held, {"EquipData", "EquipDatas"}) : nullptr;
    if (worn && kqRecord::isTable(*worn)) {
        const Json& slot = kqRecord::at(equip, "ItemSubType");
        for (Json& e : *worn) {
            if (kqRecord::at(e, "ItemSubType") != slot) continue;
            e = equip;
            sendGameEvent(kqGameEvent::Event_Update_Hero);
            return;
        }
    }
    if (auto* n = kqSelf::notices()) n->refreshHero();
}

// ---- questions -----------------------------------------------------------------------------------

const Json* kqHeroHandler::getHeroByTemplateId(int templateId) const {
    const Json* found = nullptr;
    kqRecord::forEach(kqSelf::heroList(), [&](const Json& h) {
        if (!found && kqRecord::hasNumber(h, "TemplateId") && kqRecord::intNumber(h, "TemplateId") == templateId) found = &h;
    });
    return found;
}

bool kqHeroHandler::canVisible(int templateId) const { return getHeroByTemplateId(templateId) != nullptr; }

int kqHeroHandler::getHeroCount() const {
    int n = 0;
    kqRecord::forEach(kqSelf::heroList(), [&](const Json&) { ++n; });
    return n;
}

// A hero the player does not own counts as level 1, not 0.
int kqHeroHandler::getHeroLevel(int templateId) const {
    const Json* hero = getHeroByTemplateId(templateId);
    return hero ? kqRecord::intNumber(*hero, "Level") : 1;
}

// Read from the hero template, so it also answers for heroes the player does not own. The result
// is -1 for an id of 0 or less, an unknown template or a template without a type.
int kqHeroHandler::getHeroType(int templateId) const {
    const rvHeroRecord* r = templateId > 0 ? kqModelTables::hero(templateId) : nullptr;
    return r ? static_cast<int>(r->heroType.value_or(-1)) : -1;
}

// Gives copies: changing them does not change what the hero wears. setHeroEquip and
// setHeroEquipByPos are the way to write.
std::vector<Json> kqHeroHandler::getHeroEquips(int templateId) const {
    std::vector<Json> out;
    if (const Json* hero = getHeroByTemplateId(templateId))
        kqRecord::forEach(kqRecord::at(*hero, {"EquipData", "EquipDatas"}), [&](const Json& e) { out.push_back(e); });
    return out;
}

const Json* kqHeroHandler::getHeroEquipByPos(int templateId, int slot) const {
    const Json* hero = getHeroByTemplateId(templateId);
    if (!hero) return nullptr;
    const Json* found = nullptr;
    kqRecord::forEach(kqRecord::at(*hero, {"EquipData", "EquipDatas"}), [&](const Json& e) {
        if (!found && kqRecord::hasNumber(e, "ItemSubType") && kqRecord::intNumber(e, "ItemSubType") == slot) found = &e;
    });
    return found;
}

bool kqHeroHandler::hasHeroEquip(const Json& hero, const Json& itemId) const {
    // Without this test a null id would match a worn entry that has no ItemId.
    if (itemId.is_null()) return false;
    bool found = false;
    kqRecord::forEach(kqRecord::at(hero, {"EquipData", "EquipDatas"}), [&](const Json& e) {
        if (kqRecord::at(e, "ItemId") == itemId) found = true;
    });
    return found;
}

// The first hero found wearing the item, or nullptr when nobody does, which is also the answer for
// a null id.
const Json* kqHeroHandler::getEquipOwner(const Json& itemId) const {
    const Json* owner = nullptr;
    kqRecord::forEach(kqSelf::heroList(), [&](const Json& h) {
        if (!owner && kqRecord::isTable(kqRecord::at(h, "EquipData")) && hasHeroEquip(h, itemId)) owner = &h;
    });
    return owner;
}

std::string kqHeroHandler::getHerosTypeIcon(int heroType) {
    switch (heroType) {
        case EHeroType_Tili:
            return "image/icon/herotag/type_ti.png";
        case EHeroType_Intelligence:
            return "image/icon/herotag/type_zhi.png";
        // Anything that is neither of the two types above gets this icon, including the -1 that
        // getHeroType gives for an unknown hero.
        default:
            return "image/icon/herotag/type_li.png";
    }
}

void kqHeroHandler::refreshSpriteTexByHeroType(engine::Sprite* sprite, int templateId) const {
    if (!sprite) return;
    sprite->setTexture(getHerosTypeIcon(getHeroType(templateId)));
}

bool kqHeroHandler::isHeroTraining(int templateId) const {
    return g_GameData && trainsIn(kqRecord::at(*g_GameData, "TrainRoomInfo"), templateId);
}

bool kqHeroHandler::isLegionTraining(int templateId) const {
    // The legion keeps its own training record, apart from TrainRoomInfo, so a hero has to be
    // looked up in both to know that it trains nowhere.
    return g_Self && g_Self->kLegionHandler && trainsIn(g_Self->kLegionHandler->trainRoomInfo(), templateId);
}

// ---- sorted lists --------------------------------------------------------------------------------

namespace {

// Copies the heroes that pass the type and the keep test, then sorts the copies; the player's list
// keeps its order. The fields are compared in turn, the next one only on a tie, and heroes equal
// in all of them stay in list order. With Quality then Level descending, (4, 10) comes before (3,
// 50), and (4, 12) before both.
template <class Keep>
std::vector<Json> sortedHeroes(const kqHeroHandler& heroes, int heroType, Keep&& keep, const SortKeys& keys) {
    std::vector<Json> list;
    kqRecord::forEach(kqSelf::heroList(), [&](const Json& h) {
        // A hero whose type is unknown reads -1, so it shows up under EHeroType_All but not under
        // a real type.
        if (heroType != EHeroType_All && heroes.getHeroType(kqRecord::intNumber(h, "TemplateId")) != heroType) return;
        if (keep(h)) list.push_back(h);
    });
    std::stable_sort(list.begin(), list.end(), [&](const Json& a, const Json& b) {
        for (const auto& [field, descending] : keys) {
            const double x = kqRecord::number(a, field), y = kqRecord::number(b, field);
            if (x != y) return descending ? x > y : x < y;
        }
        return false;
    });
    return list;
}

bool excludedBy(const std::vector<int>& excluded, const Json& hero) {
    return std::find(excluded.begin(), excluded.end(), kqRecord::intNumber(hero, "TemplateId")) != excluded.end();
}

// In each pair the flag true sorts the field from high to low, false from low to high.
const SortKeys kByQualityLevelFight = {{"Quality", true}, {"Level", true}, {"FightValue", true}};
const SortKeys kByQualityTemplate = {{"Quality", true}, {"TemplateId", false}};
const SortKeys kByFightLevel = {{"FightValue", true}, {"Level", true}};
const SortKeys kByQualityLevel = {{"Quality", true}, {"Level", true}};

}  // namespace

std::vector<Json> kqHeroHandler::getSortedHerosByType(int heroType, bool) const {
    return sortedHeroes(
        *this, heroType, [](const Json&) { return true; }, kByQualityLevelFight);
}

std::vector<Json> kqHeroHandler::getSortedHerosByTemplateId(int heroType) const {
    return sortedHeroes(
        *this, heroType, [](const Json&) { return true; }, kByQualityTemplate);
}

std::vector<Json> kqHeroHandler::getSortedHerosByFight(int heroType) const {
    return sortedHeroes(
        *this, heroType, [](const Json&) { return true; }, kByFightLevel);
}

// The excluded ids are hero template ids, compared with each hero's TemplateId.
std::vector<Json> kqHeroHandler::getSortedHerosByFightAndLimit(int heroType, const std::vector<int>& excluded) const {
    return sortedHeroes(
        *this, heroType, [&](const Json& h) { return !excludedBy(excluded, h); }, kByFightLevel);
}

std::vector<Json> kqHeroHandler::getSortedHerosByTypeAndLimit(int heroType, const std::vector<int>& excluded) const {
    return sortedHeroes(
        *this, heroType, [&](const Json& h) { return !excludedBy(excluded, h); }, kByQualityLevel);
}

// Leaves out heroes in the player's own rooms only; one that trains in the legion is still listed.
// getSortedHerosByTypeCanLegionTrain does the reverse.
std::vector<Json> kqHeroHandler::getSortedHerosByTypeCanTrain(int heroType) const {
    return sortedHeroes(
        *this, heroType, [&](const Json& h) { return !isHeroTraining(kqRecord::intNumber(h, "TemplateId")); }, kByQualityLevel);
}

std::vector<Json> kqHeroHandler::getSortedHerosByTypeCanLegionTrain(int heroType) const {
    return sortedHeroes(
        *this, heroType, [&](const Json& h) { return !isLegionTraining(kqRecord::intNumber(h, "TemplateId")); }, kByQualityLevel);
}

// ---- the held-back hero --------------------------------------------------------------------------

void kqHeroHandler::checkClientShowHeroList() {
    if (kqGuideHelper::checkCurForceState(kHoldForce, kHoldUntilPassed) == 1) return;
    if (!getHeroByTemplateId(kHeldBackHeroId)) return;
    Json* list = heroListToChange();
    if (!list) return;
    // Searched again because getHeroByTemplateId gives a const pointer, while the erase needs an
    // iterator into the changeable array.
    auto held = std::find_if(list->begin(), list->end(), [](const Json& h) {
        return kqRecord::hasNumber(h, "TemplateId") && kqRecord::intNumber(h, "TemplateId") == kHeldBackHeroId;
    });
    if (held == list->end()) return;
    // A later delivery replaces an earlier kept record.
    m_heroData2007 = *held;
    // The copy above must come first: erasing destroys the record that held refers to.
    list->erase(held);
}

// Gives the kept hero back when the release level is the current one. Repeated calls do no harm,
// since the kept record is cleared on the first and the null test ends the later ones.
void kqHeroHandler::checkClientShowHero2007() {
    if (kqGuideHelper::checkCurForceState(kHoldForce, kReleaseAtCurrent) != 2) return;
    if (m_heroData2007.is_null()) return;
    // The kept record is moved out and cleared before setHeroData sends its event, so a listener
    // that calls back into this method finds nothing left to release.
    const Json hero = std::move(m_heroData2007);
    m_heroData2007 = nullptr;
    setHeroData(hero);
    echo(getStringTable(kStrHeroReleased));
}

// ---- equipment and set tests ---------------------------------------------------------------------

namespace {

// The attribute a hero's weapon and mount must carry; absent (logged) for an unknown template.
std::optional<int> attackAttribute(const Json& hero) {
    // Callers pass the empty result on as "unknown", which they keep apart from a plain false.
    const int templateId = kqRecord::intNumber(hero, "TemplateId");
    const rvHeroRecord* r = kqModelTables::hero(templateId);
    if (!r) {
        echo("error hero template id: " + std::to_string(templateId));
        return std::nullopt;
    }
    return r->attackType.value_or(0) == E_AttackType::E_PhysicAttack ? EAttrType::EAttrType_PhysicAttack
                                                                      : EAttrType::EAttrType_MagicAttack;
}

// Only the weapon and the mount are tied to the hero's attack attribute; the other slots take a
// piece whatever its main attribute is.
bool attackSlot(int slot) { return slot == EEquipType::EEquipType_Weapon || slot == EEquipType::EEquipType_Mount; }

int itemTemplate(const Json& entry) { return kqRecord::intNumber(entry, "TemplateId"); }

const kqSkillRecord& skillRecord(int skillId) {
    // A fallback for the time before the skill table is loaded. It is static so that the returned
    // reference stays valid, and callers need no null test.
    static const kqSkillTable none;
    if (kqTables::find<kqSkillTable>()) return kqTables::get<kqSkillTable>().getRecord(skillId);
    return none.commonRecord;
}

}  // namespace

bool kqHeroHandler::equipCanUpgrade(const Json* equip) const {
    // The limit is the player's level, not the hero's, and equal levels do not pass: a level 20
    // piece can rise for a player of level 21 but not of level 20.
    return equip && kqRecord::number(*equip, "Level") < kqSelf::level();
}

bool kqHeroHandler::heroEquipCanUpgrade(const Json* hero) const {
    if (!hero) return false;
    bool found = false;
    kqRecord::forEach(kqRecord::at(*hero, {"EquipData", "EquipDatas"}), [&](const Json& e) {
        if (equipCanUpgrade(&e)) found = true;
    });
    return found;
}

bool kqHeroHandler::hasEquipCanUpgrade() const {
    bool found = false;
    kqRecord::forEach(kqSelf::heroList(), [&](const Json& h) {
        if (heroEquipCanUpgrade(&h)) found = true;
    });
    return found;
}

// Whether the bag has a better piece for a slot already filled. An empty slot answers false here
// and is the business of heroHasItemCanEquip. No value means the hero's template is unknown.
std::optional<bool> kqHeroHandler::hasBestEquipCanChange(const Json* hero, int slot) const {
    if (!hero) return false;
    const std::optional<int> attack = attackAttribute(*hero);
    if (!attack) return std::nullopt;
    // The worn piece comes from the player's list by template id, not from the record passed in,
    // while the level tested below is the passed record's.
    const Json* worn = getHeroEquipByPos(kqRecord::intNumber(*hero, "TemplateId"), slot);
    if (!worn) return false;
    const rvItemRecord* wornItem = kqModelTables::item(itemTemplate(*worn));
    if (!wornItem || !kqSelf::bag()) return false;
    const double level = kqRecord::number(*hero, "Level");
    for (const Json& candidate : kqSelf::bag()->getBagEquipByPos(slot, *attack)) {
        const rvItemRecord* item = kqModelTables::item(itemTemplate(candidate));
        if (!item || item->needLevel.value_or(0) > level) continue;
        if (attackSlot(slot) && item->mainPropType.value_or(0) != *attack) continue;
        // Better means strictly higher quality; a piece of equal quality is not offered even if
        // its other values differ.
        if (item->quality.value_or(0) > wornItem->quality.value_or(0)) return true;
    }
    return false;
}

// Whether the bag holds something the hero could wear in a slot that is still empty. Together with
// hasBestEquipCanChange, which looks at filled slots, it covers the hero's whole outfit.
std::optional<bool> kqHeroHandler::heroHasItemCanEquip(const Json* hero) const {
    if (!hero) return false;
    const std::optional<int> attack = attackAttribute(*hero);
    if (!attack) return std::nullopt;
    if (!kqSelf::bag()) return false;
    const int templateId = kqRecord::intNumber(*hero, "TemplateId");
    const double level = kqRecord::number(*hero, "Level");
    // Walks the slots by number, so it relies on the equipment types from Weapon to Magic
    // following one another without gaps.
    for (int slot = EEquipType::EEquipType_Weapon; slot <= EEquipType::EEquipType_Magic; ++slot) {
        const Json* worn = getHeroEquipByPos(templateId, slot);
        const rvItemRecord* wornItem = worn ? kqModelTables::item(itemTemplate(*worn)) : nullptr;
        // A slot counts as filled only if the worn entry's template is known and is equipment; any
        // other entry leaves it open to a piece from the bag.
        const bool taken = wornItem && wornItem->itemClass == EItemType::EItemType_Equip;
        if (taken) continue;
        for (const Json& candidate : kqSelf::bag()->getItemListBySubType(EItemType::EItemType_Equip, slot)) {
            const rvItemRecord* item = kqModelTables::item(itemTemplate(candidate));
            if (!item || item->needLevel.value_or(0) > level) continue;
            if (attackSlot(slot) && item->mainPropType.value_or(0) != *attack) continue;
            return true;
        }
    }
    return false;
}

bool kqHeroHandler::hasGemsOrGemshole(const Json* hero) const {
    if (!hero || !kqSelf::bag()) return false;
    bool found = false;
    kqRecord::forEach(kqRecord::at(*hero, {"EquipData", "EquipDatas"}), [&](const Json& e) {
        if (!found && kqSelf::bag()->hasInlay(&e)) found = true;
    });
    return found;
}

bool kqHeroHandler::hasEquipCanGem() const {
    // Without a gem in the bag no hole can be filled, so the walk over all equipment is spared.
    if (!kqSelf::bag() || !(kqSelf::bag()->getItemCount(EItemType::EItemType_Gem) > 0)) return false;
    bool found = false;
    kqRecord::forEach(kqSelf::heroList(), [&](const Json& h) {
        kqRecord::forEach(kqRecord::at(h, {"EquipData", "EquipDatas"}), [&](const Json& e) {
            kqRecord::forEach(kqRecord::at(e, "GemList"), [&](const Json& hole) {
                // A TemplateId of 0 marks an empty hole. The field must be present as a number, so
                // an entry that lacks it is not taken for an empty hole.
                if (kqRecord::hasNumber(hole, "TemplateId") && kqRecord::intNumber(hole, "TemplateId") == 0) found = true;
            });
        });
    });
    return found;
}

// Tries three things in turn and stops at the first hit: an empty slot that can be filled, a
// better piece for a filled slot, and a hero that can rise a star. The last has nothing to do with
// equipment but counts here as well. A hero with an unknown template counts as no.
bool kqHeroHandler::hasItemCanEquip() const {
    const std::vector<Json> heroes = getSortedHerosByType(EHeroType_All);
    for (const Json& h : heroes)
        if (heroHasItemCanEquip(&h).value_or(false)) return true;
    for (const Json& h : heroes)
        for (int slot = EEquipType::EEquipType_Weapon; slot <= EEquipType::EEquipType_Magic; ++slot)
            if (hasBestEquipCanChange(&h, slot).value_or(false)) return true;
    if (g_Self && g_Self->kFragHandler)
        for (const Json& h : heroes)
            if (g_Self->kFragHandler->getHeroCanStarUp(kqRecord::intNumber(h, "TemplateId"))) return true;
    return false;
}

int kqHeroHandler::getEmboitement(int templateId, int slot, const rvEmboitementRecord& set) const {
    const std::pair<int, std::optional<double>> parts[] = {{EEquipType::EEquipType_Armor, set.part1},
                                                           {EEquipType::EEquipType_Cloak, set.part2},
                                                           {EEquipType::EEquipType_Magic, set.part3},
                                                           {EEquipType::EEquipType_Book, set.part4}};
    // Starts at 1 for the piece in the given slot, which is counted without being checked, and the
    // loop leaves that slot out. For a four-part set asked from the cloak, with the matching armor
    // and book worn and another piece in the magic slot, the result is 3.
    int count = 1;
    for (const auto& [partSlot, part] : parts) {
        // A set may have fewer than four parts; an absent part is not counted.
        if (partSlot == slot || !part) continue;
        const Json* worn = getHeroEquipByPos(templateId, partSlot);
        if (worn && kqRecord::hasNumber(*worn, "TemplateId") && kqRecord::number(*worn, "TemplateId") == *part) ++count;
    }
    return count;
}

// ---- skill rules -----------------------------------------------------------------------------------

std::vector<kqHeroHandler::SkillEntry> kqHeroHandler::getSkillData(const Json& hero) {
    std::vector<SkillEntry> out;
    for (int n = 0; n < 5; ++n) {
        const std::string id = "Skill" + std::to_string(n) + "Id", level = "Skill" + std::to_string(n) + "Level";
        out.push_back({n + 1, kqRecord::intNumber(hero, id.c_str()), kqRecord::intNumber(hero, level.c_str())});
    }
    return out;
}

double kqHeroHandler::getHeroSkillLevelUpNeed(int skillId, int level) {
    // Levels 0 to 9 have a next level to pay for. Outside that range the answer is 0, which means
    // no step and not a free one, so callers must test the maximum level themselves.
    if (level < 0 || level > 9) return 0;
    return skillRecord(skillId).nextLevelNeedSkillPoint(level);
}

double kqHeroHandler::getHeroLevelUpNeed(int skillId, int level) {
    if (level < 0 || level > 9) return 0;
    return skillRecord(skillId).nextLevelNeedHeroLevel(level);
}

// True when at least one skill meets all three conditions: enough skill points, below its maximum
// level, and the hero at the level the next step asks for. Below player level 10 the answer is
// false for any hero.
bool kqHeroHandler::getHeroCanskillUp(const Json* hero) const {
    if (!hero || kqSelf::level() < 10) return false;
    const double points = kqRecord::number(*hero, "SkillPoint"), level = kqRecord::number(*hero, "Level");
    for (const SkillEntry& s : getSkillData(*hero)) {
        if (s.skillId == -1) continue;
        const double maxLevel = skillRecord(s.skillId).maxLevel.value_or(0);
        // The maximum level has to be tested on its own, because at level 10 both needs read 0 and
        // would pass. A skill without a maximum counts as 0 and cannot rise.
        if (getHeroSkillLevelUpNeed(s.skillId, s.skillLevel) <= points && s.skillLevel < maxLevel &&
            getHeroLevelUpNeed(s.skillId, s.skillLevel) <= level)
            return true;
    }
    return false;
}

int kqHeroHandler::getHeroSkillLevel(const Json* hero, int skillId, int templateId) const {
    // The template id is used only when no record is given. A hero that is not owned, or does not
    // have the skill, answers 0.
    if (!hero) hero = getHeroByTemplateId(templateId);
    if (!hero) return 0;
    for (int n = 1; n <= 5; ++n) {
        const std::string id = "Skill" + std::to_string(n) + "Id", level = "Skill" + std::to_string(n) + "Level";
        if (kqRecord::hasNumber(*hero, id.c_str()) && kqRecord::intNumber(*hero, id.c_str()) == skillId)
            return kqRecord::intNumber(*hero, level.c_str());
    }
    return 0;
}

// Returns the description and the caption for a skill level. Level 0 shows the first description
// marked as not learnt, level 7 shows entry 6 with the number in the caption, and level 10 shows
// entry 9 with an empty caption. Any other level falls back to the first description.
std::pair<std::string, std::string> kqHeroHandler::getHeroSkillLevelDesc(int skillId, int level,
                                                                         const kqSkillRecord* record) {
    constexpr int kStrSkillLevel = 400113, kStrSkillNotLearnt = 400112;
    const kqSkillRecord& r = record ? *record : skillRecord(skillId);
    std::string caption = getStringTable(kStrSkillLevel);
    // Replaces the first %d by hand; a text without one is shown as it stands.
    if (const auto at = caption.find("%d"); at != std::string::npos) caption.replace(at, 2, std::to_string(level));
    if (level == 0) return {r.descriptionLevel[0], getStringTable(kStrSkillNotLearnt)};
    if (level >= 1 && level <= 9) return {r.descriptionLevel[static_cast<size_t>(level - 1)], caption};
    if (level == 10) return {r.descriptionLevel[9], ""};
    return {r.descriptionLevel[0], caption};
}

// Compares skill level with hero level alone, so points and the skill's maximum play no part,
// unlike in getHeroCanskillUp. A level 12 skill on a level 15 hero counts; one at level 15 does
// not, nor does an unlearnt one at level 0.
bool kqHeroHandler::heroHasSkillCanUpgrade(const Json* hero) const {
    if (!hero) return false;
    const double heroLevel = kqRecord::number(*hero, "Level");
    for (int n = 5; n >= 1; --n) {
        const std::string id = "Skill" + std::to_string(n) + "Id", level = "Skill" + std::to_string(n) + "Level";
        const double skillLevel = kqRecord::number(*hero, level.c_str());
        if (kqRecord::number(*hero, id.c_str()) > 0 && skillLevel > 0 && skillLevel < heroLevel) return true;
    }
    return false;
}

bool kqHeroHandler::hasSkillCanUpgrade() const {
    bool found = false;
    kqRecord::forEach(kqSelf::heroList(), [&](const Json& h) {
        if (heroHasSkillCanUpgrade(&h)) found = true;
    });
    return found;
}

// The first flag says the hero has a physical skill, the second that it has one of another damage
// kind. Both can be set, and both stay false for a null hero or one without skills.
std::pair<bool, bool> kqHeroHandler::heroSkillType(const Json* hero) {
    std::pair<bool, bool> kinds{false, false};
    if (!hero) return kinds;
    for (int n = 1; n <= 5; ++n) {
        const std::string id = "Skill" + std::to_string(n) + "Id";
        const int skillId = kqRecord::intNumber(*hero, id.c_str());
        if (skillId <= 0) continue;
        if (skillRecord(skillId).damageType.value_or(0) == ESkillDamageType::Physic)
            kinds.first = true;
        else
            kinds.second = true;
    }
    return kinds;
}

// ---- training rooms ----------------------------------------------------------------------------------

kqHeroHandler::TrainRoomState kqHeroHandler::getHeroTrainRoomInfo(int roomIndex) const {
    TrainRoomState state;
    if (!g_GameData) return state;
    const Json& info = kqRecord::at(*g_GameData, "TrainRoomInfo");
    kqRecord::forEach(kqRecord::at(info, "FreeRoomInfo"), [&](const Json& free) {
        if (free.is_number() && free.get<double>() == roomIndex) state.open = true;
    });
    // The free list wins: a number found there is reported as free even if a room record carries
    // the same number.
    if (state.open) return state;
    kqRecord::forEach(kqRecord::at(info, {"TrainingRoomInfo", "TrainingRoomList"}), [&](const Json& room) {
        if (!state.room && kqRecord::hasNumber(room, "Index") && kqRecord::intNumber(room, "Index") == roomIndex) state.room = &room;
    });
    state.open = state.room != nullptr;
    return state;
}

bool kqHeroHandler::hasHeroTrainState() const {
    if (kqSelf::level() < 10 || !kqTables::json<kqCommonCfg>()) return false;
    if (kqRecord::at(*kqTables::json<kqCommonCfg>(), {"skillTrain", "trainRoom"}).is_null()) return false;
    for (int n = 1; n <= 8; ++n) {
        const TrainRoomState state = getHeroTrainRoomInfo(n);
        // Exactly 0 is the mark of a finished room that updateTrainTime leaves. A time that has
        // just gone below 0 is not reported until the next step sets it to 0.
        if (state.room && kqRecord::number(*state.room, "LeftTm") == 0) return true;
    }
    return false;
}

// ---- reset and exchange --------------------------------------------------------------------------------

kqHeroHandler::HeroBackData kqHeroHandler::getHeroBackDataByTemplateId(int templateId, bool scaled) const {
    HeroBackData back;
    const Json* hero = getHeroByTemplateId(templateId);
    const rvHeroRecord* r = kqModelTables::hero(templateId);
    if (!hero || !r) return back;
    const int level = kqRecord::intNumber(*hero, "Level");
    back.exp = kqRecord::number(*hero, "Exp");
    if (level > 1) {
        const kqCsvRecords& rows = kqTables::records<kqHeroExpTable>();
        for (int k = 1; k <= level && k <= static_cast<int>(rows.size()); ++k)
            back.exp += rows[static_cast<size_t>(k - 1)].number("exp").value_or(0);
    }
    const int start = static_cast<int>(r->startNum.value_or(0));
    // Counts only stars gained above the ones the hero starts with. From a start of 1 to Star 3 it
    // adds the costs of stars 2 and 3, entries 1 and 2 of starNeedFrag; a hero still at its
    // starting star gives none.
    for (int star = start + 1; star <= kqRecord::intNumber(*hero, "Star"); ++star)
        if (star >= 1 && star <= 5) back.fragments += r->starNeedFrag[static_cast<size_t>(star - 1)].value_or(0);
    // Points not yet spent come back too, so the sum starts from them.
    back.skillPoints = kqRecord::number(*hero, "SkillPoint");
    for (const SkillEntry& s : getSkillData(*hero)) {
        if (s.skillId == -1) continue;
        const kqSkillRecord& skill = skillRecord(s.skillId);
        const double open = skill.defaultOpen.value_or(0);
        // Every point spent since the skill's free start.
        if ((open == 0 || open == 1) && s.skillLevel - open > 0) back.skillPoints += skill.spentSkillPoints(s.skillLevel);
    }
    if (scaled && kqTables::json<kqCommonCfg>()) {
        // The same share applies to all three amounts, unspent skill points and current experience
        // included. Without scaled the full amounts are returned.
        const double percent = kqRecord::number(kqRecord::at(*kqTables::json<kqCommonCfg>(), "heroReset"), "damagePercent");
        back.skillPoints *= percent;
        back.fragments *= percent;
        back.exp *= percent;
    }
    return back;
}

double kqHeroHandler::getHeroExchangeSoalNum(int templateId, int quality) const {
    if (!g_Self || !g_Self->kFragHandler || !g_DataConfig) return -1;
    // The leading :: picks the free function of kqHeroData; the plain name would find this member
    // instead.
    const double souls = ::getHeroExchangeSoalNum(quality);
    // Passed on before the multiplication, or "none" would turn into a negative price: 30
    // fragments times -1 would give -30, which a caller testing for -1 would miss.
    if (souls == -1) return -1;
    return g_Self->kFragHandler->getHeroComposeNeeds(templateId).exchangeFrag * souls;
}
