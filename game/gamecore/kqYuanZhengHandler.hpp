#pragma once
// The expedition handler of the player object (g_Self->kYuanZhengHandler): the parts of the
// expedition answers (base info, the bases passed, the hero states carried from battle to
// battle, the box award, the score), the rival and fight answers, the event record and the
// score ranking. Each update keeps its part when the answer has it as a record, and leaves
// what it held otherwise.
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqYuanZhengHandler : public kqHandler {
public:
    void init() override;

    // From an answer's RetData: YuanZhengBaseInfo; LevelListInfo with LevelIndexInfo;
    // HeroStateListInfo.
    void updateYuanZhengBaseInfo(const nlohmann::ordered_json& retData);
    void updateYuanZhengLevelListInfo(const nlohmann::ordered_json& retData);
    void updateYuanZhengHeroStateListInfo(const nlohmann::ordered_json& retData);
    void updateYuanZhengLevelAward(const nlohmann::ordered_json& rewardBoxData);
    void updateYuanZhengScoreInfo(const nlohmann::ordered_json& scoreInfo);
    void updateYuanZhengLevelRivalAckData(const nlohmann::ordered_json& retData);
    void updateYuanZhengFightAckData(const nlohmann::ordered_json& retData);
    void updateBgzEventInfo(const nlohmann::ordered_json& retData);
    // Keeps the ranking and opens the expedition ranking window.
    void updateTopScoreList(const nlohmann::ordered_json& retData);

    std::optional<nlohmann::ordered_json> baseInfo, levelListInfo, levelIndexInfo, heroStateListInfo, rewardBoxData,
        scoreInfo, rivalAck, fightAck, bgzEventInfo, topScoreList;
    // The lineup the battle system passes with a result; nothing sets it (the result request
    // reports the fight request's own lineup instead).
    int formationId = 0;
    nlohmann::ordered_json layout = nlohmann::ordered_json::array();
};
