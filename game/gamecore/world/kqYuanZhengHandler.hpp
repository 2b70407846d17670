#pragma once
// The expedition handler of the player object (g_Self->kYuanZhengHandler): the parts of the
// expedition answers, the current step and the box that waits, the HP and MP each hero
// carries from fight to fight, the rival's heroes still standing, when the expedition may
// open, and the lineup of the last fight request, which its result reports.
//
// Each update keeps its part when the answer has it as a record and leaves what it held
// otherwise.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqYuanZhengFormation;

class kqYuanZhengHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int kClosedText = 500004;
    // A carried state is a share of the maximum, 0 to 100.
    static constexpr double kFullState = 100;

    // --- lifecycle ----------------------------------------------------------------------------
    void init() override;
    // Makes the expedition lineup, which loads itself from the device.
    void onAfterEnterGame() override;

    // --- opening --------------------------------------------------------------------------------
    // The closed hours of the expedition table, as for the tower.
    bool yuanzhengIsopen() const;
    // Closed: the bubble string 500004 only. Else the first opening after login asks for the
    // event and the info, and the window shows at once (it refreshes when the info arrives).
    void openYuanzhengWnd();

    // --- updates from the answers -----------------------------------------------------------------
    void updateYuanZhengBaseInfo(const Json& retData);
    // LevelListInfo and LevelIndexInfo, then Evetn_YuanZhengLevelListInfo_Ack.
    void updateYuanZhengLevelListInfo(const Json& retData);
    // HeroStateListInfo, then Evetn_YuanZhengFightInfo_Ack.
    void updateYuanZhengHeroStateListInfo(const Json& retData);
    // The box part, then Event_YuanZhengAward_Ack.
    void updateYuanZhengLevelAward(const Json& rewardBoxData);
    void updateYuanZhengScoreInfo(const Json& scoreInfo);
    // The rival answer, then Evetn_YuanZhengRivalInfo_Ack.
    void updateYuanZhengLevelRivalAckData(const Json& retData);
    // The ready answer once the battle started: Evetn_YuanZhengFightInfo_Ack only.
    void updateYuanZhengFightAckData(const Json& retData);
    void updateBgzEventInfo(const Json& retData);
    // Keeps the ranking and opens the expedition ranking window.
    void updateTopScoreList(const Json& retData);
    // The lineup a fight request sends; its result reports it.
    void setFightFormation(int formationId, const Json& layOut);

    // --- queries ----------------------------------------------------------------------------------
    // (CurHp, CurMp) of the hero's carried state, each clamped to 0..100; none for a hero
    // without a state (a fresh one).
    std::optional<std::pair<double, double>> getHeroHpMpData(int heroTemplateId) const;
    // The rival lineup's heroes still standing (CurHp above 0, or no state), as
    // {TemplateId, FormationIndex}, in list order.
    Json getEnemyLevelLiveHeroList() const;
    // curLevel, curAwardIndex and SeqRankIndex from the step list.
    void refreshYuanzhengData();
    bool hasYuanzhengRedNotify();
    bool getJiFenNotify() const;

    // The last answers the expedition's windows read, none before each first arrives.
    const std::optional<Json>& yuanZhengBaseInfo() const { return YuanZhengBaseInfo; }
    const std::optional<Json>& levelListInfo() const { return LevelListInfo; }
    const std::optional<Json>& levelIndexInfo() const { return LevelIndexInfo; }
    const std::optional<Json>& heroStateListInfo() const { return HeroStateListInfo; }
    const std::optional<Json>& yuanZhengLevelAward() const { return YuanZhengLevelAward; }
    const std::optional<Json>& scoreInfo() const { return ScoreInfo; }
    const std::optional<Json>& yuanZhengLevelRivalAckData() const { return YuanZhengLevelRivalAckData; }
    const std::optional<Json>& topScoreListAckData() const { return TopScoreListAckData; }
    const std::optional<Json>& bgzEventInfo() const { return BgzEventInfo; }
    // What refreshYuanzhengData took from the step list.
    int curLevel() const { return m_curLevel; }
    int curAwardIndex() const { return m_curAwardIndex; }
    const std::vector<int>& seqRankIndex() const { return SeqRankIndex; }
    // The expedition lineup (made on entering the game) and the lineup the last fight request
    // sent.
    const std::shared_ptr<kqYuanZhengFormation>& curEditFormation() const { return m_curEditFormation; }
    int formationId() const { return m_formationId; }
    const Json& layout() const { return m_layout; }

    // The requests the first opening sends; the expedition's message family puts them in place.
    static inline std::function<void()> requestBgzEventInfo;
    static inline std::function<void()> requestYuanZhengInfo;

private:
    std::optional<Json> YuanZhengBaseInfo, LevelListInfo, LevelIndexInfo, HeroStateListInfo, YuanZhengLevelAward,
        ScoreInfo, YuanZhengLevelRivalAckData, TopScoreListAckData, BgzEventInfo;

    int m_curLevel = 1;
    int m_curAwardIndex = 0;
    std::vector<int> SeqRankIndex;

    std::shared_ptr<kqYuanZhengFormation> m_curEditFormation;
    bool m_firstOpen = true;
    int m_formationId = 0;
    Json m_layout = Json::array();
};
