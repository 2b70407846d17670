#include "game/gamecore/arena/kqArenaHandler.hpp"

#include <algorithm>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/arena/kqArenaScreens.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"

using Json = kqArenaHandler::Json;

namespace {

constexpr int kEmptyDefenceText = 500164;

}  // namespace

void kqArenaHandler::init() {
    ArenaBaseInfo.reset();
    CombatInfo.reset();
    FormationInfo.reset();
    PlayersInfo.reset();
    FightReportListAckData.reset();
    fightRecordData.reset();
    rewardData = Json::array();
    result = 0;
    oldRank = 0;
    isBestRank = 0;
    curShieldFormation.reset();
    curAttackFormation.reset();
    newFormationId = 0;
    newLayOut = Json::array();
    firstOpen = true;
    updateTime = -1;
}

void kqArenaHandler::onAfterEnterGame() {
    if (g_GameData) updateArenaCombatData(kqRecord::at(*g_GameData, "CombatInfo"));
    curShieldFormation = kqArenaShieldFormation::create();
    curAttackFormation = kqArenaAttackFormation::create();
    updateTime = -1;
    getCurFormationInfo();
}

// ---- opening ---------------------------------------------------------------------------------------

void kqArenaHandler::openArenaWnd() {
    if (firstOpen) {
        if (requestArenaInfo) requestArenaInfo();
        return;
    }
    kqScreens::show(kqShowArena{});
    const double now = os_timenow();
    if (now - updateTime >= kRefreshSeconds) {
        updateTime = now;
        if (requestArenaInfo) requestArenaInfo();
    }
}

void kqArenaHandler::openArenaWndFirst() {
    if (!firstOpen) return;
    firstOpen = false;
    kqScreens::show(kqShowArena{});
}

// ---- updates ---------------------------------------------------------------------------------------

void kqArenaHandler::updateArenaRoleInfoData(const Json& baseInfo) {
    if (!baseInfo.is_object()) return;
    ArenaBaseInfo = baseInfo;
    oldRank = kqRecord::intNumber(baseInfo, "Rank");
}

void kqArenaHandler::updateArenaData(const Json& msg) {
    const Json& data = kqRecord::at(msg, "RetData");
    if (!data.is_object()) return;
    updateArenaRoleInfoData(kqRecord::at(data, "ArenaBaseInfo"));
    updateArenaCombatData(kqRecord::at(data, "CombatInfo"));
    updateArenaFormationInfoData(kqRecord::at(data, "FormationInfo"));
    updateArenaPlayersInfoData(kqRecord::at(data, "PlayersInfo"));
    updateTime = os_timenow();
}

void kqArenaHandler::updateArenaCombatData(const Json& combatInfo) {
    if (combatInfo.is_object()) CombatInfo = combatInfo;
}

void kqArenaHandler::updateArenaPlayersInfoData(const Json& players) {
    if (kqRecord::isTable(players)) PlayersInfo = players;
}

void kqArenaHandler::updateArenaFormationInfoData(const Json& formationInfo) {
    if (!formationInfo.is_object()) return;
    FormationInfo = formationInfo;
    setCurFormationInfo();
    if (Json* list = kqRecord::find(*FormationInfo, {"FormationHeroInfo", "HeroList"}); list && list->is_array())
        std::stable_sort(list->begin(), list->end(), [](const Json& a, const Json& b) {
            return kqRecord::number(a, "FormationIndex") < kqRecord::number(b, "FormationIndex");
        });
    // The server holds no defence yet: the device's goes up at once. An empty one is not sent,
    // since the server refuses an empty defence.
    if (kqRecord::number(*FormationInfo, "FormationId") == 0 && getCurFormationInfo() && requestSaveFormation)
        requestSaveFormation(newFormationId, newLayOut);
}

