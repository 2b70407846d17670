/*
 * Maintains and queries the player's heroes, which live in g_GameData under HeroList.HeroDataList
 * and not in the handler. Changes are merged into that list by TemplateId and announced with
 * Event_Update_Hero; the lookups and sorted lists read it afresh on each call. One hero can be
 * taken out of the list and parked in heroData2007 until the campaign reaches a set level. The
 * frame update counts down the training rooms, which also sit in g_GameData.
 */
#include "game/gamecore/kqHeroHandler.hpp"

#include <algorithm>

#include "engine/Sprite.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqDataChange.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqLegionHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamebase/GlobalVars.hpp"

using kqRecord::Json;
using namespace EHeroType;

namespace {

// The campaign levels that decide the held-back hero: passed, then current.
constexpr int kHoldForce = 1;
// Once this level is passed, checkClientShowHeroList leaves the hero in the list.
constexpr int kHoldUntilPassed = 10004;
// checkClientShowHero2007 hands the parked hero back while this level is the current one.
constexpr int kReleaseAtCurrent = 10005;
constexpr int kStrHeroReleased = 600389;

// The cast cuts off a fraction. Lookups such as getHeroByTemplateId test hasNumber first, so that
// a missing field is not compared as if it were an id.
int whole(const Json& record, const char* key) { return static_cast<int>(kqRecord::number(record, key)); }

// Read access that creates nothing: without game data it refers to a static null value, which lets
// the queries run without a check of their own.
const Json& heroList() {
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, {"HeroList", "HeroDataList"}) : none;
}

// The hero list to change, made an array in place.
Json* heroListToChange() {
    if (!g_GameData) return nullptr;
    return &kqRecord::listIn(*g_GameData, {"HeroList", "HeroDataList"});
}

// A null id matches nothing. Without that test, a record lacking a TemplateId could be taken for a
// held hero that lacks one too.
bool ofTemplate(const Json& hero, const Json& templateId) {
    return !templateId.is_null() && kqRecord::at(hero, "TemplateId") == templateId;
}

void send(const char* name) {
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(name);
}

// Null until the player object exists, so callers test the result before they ask for a refresh.
kqNotifyHandler* notices() { return g_Self ? g_Self->kNotifyHandler.get() : nullptr; }

// Whether a training-room record holds the hero in one of its rooms in use.
bool trainsIn(const Json& trainRoomInfo, int templateId) {
    // Shared by the player's own rooms and the legion's. A room without a numeric TemplateId holds
    // no hero and cannot match.
    bool found = false;
    kqRecord::forEach(kqRecord::at(trainRoomInfo, {"TrainingRoomInfo", "TrainingRoomList"}), [&](const Json& room) {
        if (!found && kqRecord::hasNumber(room, "TemplateId") && whole(room, "TemplateId") == templateId) found = true;
    });
    return found;
}

using SortKeys = std::vector<std::pair<const char*, bool>>;

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

void kqHeroHandler::init() {
    newHeroTemplateId = 0;
    upgradeSkillLevel = -1;
    // A hero still parked from before is dropped here together with the other state kept outside
    // g_GameData.
    heroData2007 = nullptr;
    HeroResetStateAckData = nullptr;
    lastTrainInfo.clear();
    index = 0;
    lastTime = 0;
}

void kqHeroHandler::update(double) { updateTrainTime(); }

// Starts the countdown's clock. If lastTime stayed at 0, the first step would take the clock's
// whole reading off the rooms and finish them at once.
void kqHeroHandler::onAfterEnterGame() { lastTime = os_timenow(); }

void kqHeroHandler::updateTrainTime() {
    const double now = os_timenow();
    const double elapsed = now - lastTime;
    // Called per frame, but acts once a full second has gone by. The whole elapsed time is then
    // subtracted, so a step after 1.4 s takes off 1.4 and nothing is lost to rounding.
    if (elapsed < 1) return;
    // Moves on before the data checks, so time that passed without any rooms is not charged to
    // rooms that arrive later.
    lastTime = now;
    if (!g_GameData) return;
    Json* rooms = kqRecord::find(*g_GameData, {"TrainRoomInfo", "TrainingRoomInfo", "TrainingRoomList"});
    if (!rooms || !kqRecord::isTable(*rooms)) return;
    for (Json& room : *rooms) {
        if (!room.is_object()) continue;
        // A value can be negative for one step: 0.5 left with 1.2 elapsed becomes -0.7 now and 0
        // in the next step. Readers should take anything at or below 0 as finished.
        const double left = kqRecord::number(room, "LeftTm");
        // A room reads exactly 0 from the step after its time ran out.
        kqRecord::setNumber(room, "LeftTm", left > 0 ? left - elapsed : 0);
    }
}

