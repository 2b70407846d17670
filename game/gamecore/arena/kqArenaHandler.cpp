/*
 * Holds the arena state between answers and keeps the device's defence lineup matched with the
 * server's. The parts of the arena record arrive through update methods that ignore a value of the
 * wrong kind, so the last good part stays. A defence save runs in two steps: getCurFormationInfo
 * copies the live lineup into m_newFormationId and m_newLayOut, which the request sends, and
 * updateFormationInfo turns that copy into the held defence once the server agrees. The request
 * hooks are tested before use, so an unset one sends nothing.
 */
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
    m_arenaBaseInfo.reset();
    m_combatInfo.reset();
    m_formationInfo.reset();
    m_playersInfo.reset();
    m_fightReportListAckData.reset();
    m_fightRecordData.reset();
    m_rewardData = Json::array();
    m_result = 0;
    m_oldRank = 0;
    m_isBestRank = 0;
    m_curShieldFormation.reset();
    m_curAttackFormation.reset();
    m_newFormationId = 0;
    m_newLayOut = Json::array();
    m_firstOpen = true;
    m_updateTime = -1;
}

void kqArenaHandler::onAfterEnterGame() {
    if (g_GameData) updateArenaCombatData(kqRecord::at(*g_GameData, "CombatInfo"));
    // Both lineups have to exist before getCurFormationInfo at the end, which copies nothing
    // without the defence one.
    m_curShieldFormation = kqArenaShieldFormation::create();
    m_curAttackFormation = kqArenaAttackFormation::create();
    m_updateTime = -1;
    getCurFormationInfo();
}

// ---- opening ---------------------------------------------------------------------------------------

void kqArenaHandler::openArenaWnd() {
    if (m_firstOpen) {
        // No window and no time stamp here, so every call before the first opening sends the
        // request again.
        if (requestArenaInfo) requestArenaInfo();
        return;
    }
    kqScreens::show(kqShowArena{});
    const double now = os_timenow();
    // With a stamp of 1000, opening at 1299 shows the held data only, while opening at 1300 asks
    // again. The stamp is moved before the request, so a second opening soon after does not ask
    // twice.
    if (now - m_updateTime >= kRefreshSeconds) {
        m_updateTime = now;
        if (requestArenaInfo) requestArenaInfo();
    }
}

void kqArenaHandler::openArenaWndFirst() {
    if (!m_firstOpen) return;
    m_firstOpen = false;
    kqScreens::show(kqShowArena{});
}

// ---- updates ---------------------------------------------------------------------------------------

void kqArenaHandler::updateArenaRoleInfoData(const Json& baseInfo) {
    if (!baseInfo.is_object()) return;
    m_arenaBaseInfo = baseInfo;
    m_oldRank = kqRecord::intNumber(baseInfo, "Rank");
}

void kqArenaHandler::setArenaGodEquipId(int templateId) {
    if (m_arenaBaseInfo && m_arenaBaseInfo->is_object()) (*m_arenaBaseInfo)["GodEquipId"] = templateId;
}

void kqArenaHandler::updateArenaData(const Json& msg) {
    const Json& data = kqRecord::at(msg, "RetData");
    if (!data.is_object()) return;
    updateArenaRoleInfoData(kqRecord::at(data, "ArenaBaseInfo"));
    updateArenaCombatData(kqRecord::at(data, "CombatInfo"));
    updateArenaFormationInfoData(kqRecord::at(data, "FormationInfo"));
    updateArenaPlayersInfoData(kqRecord::at(data, "PlayersInfo"));
    m_updateTime = os_timenow();
}

void kqArenaHandler::updateArenaCombatData(const Json& combatInfo) {
    if (combatInfo.is_object()) m_combatInfo = combatInfo;
}

void kqArenaHandler::updateArenaPlayersInfoData(const Json& players) {
    if (kqRecord::isTable(players)) m_playersInfo = players;
}

void kqArenaHandler::updateArenaFormationInfoData(const Json& formationInfo) {
    if (!formationInfo.is_object()) return;
    m_formationInfo = formationInfo;
    setCurFormationInfo();
    if (Json* list = kqRecord::find(*m_formationInfo, {"FormationHeroInfo", "HeroList"}); list && list->is_array())
        std::stable_sort(list->begin(), list->end(), [](const Json& a, const Json& b) {
            return kqRecord::number(a, "FormationIndex") < kqRecord::number(b, "FormationIndex");
        });
    // The server holds no defence yet: the device's goes up at once. An empty one is not sent,
    // since the server refuses an empty defence.
    if (kqRecord::number(*m_formationInfo, "FormationId") == 0 && getCurFormationInfo() && requestSaveFormation)
        requestSaveFormation(m_newFormationId, m_newLayOut);
}

void kqArenaHandler::updateFormationInfo(const Json& msg) {
    if (!m_formationInfo || kqRecord::number(msg, "Ret", -1) != 0) return;
    Json list = Json::array();
    // Built from the copy taken for the save, not from the live lineup, which may have been edited
    // while the save was under way.
    if (m_newLayOut.is_array())
        for (size_t i = 0; i < m_newLayOut.size(); ++i) {
            const int templateId = kqRecord::whole(m_newLayOut[i]);
            const Json* hero = kqSelf::ownedHero(templateId);
            if (!hero) continue;
            // Slots count from 0 and places from 1, so a hero in m_newLayOut[2] gets
            // FormationIndex 3. Skipped slots still use up their number.
            Json entry{{"FormationIndex", static_cast<int>(i) + 1}, {"TemplateId", templateId}};
            for (const char* key : {"Level", "FightValue", "Star", "Quality"}) entry[key] = kqRecord::at(*hero, key);
            list.push_back(std::move(entry));
        }
    (*m_formationInfo)["FormationId"] = m_newFormationId;
    (*m_formationInfo)["FormationHeroInfo"] = Json{{"HeroList", std::move(list)}};
}

