/*
 * Holds the latest expedition answers in optional slots and works out from them the progress, hero
 * states and red dots that the windows ask for. Answers enter through the update methods, which
 * store a record and, for several kinds, send an event so that listeners can read the slot again.
 * The current level, the waiting box and the gate sequence are a cache: a new step list shows in
 * them only after refreshYuanzhengData has run. init has to come before onAfterEnterGame, because
 * it drops the lineup that the latter makes.
 */
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamecore/world/kqWorldData.hpp"

#include <algorithm>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"

using Json = kqYuanZhengHandler::Json;

namespace {

// Anything but a JSON object leaves the slot alone, so an answer lacking one part cannot wipe the
// data held from an earlier one.
void keep(std::optional<Json>& slot, const Json& part) {
    if (part.is_object()) slot = part;
}

double clampedState(double v) { return std::clamp(v, 0.0, kqYuanZhengHandler::kFullState); }

// The first state of a hero in a HeroStateList, or nullptr.
const Json* stateOf(const Json& states, int templateId) {
    // The walk runs on after a match, so the test on found is what makes the first of two
    // duplicate entries win. The result points into the caller's list and must be used before that
    // answer is replaced.
    const Json* found = nullptr;
    kqRecord::forEach(states, [&](const Json& s) {
        if (!found && s.is_object() && kqRecord::intNumber(s, "HeroTemplateId") == templateId) found = &s;
    });
    return found;
}

}  // namespace

void kqYuanZhengHandler::init() {
    for (auto* slot : {&YuanZhengBaseInfo, &LevelListInfo, &LevelIndexInfo, &HeroStateListInfo, &YuanZhengLevelAward,
                       &ScoreInfo, &YuanZhengLevelRivalAckData, &TopScoreListAckData, &BgzEventInfo})
        slot->reset();
    m_curLevel = 1;
    m_curAwardIndex = 0;
    SeqRankIndex.clear();
    m_curEditFormation.reset();
    // Set again here so that the next opening asks for the event and the info anew, now that the
    // slots are empty.
    m_firstOpen = true;
    m_formationId = 0;
    m_layout = Json::array();
}

void kqYuanZhengHandler::onAfterEnterGame() { m_curEditFormation = kqYuanZhengFormation::create(); }

// ---- opening ---------------------------------------------------------------------------------------

bool kqYuanZhengHandler::yuanzhengIsopen() const {
    // Without a loaded expedition table the expedition counts as open; the first test also keeps
    // the null table from being dereferenced.
    return !(kqTables::json<kqYuanZhengCfg>() && kqFubenHandler::isClosedNow(*kqTables::json<kqYuanZhengCfg>()));
}

void kqYuanZhengHandler::openYuanzhengWnd() {
    if (!yuanzhengIsopen()) {
        kqScreens::show(kqBubbleInfo{getStringTable(kClosedText)});
        return;
    }
    // Reached only while open, so a try during closed hours does not use up the first opening.
    if (m_firstOpen) {
        m_firstOpen = false;
        // The request functions are empty until they are installed, and calling an empty
        // std::function throws.
        if (requestBgzEventInfo) requestBgzEventInfo();
        if (requestYuanZhengInfo) requestYuanZhengInfo();
    }
    kqScreens::show(kqShowYuanZheng{});
}

// ---- updates ---------------------------------------------------------------------------------------

void kqYuanZhengHandler::updateYuanZhengBaseInfo(const Json& r) { keep(YuanZhengBaseInfo, kqRecord::at(r, "YuanZhengBaseInfo")); }

void kqYuanZhengHandler::updateYuanZhengLevelListInfo(const Json& r) {
    if (!r.is_object()) return;
    keep(LevelListInfo, kqRecord::at(r, "LevelListInfo"));
    keep(LevelIndexInfo, kqRecord::at(r, "LevelIndexInfo"));
    kqNetMsgFamily::sendEvent(kqGameEvent::Evetn_YuanZhengLevelListInfo_Ack);
}

void kqYuanZhengHandler::updateYuanZhengHeroStateListInfo(const Json& r) {
    if (!r.is_object()) return;
    keep(HeroStateListInfo, kqRecord::at(r, "HeroStateListInfo"));
    // The same event as updateYuanZhengFightAckData sends, so a listener cannot tell from it alone
    // whether the hero states changed.
    kqNetMsgFamily::sendEvent(kqGameEvent::Evetn_YuanZhengFightInfo_Ack);
}

void kqYuanZhengHandler::updateYuanZhengLevelAward(const Json& box) {
    keep(YuanZhengLevelAward, box);
    // Sent even when box was no record and the slot kept its old content, unlike the list updates,
    // which return early without an event.
    kqNetMsgFamily::sendEvent(kqGameEvent::Event_YuanZhengAward_Ack);
}