void kqHeroHandler::updateHeroTrainData(const Json& trainRoomInfo) {
    if (!trainRoomInfo.is_object() || !g_GameData) return;
    // Indexing a JSON array or plain value by key throws, so a root that is no object is replaced
    // first.
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)["TrainRoomInfo"] = trainRoomInfo;
}

// ---- merges ------------------------------------------------------------------------------------

void kqHeroHandler::updateHeroData(const Json& heroChange, bool) {
    // Applies New, then Change, then the deletions to the same list, so an id both delivered and
    // deleted in one answer ends up gone.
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
    // A changed hero that the list does not hold is skipped, not added, and does not count as a
    // change.
    kqDataChange::forEachRecord(heroChange, "Change", "HeroDataList", [&](const Json& hero) {
        const Json& key = kqRecord::at(hero, "TemplateId");
        for (Json& held : *list) {
            if (!ofTemplate(held, key)) continue;
            held = hero;
            changed = true;
        }
    });
    if (kqDataChange::removeDeleted(heroChange, *list, "TemplateId")) changed = true;
    // Has to run after the merge, which may have delivered the held-back hero, and before the
    // event, so that listeners read a list without it.
    checkClientShowHeroList();
    // The event depends on a change; the bag refresh after it does not.
    if (changed) send(kqGameEvent::Event_Update_Hero);
    if (auto* n = notices()) n->refreshBag();
}

void kqHeroHandler::updateHeroFragData(const Json& fragChange, bool collect, kqAwardGetList* awardList) {
    if (!kqRecord::isTable(fragChange) || !g_GameData) return;
    Json& list = kqRecord::listIn(*g_GameData, {"BagInfo", "HeroFragInfo", "HeroFragList"});
    // When the merge reports no change, neither the event nor the fragment refresh follows.
    if (!kqDataChange::mergeFragments(fragChange, list, "HeroFragList", EAwardType_HeroFrag,
                                      kqDataChange::gainsIf(collect, awardList)))
        return;
    send(kqGameEvent::Event_Update_HeroFragInfo);
    if (auto* n = notices()) n->refreshFrag();
}

// ---- whole records -------------------------------------------------------------------------------

void kqHeroHandler::setHeroData(const Json& hero) {
    // An empty object is refused, as it has no id to match and would be appended as a nameless
    // hero. The held-back check is not run from here, which is what lets checkClientShowHero2007
    // put its hero back through this method.
    if (!hero.is_object() || hero.empty()) return;
    Json* list = heroListToChange();
    if (!list) return;
    const Json& key = kqRecord::at(hero, "TemplateId");
    auto held = std::find_if(list->begin(), list->end(), [&](const Json& h) { return ofTemplate(h, key); });
    if (held != list->end())
        *held = hero;
    else
        list->push_back(hero);
    send(kqGameEvent::Event_Update_Hero);
    if (auto* n = notices()) n->refreshHero();
}

void kqHeroHandler::setHeroList(const Json& heroList) {
    // Replaces the whole HeroList value and not the inner array, so the argument must itself carry
    // HeroDataList for the queries to find any heroes.
    if (!kqRecord::isTable(heroList) || !g_GameData) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)["HeroList"] = heroList;
    send(kqGameEvent::Event_Update_Hero);
}

void kqHeroHandler::updateHeroList(const Json& heroList) {
    // Overwrites heroes already held and adds none, unlike the New part of updateHeroData. The
    // event goes out for any table that gets past this test, even if no id matched.
    if (!kqRecord::isTable(heroList)) return;
    if (Json* list = heroListToChange()) {
        kqRecord::forEach(kqRecord::at(heroList, "HeroDataList"), [&](const Json& hero) {
            const Json& key = kqRecord::at(hero, "TemplateId");
            for (Json& held : *list)
                if (ofTemplate(held, key)) held = hero;
        });
    }
    send(kqGameEvent::Event_Update_Hero);
}