void kqArenaHandler::updateArenaFightRecordListData(const Json& list) {
    if (kqRecord::isTable(list)) m_fightReportListAckData = list;
}

void kqArenaHandler::updateArenaFightRecordData(const Json& report) {
    if (kqRecord::isTable(report)) m_fightRecordData = report;
}

void kqArenaHandler::updateisbestRank(const Json& isBest) {
    if (isBest.is_number()) m_isBestRank = kqRecord::whole(isBest);
}

void kqArenaHandler::updateArenaRoleRank(const Json& rank) {
    if (!rank.is_number() || !m_arenaBaseInfo) return;
    // The old rank is kept before it is overwritten, so a fight that moves the player from 120 to
    // 95 leaves m_oldRank at 120 and Rank at 95.
    m_oldRank = kqRecord::intNumber(*m_arenaBaseInfo, "Rank");
    (*m_arenaBaseInfo)["Rank"] = rank;
    // Reads the flag that updateisbestRank sets, so for the same fight that call has to come
    // first.
    if (m_isBestRank == 1) (*m_arenaBaseInfo)["BestRank"] = rank;
}

void kqArenaHandler::updateRewardData(const Json& data) { m_rewardData = kqRecord::isTable(data) ? data : Json::array(); }

void kqArenaHandler::updateResult(const Json& r) { m_result = r.is_number() ? r : Json(0); }

void kqArenaHandler::clearCombatCooldown() {
    if (m_combatInfo) (*m_combatInfo)["LastCombatTm"] = 0;
}

// ---- lineup bookkeeping ----------------------------------------------------------------------------

void kqArenaHandler::setCurFormationInfo() {
    if (!m_curShieldFormation || !m_formationInfo) return;
    int seen = 0;
    kqRecord::forEach(kqRecord::at(*m_formationInfo, {"FormationHeroInfo", "HeroList"}), [&](const Json& entry) {
        // Counts entries, not places: the sixth and later entries are passed over whatever their
        // FormationIndex. Places that no counted entry names stay as they were.
        if (seen++ >= kDefenceHeroes) return;
        const int place = kqRecord::intNumber(entry, "FormationIndex");
        const int templateId = kqRecord::intNumber(entry, "TemplateId");
        if (kqSelf::ownedHero(templateId))
            m_curShieldFormation->replace(place, templateId);
        else
            m_curShieldFormation->remove(place);
    });
}

bool kqArenaHandler::getCurFormationInfo() {
    if (!m_curShieldFormation) return false;
    m_newFormationId = m_curShieldFormation->techId;
    m_newLayOut = Json::array();
    bool any = false;
    // Empty slots are copied too, since the index in the copy stands for the place. Slots of 0, 7,
    // 0 are copied as they are and return true; all zeros return false.
    for (int v : m_curShieldFormation->slots) {
        m_newLayOut.push_back(v);
        any = any || v > 0;
    }
    return any;
}

bool kqArenaHandler::changeFormationInfo() const {
    if (!m_curShieldFormation) return false;
    for (size_t i = 0; i < m_curShieldFormation->slots.size(); ++i) {
        // A slot beyond the end of the copy reads as null and counts as a change, so a lineup that
        // was never copied is reported as changed.
        const Json& held = i < m_newLayOut.size() ? m_newLayOut[i] : Json();
        if (!held.is_number() || kqRecord::whole(held) != m_curShieldFormation->slots[i]) return true;
    }
    return false;
}

void kqArenaHandler::closeDefenceEditor() {
    if (!changeFormationInfo()) return;
    // This call both takes the copy for the save and tells whether a hero is left, so it must run
    // before m_newFormationId and m_newLayOut are sent.
    if (!getCurFormationInfo()) {
        kqScreens::show(kqBubbleInfo{getStringTable(kEmptyDefenceText)});
        setCurFormationInfo();
        return;
    }
    if (requestSaveFormation) requestSaveFormation(m_newFormationId, m_newLayOut);
}

// ---- fight reports and challenges --------------------------------------------------------------------

void kqArenaHandler::enterArenaFightRecordReq() {
    if (requestFightReportList) requestFightReportList(EFightType::EFightType_Arena);
}

void kqArenaHandler::enterArenaFightRecordAck() { kqScreens::show(kqShowArenaFightRecord{}); }

bool kqArenaHandler::isCanChallenge() const {
    if (!m_combatInfo) return false;
    // Equal counts mean none are left: 5 fought of 5 stops here.
    if (kqRecord::number(*m_combatInfo, "CombatCount") >= kqRecord::number(*m_combatInfo, "MaxCombatCount")) return false;
    // The wait ends at the last fight's time plus both added values. If these came to 600, a fight
    // at 1000 would block until 1599 and allow the next at 1600.
    return kqRecord::number(*m_combatInfo, "LastCombatTm") + TIME_DELT + ARENACOMBAT_TM_LIMIT - currentServerTime() <= 0;
}
