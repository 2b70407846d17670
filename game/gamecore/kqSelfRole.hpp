#pragma once
// The player object (g_Self): the client's mirror of the player. It owns one handler per
// feature (32 of them), fans the lifecycle of the game states out to them, keeps a few values
// of its own, applies the server's item and hero deltas (DataChange) in a fixed order,
// collects the gains of one answer into the award-get list that the award window shows, keeps
// the heroes just obtained, and answers the common questions about the player.
//
// The player's state itself is g_GameData, the RetData of the enter-game answer, changed in
// place by the handlers and the answer handlers; the player object reads and replaces parts
// of it and never copies it.
//
// Lifecycle, driven by the game states:
//   createSelfRole()    start-up, after the data tables and before the event bus: so no
//                       handler sends an event from init
//   init()              again on every entry into the login state: every handler afresh
//   onAfterEnterGame()  first thing on entering the main state, once g_GameData is filled
//   update(dt)          each frame of the main state (dt 0 on its first)
//   onBeforeExitGame()  on leaving the main state
//   free()              at exit; then g_Self is cleared
//
// The handlers derive from kqHandler, whose header lists their lifecycle. The player object
// holds them in one table (kqSelfRole.cpp), in the order they are made and initialised:
//    1 kWealthHandler    2 kBuildingHandler   3 kSeasonHandler      4 kHeroHandler
//    5 kLegionHandler    6 kMailHandler       7 kChatHandler        8 kBagHandler
//    9 kFragHandler     10 kWarPathHandler   11 kYuanZhengHandler  12 kVIPHandler
//   13 kShopHandler     14 kTaskHandler      15 kTechHandler       16 kActivenessHandler
//   17 kGiftHandler     18 kRankHandler      19 kArenaHandler      20 kNotifyHandler
//   21 kGetWayHandler   22 kDailyRewardHandler 23 kGodEquipHandler 24 kWorldHandler
//   25 kPubHandler      26 kFubenHandler     27 kEffectUIHandler   28 kFriendHandler
//   29 kPlayerBaseInfoHandler 30 kHerotrialHandler 31 kLegionBattleHandler
//   32 kLegionBossHandler
// and walks it for each step. Where a step departs from the table's order, the table's row
// says so: enter 1-22, 24, 25, 23, 26-32 (god equipment after the tavern); exit the enter
// order without 30-32; update 1-22, 24-32 (god equipment has none); free 1, 2, 4-14, 3,
// 15-32 (the server clock after the main tasks).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqAwardGetEntry.hpp"

class kqHandler;
class kqWealthHandler;
class kqBuildingHandler;
class kqSeasonHandler;
class kqHeroHandler;
class kqLegionHandler;
class kqMailHandler;
class kqChatHandler;
class kqBagHandler;
class kqFragHandler;
class kqWarPathHandler;
class kqYuanZhengHandler;
class kqVIPHandler;
class kqShopHandler;
class kqTaskHandler;
class kqTechHandler;
class kqActivenessHandler;
class kqGiftHandler;
class kqRankHandler;
class kqArenaHandler;
class kqNotifyHandler;
class kqGetWayHandler;
class kqDailyRewardHandler;
class kqGodEquipHandler;
class kqWorldHandler;
class kqPubHandler;
class kqFubenHandler;
class kqEffectUIHandler;
class kqFriendHandler;
class kqPlayerBaseInfoHandler;
class kqHeroTrialHandler;
class kqLegionBattleHandler;
class kqLegionBossHandler;

// A hero taken from a hero delta's New.
struct kqNewHeroEntry {
    long long TemplateId = 0;
    int Star = 0;
    bool operator==(const kqNewHeroEntry&) const = default;
};

class kqSelfRole {
public:
    virtual ~kqSelfRole();

