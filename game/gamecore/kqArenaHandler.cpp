/*
 * Holds the arena state that the server's answers fill and the arena windows read. Opening the
 * arena either shows the window from kept data or sends a request through one of the static
 * callbacks, which are skipped while unset. An info answer whose defence lineup has no heroes
 * starts a second exchange: the device's lineup is read into newFormationId and newLayOut, sent
 * for saving, and copied into FormationInfo once the server confirms. Most updates ignore input of
 * the wrong kind and keep the earlier value.
 */
#include "game/gamecore/kqArenaHandler.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqHeroHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

using Json = nlohmann::ordered_json;

namespace {

// Server time in seconds, or 0 while the player object or its season handler does not exist.
double now() { return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0; }

// The stored defence lineup's hero entries for a twelve-slot layout: one per occupied slot,
// with what the player's hero record says of that hero.
Json heroListOf(const Json& layOut) {
    Json list = Json::array();
    if (!layOut.is_array()) return list;
    for (size_t i = 0; i < layOut.size(); ++i) {
        // Anything but a positive number counts as an empty slot and gets no entry.
        const int templateId = layOut[i].is_number() ? layOut[i].get<int>() : 0;
        if (templateId <= 0) continue;
        // FormationIndex is the slot's place counted from 1, not the entry's place in the list:
        // the layout [0, 101, 0, 205] gives two entries with indexes 2 and 4.
        Json entry{{"FormationIndex", static_cast<int>(i) + 1}, {"TemplateId", templateId}};
        // A hero the player's records do not hold still gets an entry, with 0 for level, fight
        // value, star and quality.
        const Json* hero = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(templateId) : nullptr;
        for (const char* key : {"Level", "FightValue", "Star", "Quality"})
            entry[key] = hero ? kqRecord::number(*hero, key) : 0;
        list.push_back(std::move(entry));
    }
    return list;
}

bool hasHeroes(const std::optional<Json>& formation) {
    if (!formation) return false;
    const Json& list = kqRecord::at(*formation, {"FormationHeroInfo", "HeroList"});
    return kqRecord::isTable(list) && !list.empty();
}

}  // namespace

void kqArenaHandler::init() {
    ArenaBaseInfo.reset();
    CombatInfo.reset();
    FormationInfo.reset();
    PlayersInfo.reset();
    fightRecordList.reset();
    IsBestRank = 0;
    Rank = oldRank = Result = 0;
    RewardData = Json::array();
    newFormationId = 0;
    newLayOut = Json::array();
    refreshTime = 0;
    firstOpened = false;
}

void kqArenaHandler::openArenaWnd() {
    // Data fetched at 1000 still opens the window at 1299 and is asked for again from 1300 on.
    // After sending the request this call shows nothing itself.
    if (!firstOpened || !ArenaBaseInfo || now() - refreshTime >= kRefreshSeconds) {
        if (requestArenaInfo) requestArenaInfo();
        return;
    }
    kqUi().showArena();
}

void kqArenaHandler::openArenaWndFirst() {
    // Only the first call after init shows the window; it also sets the flag openArenaWnd needs
    // before it may use kept data.
    if (firstOpened) return;
    firstOpened = true;
    kqUi().showArena();
}

void kqArenaHandler::updateArenaRoleInfoData(const Json& baseInfo) {
    if (baseInfo.is_object()) ArenaBaseInfo = baseInfo;
}