void kqYuanZhengHandler::updateYuanZhengScoreInfo(const Json& score) { keep(ScoreInfo, score); }

void kqYuanZhengHandler::updateYuanZhengLevelRivalAckData(const Json& r) {
    keep(YuanZhengLevelRivalAckData, r);
    kqNetMsgFamily::sendEvent(kqGameEvent::Evetn_YuanZhengRivalInfo_Ack);
}

void kqYuanZhengHandler::updateYuanZhengFightAckData(const Json&) {
    kqNetMsgFamily::sendEvent(kqGameEvent::Evetn_YuanZhengFightInfo_Ack);
}

void kqYuanZhengHandler::updateBgzEventInfo(const Json& r) { keep(BgzEventInfo, r); }

void kqYuanZhengHandler::updateTopScoreList(const Json& r) {
    if (!r.is_object()) return;
    // Stored before the window is asked for, so that the new ranking is already there to read.
    TopScoreListAckData = r;
    kqScreens::show(kqShowYuanZhengRank{});
}

void kqYuanZhengHandler::setFightFormation(int id, const Json& layOut) {
    m_formationId = id;
    // m_layout stays an array whatever comes in, so its readers need no type check.
    m_layout = layOut.is_array() ? layOut : Json::array();
}

// ---- queries ---------------------------------------------------------------------------------------

std::optional<std::pair<double, double>> kqYuanZhengHandler::getHeroHpMpData(int heroTemplateId) const {
    if (!HeroStateListInfo) return std::nullopt;
    const Json* state = stateOf(kqRecord::at(*HeroStateListInfo, "HeroStateList"), heroTemplateId);
    if (!state) return std::nullopt;
    // A CurHp of 130 comes out as 100 and one of -5 as 0. A fallen hero thus gives a pair with 0,
    // which callers must keep apart from no value at all.
    return std::pair{clampedState(kqRecord::number(*state, "CurHp")), clampedState(kqRecord::number(*state, "CurMp"))};
}

Json kqYuanZhengHandler::getEnemyLevelLiveHeroList() const {
    Json live = Json::array();
    if (!YuanZhengLevelRivalAckData) return live;
    const Json& rival = *YuanZhengLevelRivalAckData;
    const Json& states = kqRecord::at(rival, {"PlayerHeroStateListInfo", "HeroStateList"});
    kqRecord::forEach(kqRecord::at(rival, {"PlayerInfo", "FormationHeroInfo", "HeroList"}), [&](const Json& hero) {
        const int templateId = kqRecord::intNumber(hero, "TemplateId");
        const Json* state = stateOf(states, templateId);
        // With heroes 11, 12 and 13 and states of CurHp 0 for 11 and 40 for 12, the result holds
        // 12 and 13: a hero without a state has not been hurt yet. The return skips just this
        // hero.
        if (state && kqRecord::number(*state, "CurHp") <= 0) return;
        live.push_back(Json{{"TemplateId", templateId}, {"FormationIndex", kqRecord::intNumber(hero, "FormationIndex")}});
    });
    return live;
}

void kqYuanZhengHandler::refreshYuanzhengData() {
    m_curLevel = 1;
    m_curAwardIndex = 0;
    SeqRankIndex.clear();
    if (!LevelListInfo) return;
    int k = 1;
    kqRecord::forEach(kqRecord::at(*LevelListInfo, "LevelStateList"), [&](const Json& step) {
        const int pass = kqRecord::intNumber(step, "PassLevel");
        // Steps with PassLevel 0 take no place in the sequence.
        if (pass == 0) return;
        const int gate = kqRecord::intNumber(step, "BaseIndex");
        if (SeqRankIndex.size() < static_cast<size_t>(k)) SeqRankIndex.resize(static_cast<size_t>(k));
        SeqRankIndex[static_cast<size_t>(k) - 1] = gate;
        // Only -1 moves on to the next place; after any other value the next non-zero step
        // overwrites the same place. Steps 1 to 4 with PassLevel -1, -1, 1, 0 give the sequence 1,
        // 2, 3, a waiting box at gate 3 and k = 3.
        if (pass == -1) ++k;
        if (pass == 1) m_curAwardIndex = gate;
    });
    // When every step is at -1, k ends one past the last step, hence the cap.
    m_curLevel = std::min(k, YUANZHENG_LEVEL_COUNT);
}

bool kqYuanZhengHandler::hasYuanzhengRedNotify() {
    // The cache may be older than the step list, so it is rebuilt first; this is why the method is
    // not const.
    refreshYuanzhengData();
    return m_curLevel < YUANZHENG_LEVEL_COUNT || m_curAwardIndex > 0;
}

bool kqYuanZhengHandler::getJiFenNotify() const {
    if (!ScoreInfo || !g_DataConfig) return false;
    return kqFubenHandler::scoreAwardWaits(kqTables::records<kqBgzScoreAwardTable>(), *ScoreInfo);
}