void kqHeroHandler::setHeroEquip(const Json& equip) {
    if (!equip.is_object() || equip.empty()) return;
    Json* list = heroListToChange();
    if (!list) return;
    // Searches the worn equipment of all heroes by ItemId and replaces the first match, which
    // relies on an item being worn in one place. A piece without an ItemId, or one that nobody
    // wears, changes nothing and raises no event.
    const Json& key = kqRecord::at(equip, "ItemId");
    for (Json& hero : *list) {
        Json* worn = kqRecord::find(hero, {"EquipData", "EquipDatas"});
        if (!worn || !kqRecord::isTable(*worn)) continue;
        for (Json& e : *worn) {
            if (key.is_null() || kqRecord::at(e, "ItemId") != key) continue;
            e = equip;
            send(kqGameEvent::Event_Update_Hero);
            return;
        }
    }
}

void kqHeroHandler::setHeroEquipByPos(const Json& hero, const Json& equip) {
    if (!hero.is_object() || hero.empty() || !equip.is_object() || equip.empty()) return;
    Json* list = heroListToChange();
    if (!list) return;
    const Json& key = kqRecord::at(hero, "TemplateId");
    auto held = std::find_if(list->begin(), list->end(), [&](const Json& h) { return ofTemplate(h, key); });
    Json* worn = held != list->end() ? kqRecord::find(*held, {"EquipData", "EquipDatas"}) : nullptr;
    if (worn && kqRecord::isTable(*worn)) {
        // The slot is matched by ItemSubType, since a newly worn item brings a different ItemId
        // from the one it replaces. A match sends the event and returns; if the hero or the slot
        // is not found, nothing is stored and the method ends with the hero refresh.
        const Json& slot = kqRecord::at(equip, "ItemSubType");
        for (Json& e : *worn) {
            if (kqRecord::at(e, "ItemSubType") != slot) continue;
            e = equip;
            send(kqGameEvent::Event_Update_Hero);
            return;
        }
    }
    if (auto* n = notices()) n->refreshHero();
}

// ---- questions -----------------------------------------------------------------------------------

const Json* kqHeroHandler::getHeroByTemplateId(int templateId) const {
    // The result points into the list in g_GameData. Adding, erasing or replacing heroes can make
    // it dangle or show another record, so use it before the next merge and do not keep it. With
    // duplicates the first one wins.
    const Json* found = nullptr;
    kqRecord::forEach(heroList(), [&](const Json& h) {
        if (!found && kqRecord::hasNumber(h, "TemplateId") && whole(h, "TemplateId") == templateId) found = &h;
    });
    return found;
}

bool kqHeroHandler::canVisible(int templateId) const { return getHeroByTemplateId(templateId) != nullptr; }

int kqHeroHandler::getHeroCount() const {
    int n = 0;
    kqRecord::forEach(heroList(), [&](const Json&) { ++n; });
    return n;
}

int kqHeroHandler::getHeroLevel(int templateId) const {
    const Json* hero = getHeroByTemplateId(templateId);
    // A hero the player does not hold counts as level 1, not 0.
    return hero ? whole(*hero, "Level") : 1;
}

int kqHeroHandler::getHeroType(int templateId) const {
    // The type comes from the hero table and not from the player's record, so it also works for
    // heroes not held. An id of 0 or less, an unknown id or a row without a type gives -1.
    const rvHeroRecord* r = templateId > 0 ? kqModelTables::hero(templateId) : nullptr;
    return r ? static_cast<int>(r->heroType.value_or(-1)) : -1;
}

std::vector<Json> kqHeroHandler::getHeroEquips(int templateId) const {
    // Returns copies, which stay valid across later merges; getHeroEquipByPos returns a pointer
    // into the live list instead.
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
        if (!found && kqRecord::hasNumber(e, "ItemSubType") && whole(e, "ItemSubType") == slot) found = &e;
    });
    return found;
}

bool kqHeroHandler::hasHeroEquip(const Json& hero, const Json& itemId) const {
    // Without this test a null id would equal the missing ItemId of an incomplete piece.
    if (itemId.is_null()) return false;
    bool found = false;
    kqRecord::forEach(kqRecord::at(hero, {"EquipData", "EquipDatas"}), [&](const Json& e) {
        if (kqRecord::at(e, "ItemId") == itemId) found = true;
    });
    return found;
}