void kqArenaHandler::updateArenaData(const Json& msg) {
    const Json& data = kqRecord::at(msg, "RetData");
    // An answer without a RetData object changes nothing, not even refreshTime, so the kept data
    // goes on ageing.
    if (!data.is_object()) return;
    // Each part is taken on its own; one that is missing or of the wrong kind leaves the earlier
    // value in place.
    if (const Json& v = kqRecord::at(data, "ArenaBaseInfo"); v.is_object()) ArenaBaseInfo = v;
    if (const Json& v = kqRecord::at(data, "CombatInfo"); v.is_object()) CombatInfo = v;
    if (const Json& v = kqRecord::at(data, "FormationInfo"); v.is_object()) FormationInfo = v;
    if (const Json& v = kqRecord::at(data, "PlayersInfo"); kqRecord::isTable(v)) PlayersInfo = v;
    refreshTime = now();
    if (hasHeroes(FormationInfo)) return;
    // Must run before the save request, as it fills the formation id and layout sent below.
    // updateFormationInfo reads the same two fields when the save is answered, so they have to
    // stay unchanged until then.
    readDefenceFormation();
    bool any = false;
    // A device lineup with every slot empty is not sent.
    for (const Json& v : newLayOut) any = any || (v.is_number() && v.get<int>() > 0);
    if (any && requestSaveFormation) requestSaveFormation(newFormationId, newLayOut);
}

void kqArenaHandler::updateArenaCombatData(const Json& combatInfo) {
    if (combatInfo.is_object()) CombatInfo = combatInfo;
}

void kqArenaHandler::updateArenaPlayersInfoData(const Json& players) {
    if (kqRecord::isTable(players)) PlayersInfo = players;
}

void kqArenaHandler::updateFormationInfo(const Json& msg) {
    if (kqRecord::number(msg, "Ret", -1) != 0) return;
    // Starts from a copy of the stored lineup, so its other keys survive; only the id and the hero
    // info are replaced.
    Json formation = FormationInfo.value_or(Json::object());
    formation["FormationId"] = newFormationId;
    formation["FormationHeroInfo"] = Json{{"HeroList", heroListOf(newLayOut)}};
    FormationInfo = std::move(formation);
}

void kqArenaHandler::updateisbestRank(const Json& isBestRank) {
    if (isBestRank.is_number()) IsBestRank = isBestRank;
}

void kqArenaHandler::updateArenaRoleRank(const Json& rank) {
    if (!rank.is_number()) return;
    // Read before the new rank is written below, or the old one would be lost: a stored rank of 50
    // and a new one of 42 leave oldRank 50 and Rank 42. Without an arena record the old rank is 0.
    oldRank = ArenaBaseInfo ? kqRecord::at(*ArenaBaseInfo, "Rank") : Json(0);
    if (oldRank.is_null()) oldRank = 0;
    Rank = rank;
    if (!ArenaBaseInfo) return;
    (*ArenaBaseInfo)["Rank"] = rank;
    // Uses the flag as it stands now, so updateisbestRank has to run first for BestRank to follow
    // this rank.
    if (IsBestRank.is_number() && IsBestRank.get<double>() == 1) (*ArenaBaseInfo)["BestRank"] = rank;
}

void kqArenaHandler::updateRewardData(const Json& rewardData) {
    // Unlike the record updates above, unusable input clears the rewards instead of keeping those
    // of an earlier fight; updateResult falls back to 0 in the same way.
    RewardData = kqRecord::isTable(rewardData) ? rewardData : Json::array();
}

void kqArenaHandler::updateResult(const Json& result) { Result = result.is_number() ? result : Json(0); }

void kqArenaHandler::updateArenaFightRecordListData(const Json& list) {
    if (kqRecord::isTable(list)) fightRecordList = list;
}

void kqArenaHandler::enterArenaFightRecordReq() {
    if (requestFightReportList) requestFightReportList(EFightType::EFightType_Arena);
}

void kqArenaHandler::enterArenaFightRecordAck() { kqUi().showArenaFightRecord(); }

void kqArenaHandler::readDefenceFormation() {
    const auto lineup = kqArenaShieldFormation::create();
    newFormationId = lineup->techId;
    // Keeps the slots in order, empty ones included, because heroListOf derives FormationIndex
    // from the position.
    newLayOut = Json(std::vector<int>(lineup->slots.begin(), lineup->slots.end()));
}
