/*
 * Sorts the parts of expedition answers into separate optional slots, nearly all through keep, so
 * a partial answer changes only what it carries. An empty slot means that no such record has
 * arrived since init.
 */
#include "game/gamecore/kqYuanZhengHandler.hpp"

#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

using Json = nlohmann::ordered_json;

namespace {

// Stores a copy. A part that is null or no object leaves the earlier value, so an update cannot
// empty a slot; only init does.
void keep(std::optional<Json>& slot, const Json& part) {
    if (part.is_object()) slot = part;
}

}  // namespace

void kqYuanZhengHandler::init() {
    for (auto* slot : {&baseInfo, &levelListInfo, &levelIndexInfo, &heroStateListInfo, &rewardBoxData, &scoreInfo,
                       &rivalAck, &fightAck, &bgzEventInfo, &topScoreList})
        slot->reset();
    formationId = 0;
    layout = Json::array();
}

void kqYuanZhengHandler::updateYuanZhengBaseInfo(const Json& r) { keep(baseInfo, kqRecord::at(r, "YuanZhengBaseInfo")); }

void kqYuanZhengHandler::updateYuanZhengLevelListInfo(const Json& r) {
    // The two parts are kept independently: an answer with only one of them leaves the other as it
    // was.
    keep(levelListInfo, kqRecord::at(r, "LevelListInfo"));
    keep(levelIndexInfo, kqRecord::at(r, "LevelIndexInfo"));
}

void kqYuanZhengHandler::updateYuanZhengHeroStateListInfo(const Json& r) {
    keep(heroStateListInfo, kqRecord::at(r, "HeroStateListInfo"));
}

void kqYuanZhengHandler::updateYuanZhengLevelAward(const Json& box) { keep(rewardBoxData, box); }

void kqYuanZhengHandler::updateYuanZhengScoreInfo(const Json& score) { keep(scoreInfo, score); }

void kqYuanZhengHandler::updateYuanZhengLevelRivalAckData(const Json& r) { keep(rivalAck, r); }

void kqYuanZhengHandler::updateYuanZhengFightAckData(const Json& r) { keep(fightAck, r); }

void kqYuanZhengHandler::updateBgzEventInfo(const Json& r) { keep(bgzEventInfo, r); }

void kqYuanZhengHandler::updateTopScoreList(const Json& r) {
    // Tested here instead of through keep, because the window must not open without a new ranking.
    if (!r.is_object()) return;
    topScoreList = r;
    kqUi().showYuanZhengRank();
}
