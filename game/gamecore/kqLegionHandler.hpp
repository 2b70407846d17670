#pragma once
// The legion handler of the player object (g_Self->kLegionHandler): the legion the player is
// in (its record whole, as the legion answers give it), the legion list pages and the search
// result, the join applications, the office change the member window asks for, the treasure
// game, the training rooms and the party. g_GameData.LegionId above 0 tells everyone else
// whether the player is in a legion; storing and clearing the record keeps it in step.
#include <map>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

namespace ELegionOffice {
inline constexpr int ELegionOffice_None = 0, ELegionOffice_Strategist = 1, ELegionOffice_Leader = 2;
}
namespace ELegionContribution {
inline constexpr int EContribution_Type1 = 1, EContribution_Type2 = 2;
}
namespace ELegionDinnerState {
inline constexpr int ELegionDinnerState_NotStart = 0, ELegionDinnerState_Going = 1, ELegionDinnerState_End = 2;
}
namespace ELegionDinnerSelfState {
inline constexpr int ELegionDinnerSelf_NotJoin = 0, ELegionDinnerSelf_Join = 1, ELegionDinnerSelf_GetAward = 2;
}

class kqLegionHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    void init() override;
    void onAfterEnterGame() override;
    // Counts the legion training rooms' LeftTm down once a second.
    void update(double dt) override;

    // A legion record ({LegionInfo, MyMemberInfo, MemberList, LogList, TrainRoomInfo}) held
    // whole, its members sorted; anything but a record clears the legion.
    void updateLegionReqData(const Json& data);
    // The create answer's LegionData, held as it came (no sort, no training rooms).
    void updateCreateLegionData(const Json& data);
    void updateLegionListData(const Json& data);
    void updateLegionListSearchData(const Json& data);
    void updateLegionSignature(const std::string& text);
    void updateMemberListData(const Json& data);
    void doOfficeSetting();
    void updateApplyListData(const Json& data);
    void delApplyPlayerInfo(long long playerId);
    void delMemberInfo(long long playerId);
    // The member record of that player, or nullptr.
    Json* getMemberInfo(long long playerId);
    void updateHeroTrainData(const Json& info);
    void updateLegionDinnerState(const Json& state);

    bool hasLegion() const { return LegionData.is_object(); }

    Json LegionData;  // null without a legion
    std::string LegionSignature;
    long long OpPlayerId = 0;
    int OpOfficeType = 0;
    double QuitTime = 0;
    // The list page shown (from 1), the page count (at least 1) and each page's legions.
    int PageCount = 1;
    int PageCountMax = 1;
    std::map<int, Json> LegionListPages;
    Json LegionSearchList = Json::array();
    Json ApplyList = Json::array();
    int ApplyListLen = 0;
    Json LegionJumpTreasureState;
    Json LegionDinnerState;

    // The legion's training rooms, as the player's own: FreeRoomInfo and
    // TrainingRoomInfo.TrainingRoomList of {Index, TemplateId, TrainMode, LeftTm}; null
    // without a legion.
    Json TrainRoomInfo;

private:
    void sortMembers();
    double lastTime = 0;
};
