#pragma once
// The legion handler of the player object (g_Self->kLegionHandler): the legion the player is
// in (its record whole, as the legion answers give it), the legion list pages and the search
// result, the join applications, the office change the member window asks for, the treasure
// game, the training rooms and the party, and the notes windows leave for their answers.
// g_GameData.LegionId above 0 tells everyone else whether the player is in a legion; storing
// and clearing the record keeps it in step.
//
// Operations that need the player's legion do nothing, or give none, without one.
#include <map>
#include <string>
#include <utility>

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

    // A legion training room: free, in use (its TrainingRoomList entry), or neither (closed,
    // or no training data).
    struct TrainRoom {
        bool free = false;
        const Json* entry = nullptr;
    };

    // --- lifecycle ------------------------------------------------------------------------
    void init() override;
    // Asks for the player's legion (LegionInfo_Req); its answer opens the legion window.
    static void requestLegionInfo();
    // The player belongs to a legion (LegionId above 0 in the game data).
    static bool inLegion();
    // Starts the training count-down's clock.
    void onAfterEnterGame() override;
    // The training count-down (updateTrainTime).
    void update(double dt) override;

    // --- the player's legion ----------------------------------------------------------------
    // A legion record ({LegionInfo, MyMemberInfo, MemberList, LogList, TrainRoomInfo, ...})
    // held whole, its training rooms taken and its members sorted; anything but a record
    // clears the legion.
    void updateLegionReqData(const Json& data);
    // The create answer: its LegionData held as it came (no sort, the training rooms kept);
    // none clears the legion, an answer without LegionData changes nothing.
    void updateCreateLegionData(const Json& data);
    void updateLegionSignature(const std::string& text);
    void updateMemberListData(const Json& data);
    void updateLogData(const Json& data);
    void updateLegionDetailData(const Json& legionInfo);
    // The player's own member record (MyMemberInfo) as an answer gives it; nothing without a
    // legion or for a value that is no record.
    void updateMyMemberInfo(const Json& mine);
    // Members of a higher office first, then a higher contribution.
    void doSortMember();
    // Takes the member out; MemberCount counts one less.
    void delMemberInfo(long long playerId);
    // The member record of that player, or nullptr.
    Json* getMemberInfo(long long playerId);
    // Applies the office change the server accepted for OpPlayerId (OpOfficeType), then
    // forgets the pending id.
    void doOfficeSetting();
    bool hasLegion() const { return LegionData.is_object(); }
    // The record held; null without a legion.
    const Json& legionData() const { return LegionData; }
    // The signature the player sent last, stored into the record once the server accepts it.
    void setLegionSignature(const std::string& text) { LegionSignature = text; }
    const std::string& legionSignature() const { return LegionSignature; }
    // The office change under way: the member (noted when it is asked for) and the change.
    void setOpPlayerId(long long playerId) { OpPlayerId = playerId; }
    void setOpOfficeType(int officeType) { OpOfficeType = officeType; }
    long long opPlayerId() const { return OpPlayerId; }
    int opOfficeType() const { return OpOfficeType; }

    // --- the list of legions and the search -------------------------------------------------
    // A list page ({PageIndex from 0, QuitTime, MaxLegionCount, LegionList}).
    void updateLegionListData(const Json& data);
    // The page shown, and any page received (an empty list for a page never received).
    const Json& getCurPageLegionList() const;
    const Json& getLegionListData(int page) const;
    void updateLegionListSearchData(const Json& data);
    // The last page received, its number and the count of pages (from 1).
    const Json& legionListData() const { return LegionListData; }
    int pageCount() const { return PageCount; }
    int pageCountMax() const { return PageCountMax; }
    const Json& searchLegionData() const { return SearchLegionData; }
    // End of the cool-down after leaving a legion; paying it off clears it.
    double quitTime() const { return QuitTime; }
    void clearQuitTime() { QuitTime = 0; }

    // --- join applications ------------------------------------------------------------------
    // The answer's JoinList when it is a list; none empties it.
    void updateApplyListData(const Json& data);
    // Takes that player's application out and counts the rest.
    void delApplyPlayerInfo(long long playerId);
    // Null until an application list arrives.
    const Json& joinList() const { return JoinList; }
    int applyListCount() const { return m_applyListCount; }

    // --- training rooms and the party -------------------------------------------------------
    void updateHeroTrainData(const Json& info);
    TrainRoom getLegionTrainRoomInfo(int roomIndex) const;
    // The legion training red dot: from the legion level that opens the training ground, a
    // room of the ten whose training count-down reads exactly 0.
    bool hasHeroTrainState() const;
    // Once a second of the local clock: each room's LeftTm above 0 less the seconds passed, a
    // LeftTm at or below 0 set to 0.
    void updateTrainTime();
    void updateLegionDinnerState(const Json& state);
    const Json& trainRoomInfo() const { return TrainRoomInfo; }
    // The summary of the training the picker starts, bubbled by the start answer's window.
    const std::string& getLastTrainInfo() const { return lastTrainInfo; }
    void setLastTrainInfo(std::string text) { lastTrainInfo = std::move(text); }
    const Json& legionDinnerState() const { return LegionDinnerState; }

    // --- blessings ---------------------------------------------------------------------------
    // The growth and the attribute's name a blessing purchase was sent with, which its answer's
    // bubble quotes.
    void noteBlessPurchase(double growth, std::string desc) {
        legionblessGrowth = growth;
        legionblessGrowthDesc = std::move(desc);
    }
    double blessGrowth() const { return legionblessGrowth; }
    const std::string& blessGrowthDesc() const { return legionblessGrowthDesc; }

    // --- the treasure game ------------------------------------------------------------------
    // The treasure state ({OpenCount, RefreshCount, ...}) as the last answer gave it.
    void setLegionJumpTreasureState(const Json& state) { LegionJumpTreasureState = state; }
    const Json& legionJumpTreasureState() const { return LegionJumpTreasureState; }

private:
    Json LegionData;  // null without a legion
    Json LegionListData = Json::array();  // the last page received
    std::map<int, Json> pageListData;     // every page received, by number from 1
    int PageCount = 1;
    int PageCountMax = 1;
    double QuitTime = 0;  // end of the cool-down after leaving a legion
    Json SearchLegionData = Json::array();
    Json JoinList;  // null until an application list arrives
    int m_applyListCount = 0;
    // The notes of the pending requests.
    std::string LegionSignature;
    bool bReqPlayer = false;
    long long OpPlayerId = 0;
    int OpOfficeType = 0;
    std::string lastTrainInfo;
    double legionblessGrowth = 0;
    std::string legionblessGrowthDesc;
    Json LegionJumpTreasureState;
    // FreeRoomInfo and TrainingRoomInfo.TrainingRoomList of {Index, TemplateId, TrainMode,
    // LeftTm}; null without a legion.
    Json TrainRoomInfo;
    Json LegionDinnerState;
    double lastTime = 0;  // local clock at the last count-down tick
};