    // --- lifecycle ------------------------------------------------------------------------
    // Name "", initFightPower 0, levelChange false, empty award-get and new-hero lists; makes
    // all 32 handlers in table order, and only then runs init of each in the same order.
    // Handlers of an earlier init are dropped without free.
    virtual void init();
    // Takes Name and AvatarId from the base info, runs the handlers' enter hooks, takes
    // initFightPower, then keeps the held-back hero out of the list.
    virtual void onAfterEnterGame();
    virtual void update(double dt);
    virtual void onBeforeExitGame();
    // Frees every handler in the free order, then lets all 32 go.
    virtual void free();
    // The handler table: each handler as its base, in table order; null where a member is
    // empty (before init, after free, or emptied by hand).
    std::vector<kqHandler*> handlers() const;

    // --- base info (answer handlers) ------------------------------------------------------
    // Replaces BaseInfo of the game data. A VIP level that rose shows the VIP level-up window;
    // the new Wealth is stored (Event_Update_Wealth); Event_Update_BaseInfo; when a level was
    // held and it changed: levelChange, a science-info request and Event_Update_BaseLevel.
    // A missing base info is logged and changes nothing.
    void updateBaseInfo(const nlohmann::ordered_json& baseInfo);
    // Replaces BaseInfo.BaseResInfo (the caps); Event_Update_BaseInfo.
    void updateBaseResInfo(const nlohmann::ordered_json& resInfo);
    // Replaces VipInfo.VipBaseInfo; sends nothing.
    void updateBaseVipInfo(const nlohmann::ordered_json& vipBaseInfo);

    // --- deltas and awards ----------------------------------------------------------------
    // Applies a DataChange: hero fragments, equipment fragments, the bag, then the heroes, so
    // their events come in the order Event_Update_HeroFragInfo, Event_Update_EquipFragInfo,
    // Event_Update_Bag, Event_Update_Hero (each only when its list changed). With collect the
    // gains go to the award-get list (fragments before items; heroes never); with notify the
    // bag bubbles what was used up. Nothing unless dataChange is a table.
    void updateBagAndHeroData(const nlohmann::ordered_json& dataChange, bool collect = false, bool notify = false);
    // Starts the award-get list of an answer afresh.
    void beginShowAwardGetList();
    // Shows the common (or the upgrade) award window with the list and the crit multiple;
    // nothing for an empty list. The list is not emptied.
    virtual void endShowAwardGetList(double extra = 0);
    virtual void endShowUpgradeGetList(double extra = 0);
    // Empties the new-hero list and fills it from the New heroes of the delta; whether it
    // holds any.
    bool checkNewGetHeroList(const nlohmann::ordered_json& dataChange);
    bool isNewHero(long long templateId) const;
    // Removes every entry of that template.
    void deletFromNewHeroList(long long templateId);

    // --- questions ------------------------------------------------------------------------
    long long getPlayerId() const;
    // BaseInfo.Level (0 before the game is entered).
    int getLevel() const;
    int getVipLevel() const;
    // The avatarId of the role-table record of BaseInfo.AvatarId; 36 without one.
    int getAvatarId() const;
    // The sex of that record; ESex_Male without one.
    int getSex() const;
    // Whole stamina points held.
    int getCurJunling() const;
    // The stamina cap in points, not rounded.
    double getMaxJunling() const;
    // Every hero's FightValue, the science's and the current god equipment's.
    double getFightValue() const;
    // The role experience gained from (fromLevel, fromExp) to (toLevel, toExp); 0 when the
    // level went down.
    double getExpAdd(int fromLevel, double fromExp, int toLevel, double toExp) const;

    // --- own values -----------------------------------------------------------------------
    // The role name; "" for a player who has not created the role yet.
    const std::string& name() const { return m_name; }
    // The name the server took (the role creation, a rename).
    void setName(std::string name) { m_name = std::move(name); }
    // The avatar of the base info on entering; the role-creation window sets it too. Not
    // reset by init.
    int baseAvatarId() const { return m_avatarId; }
    void setBaseAvatarId(int avatarId) { m_avatarId = avatarId; }
    // The fight value on entering; the fight-power popup counts up from it.
    double initFightPower() const { return m_initFightPower; }
    void setInitFightPower(double power) { m_initFightPower = power; }
    // Set when a base-info update changed the level; the level-up windows read and clear it.
    bool levelChange() const { return m_levelChange; }
    void setLevelChange(bool changed) { m_levelChange = changed; }
    // What the answers being handled gave, collected for the award popup
    // (beginShowAwardGetList empties it).
    const kqAwardGetList& awardListGet() const { return m_awardListGet; }
    void addAwardGet(const kqAwardGetEntry& award) { m_awardListGet.push_back(award); }
    void setAwardListGet(kqAwardGetList awards) {
        m_awardListGet = std::move(awards);
        ++m_awardListsBegun;
    }
    // How many award lists have been begun: a popup shown late (after a wheel's spin) still
    // belongs to the answer that began its list.
    unsigned awardListsBegun() const { return m_awardListsBegun; }
    // The heroes the last answer brought that the player did not hold.
    const std::vector<kqNewHeroEntry>& newHeroList() const { return m_newHeroList; }