const Json* kqHeroHandler::getEquipOwner(const Json& itemId) const {
    const Json* owner = nullptr;
    kqRecord::forEach(heroList(), [&](const Json& h) {
        // The first hero wearing the item is kept, and the pointer is as short-lived as that of
        // getHeroByTemplateId.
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
        // Also takes the -1 that getHeroType gives for an unknown hero, so a sprite gets a valid
        // path in any case.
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
    // The legion's rooms are read from the legion handler, not from g_GameData; without that
    // handler no hero counts as training there.
    return g_Self && g_Self->kLegionHandler && trainsIn(g_Self->kLegionHandler->TrainRoomInfo, templateId);
}

// ---- sorted lists --------------------------------------------------------------------------------

namespace {

// Copies the heroes that pass the type and keep tests, then sorts the copies. Callers may hold the
// result across merges, but changing it does not reach the player's data.
template <class Keep>
std::vector<Json> sortedHeroes(const kqHeroHandler& heroes, int heroType, Keep&& keep, const SortKeys& keys) {
    std::vector<Json> list;
    kqRecord::forEach(heroList(), [&](const Json& h) {
        // A hero missing from the hero table has type -1, so a list for one concrete type leaves
        // it out.
        if (heroType != EHeroType_All && heroes.getHeroType(whole(h, "TemplateId")) != heroType) return;
        if (keep(h)) list.push_back(h);
    });
    // The first key that differs decides. With Quality and Level both descending, (4, 10), (5, 1),
    // (4, 30) becomes (5, 1), (4, 30), (4, 10). Full ties return false, as the sort requires, and
    // keep their order in the player's list.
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
    return std::find(excluded.begin(), excluded.end(), whole(hero, "TemplateId")) != excluded.end();
}

// In these key lists true sorts the highest value first. TemplateId alone rises, which gives
// heroes of equal quality an order that does not shift as they level up.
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

std::vector<Json> kqHeroHandler::getSortedHerosByFightAndLimit(int heroType, const std::vector<int>& excluded) const {
    return sortedHeroes(
        *this, heroType, [&](const Json& h) { return !excludedBy(excluded, h); }, kByFightLevel);
}

std::vector<Json> kqHeroHandler::getSortedHerosByTypeAndLimit(int heroType, const std::vector<int>& excluded) const {
    return sortedHeroes(
        *this, heroType, [&](const Json& h) { return !excludedBy(excluded, h); }, kByQualityLevel);
}

std::vector<Json> kqHeroHandler::getSortedHerosByTypeCanTrain(int heroType) const {
    // Walks the training rooms again for each candidate, so the list reflects the rooms as they
    // are at the call.
    return sortedHeroes(
        *this, heroType, [&](const Json& h) { return !isHeroTraining(whole(h, "TemplateId")); }, kByQualityLevel);
}

std::vector<Json> kqHeroHandler::getSortedHerosByTypeCanLegionTrain(int heroType) const {
    return sortedHeroes(
        *this, heroType, [&](const Json& h) { return !isLegionTraining(whole(h, "TemplateId")); }, kByQualityLevel);
}

// ---- the held-back hero --------------------------------------------------------------------------

void kqHeroHandler::checkClientShowHeroList() {
    // Takes the hero out unless level 10004 is passed. With level 10003 of force 1 current the
    // state is 0 and the hero is parked; with 10005 current it is 1 and the hero stays. Missing
    // progress also gives 0 and parks it.
    if (kqGuideHelper::checkCurForceState(kHoldForce, kHoldUntilPassed) == 1) return;
    if (!getHeroByTemplateId(kHeldBackHeroId)) return;
    Json* list = heroListToChange();
    if (!list) return;
    auto held = std::find_if(list->begin(), list->end(), [](const Json& h) {
        return kqRecord::hasNumber(h, "TemplateId") && whole(h, "TemplateId") == kHeldBackHeroId;
    });
    if (held == list->end()) return;
    // A later delivery replaces an earlier kept record.
    heroData2007 = *held;
    // Erasing comes last because it invalidates the iterator the copy was read through. No event
    // is sent here; updateHeroData sends it after this call.
    list->erase(held);
}

void kqHeroHandler::checkClientShowHero2007() {
    // State 2 means the level is current, neither ahead nor passed. With nothing parked the method
    // ends silently, so repeated calls show the message once for each parked hero.
    if (kqGuideHelper::checkCurForceState(kHoldForce, kReleaseAtCurrent) != 2) return;
    if (heroData2007.is_null()) return;
    const Json hero = std::move(heroData2007);
    // Emptied before setHeroData, which sends its event synchronously: a listener that led back
    // here would find nothing parked and could not release the hero twice.
    heroData2007 = nullptr;
    setHeroData(hero);
    echo(getStringTable(kStrHeroReleased));
}