void kqArenaHandler::updateFormationInfo(const Json& msg) {
    if (!FormationInfo || kqRecord::number(msg, "Ret", -1) != 0) return;
    Json list = Json::array();
    if (newLayOut.is_array())
        for (size_t i = 0; i < newLayOut.size(); ++i) {
            const int templateId = newLayOut[i].is_number() ? newLayOut[i].get<int>() : 0;
            const Json* hero = kqSelf::ownedHero(templateId);
            if (!hero) continue;
            Json entry{{"FormationIndex", static_cast<int>(i) + 1}, {"TemplateId", templateId}};
            for (const char* key : {"Level", "FightValue", "Star", "Quality"}) entry[key] = kqRecord::at(*hero, key);
            list.push_back(std::move(entry));
        }
    (*FormationInfo)["FormationId"] = newFormationId;
    (*FormationInfo)["FormationHeroInfo"] = Json{{"HeroList", std::move(list)}};
}

void kqArenaHandler::updateArenaFightRecordListData(const Json& list) {
    if (kqRecord::isTable(list)) FightReportListAckData = list;
}

void kqArenaHandler::updateArenaFightRecordData(const Json& report) {
    if (kqRecord::isTable(report)) fightRecordData = report;
}

void kqArenaHandler::updateisbestRank(const Json& isBest) {
    if (isBest.is_number()) isBestRank = isBest.get<int>();
}

void kqArenaHandler::updateArenaRoleRank(const Json& rank) {
    if (!rank.is_number() || !ArenaBaseInfo) return;
    oldRank = kqRecord::intNumber(*ArenaBaseInfo, "Rank");
    (*ArenaBaseInfo)["Rank"] = rank;
    if (isBestRank == 1) (*ArenaBaseInfo)["BestRank"] = rank;
}

void kqArenaHandler::updateRewardData(const Json& data) { rewardData = kqRecord::isTable(data) ? data : Json::array(); }

void kqArenaHandler::updateResult(const Json& r) { result = r.is_number() ? r : Json(0); }

// ---- lineup bookkeeping ----------------------------------------------------------------------------

void kqArenaHandler::setCurFormationInfo() {
    if (!curShieldFormation || !FormationInfo) return;
    int seen = 0;
    kqRecord::forEach(kqRecord::at(*FormationInfo, {"FormationHeroInfo", "HeroList"}), [&](const Json& entry) {
        if (seen++ >= kDefenceHeroes) return;
        const int place = kqRecord::intNumber(entry, "FormationIndex");
        const int templateId = kqRecord::intNumber(entry, "TemplateId");
        if (kqSelf::ownedHero(templateId))
            curShieldFormation->replace(place, templateId);
        else
            curShieldFormation->remove(place);
    });
}

bool kqArenaHandler::getCurFormationInfo() {
    if (!curShieldFormation) return false;
    newFormationId = curShieldFormation->techId;
    newLayOut = Json::array();
    bool any = false;
    for (int v : curShieldFormation->slots) {
        newLayOut.push_back(v);
        any = any || v > 0;
    }
    return any;
}

bool kqArenaHandler::changeFormationInfo() const {
    if (!curShieldFormation) return false;
    for (size_t i = 0; i < curShieldFormation->slots.size(); ++i) {
        const Json& held = i < newLayOut.size() ? newLayOut[i] : Json();
        if (!held.is_number() || held.get<int>() != curShieldFormation->slots[i]) return true;
    }
    return false;
}

void kqArenaHandler::closeDefenceEditor() {
    if (!changeFormationInfo()) return;
    if (!getCurFormationInfo()) {
        kqScreens::show(kqBubbleInfo{getStringTable(kEmptyDefenceText)});
        setCurFormationInfo();
        return;
    }
    if (requestSaveFormation) requestSaveFormation(newFormationId, newLayOut);
}

// ---- fight reports and challenges --------------------------------------------------------------------

void kqArenaHandler::enterArenaFightRecordReq() {
    if (requestFightReportList) requestFightReportList(EFightType::EFightType_Arena);
}

void kqArenaHandler::enterArenaFightRecordAck() { kqScreens::show(kqShowArenaFightRecord{}); }

bool kqArenaHandler::isCanChallenge() const {
    if (!CombatInfo) return false;
    if (kqRecord::number(*CombatInfo, "CombatCount") >= kqRecord::number(*CombatInfo, "MaxCombatCount")) return false;
    return kqRecord::number(*CombatInfo, "LastCombatTm") + TIME_DELT + ARENACOMBAT_TM_LIMIT - currentServerTime() <= 0;
}