    // --- the handlers ---------------------------------------------------------------------
    // The table reads these members at each step, so a handler put in one by hand takes part
    // in every later step.
    std::shared_ptr<kqWealthHandler> kWealthHandler;
    std::shared_ptr<kqBuildingHandler> kBuildingHandler;
    std::shared_ptr<kqSeasonHandler> kSeasonHandler;
    std::shared_ptr<kqHeroHandler> kHeroHandler;
    std::shared_ptr<kqLegionHandler> kLegionHandler;
    std::shared_ptr<kqMailHandler> kMailHandler;
    std::shared_ptr<kqChatHandler> kChatHandler;
    std::shared_ptr<kqBagHandler> kBagHandler;
    std::shared_ptr<kqFragHandler> kFragHandler;
    std::shared_ptr<kqWarPathHandler> kWarPathHandler;
    std::shared_ptr<kqYuanZhengHandler> kYuanZhengHandler;
    std::shared_ptr<kqVIPHandler> kVIPHandler;
    std::shared_ptr<kqShopHandler> kShopHandler;
    std::shared_ptr<kqTaskHandler> kTaskHandler;
    std::shared_ptr<kqTechHandler> kTechHandler;
    std::shared_ptr<kqActivenessHandler> kActivenessHandler;
    std::shared_ptr<kqGiftHandler> kGiftHandler;
    std::shared_ptr<kqRankHandler> kRankHandler;
    std::shared_ptr<kqArenaHandler> kArenaHandler;
    std::shared_ptr<kqNotifyHandler> kNotifyHandler;
    std::shared_ptr<kqGetWayHandler> kGetWayHandler;
    std::shared_ptr<kqDailyRewardHandler> kDailyRewardHandler;
    std::shared_ptr<kqGodEquipHandler> kGodEquipHandler;
    std::shared_ptr<kqWorldHandler> kWorldHandler;
    std::shared_ptr<kqPubHandler> kPubHandler;
    std::shared_ptr<kqFubenHandler> kFubenHandler;
    std::shared_ptr<kqEffectUIHandler> kEffectUIHandler;
    std::shared_ptr<kqFriendHandler> kFriendHandler;
    std::shared_ptr<kqPlayerBaseInfoHandler> kPlayerBaseInfoHandler;
    std::shared_ptr<kqHeroTrialHandler> kHerotrialHandler;
    std::shared_ptr<kqLegionBattleHandler> kLegionBattleHandler;
    std::shared_ptr<kqLegionBossHandler> kLegionBossHandler;

private:
    std::string m_name;
    int m_avatarId = 0;
    double m_initFightPower = 0;
    bool m_levelChange = false;
    kqAwardGetList m_awardListGet;
    unsigned m_awardListsBegun = 0;
    std::vector<kqNewHeroEntry> m_newHeroList;
};

// Makes the player object and runs its init; start-up keeps it in g_Self.
kqSelfRole* createSelfRole();

extern kqSelfRole* g_Self;

// Reads of the player object that also answer before it exists (start-up, the headless
// battle): 0, nullptr or an empty list then.
namespace kqSelf {
// The player's level.
int level();
// The held hero of a template, nullptr for none (and for template ids below 1).
const nlohmann::ordered_json* ownedHero(int templateId);
// The held heroes as the game data lists them (HeroList.HeroDataList).
const nlohmann::ordered_json& heroList();
kqBagHandler* bag();
kqNotifyHandler* notices();
}  // namespace kqSelf
