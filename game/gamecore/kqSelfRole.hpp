#pragma once
// The player object: the client's mirror of the player's state, with one handler per
// feature. Start-up makes it as g_Self; the Login state's entry starts it afresh.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class kqChatHandler;
class kqFriendHandler;
class kqNotifyHandler;
class kqPlayerBaseInfoHandler;
class kqSeasonHandler;
class kqWealthHandler;
class kqWorldHandler;

// One entry of the award-get list: what an answer granted, for the award popup.
struct kqAwardGetEntry {
    int awardType = 0;     // an EAwardType member
    long long awardId = 0; // template id; -1 for a currency
    long long count = 0;
};

class kqSelfRole {
public:
    virtual ~kqSelfRole() = default;
    // Empties the role name and the award-get list and starts every feature handler afresh.
    virtual void init() {
        Name.clear();
        awardListGet.clear();
        makeHandlers();
    }
    // Takes the role from the enter-game answer (g_GameData) and runs the handlers' hooks.
    virtual void onAfterEnterGame() {}
    // Seconds since the last frame of the Scene state (0 on its first).
    virtual void update(double dt) {}
    virtual void onBeforeExitGame() {}
    virtual void free() {}

    // The lord's level: BaseInfo.Level of the game data (0 before the game is entered).
    int getLevel() const;

    // --- the award-get list -------------------------------------------------------------
    // Empties the list.
    void beginShowAwardGetList();
    // Opens the common award popup with the list (critRate shown when above 1); nothing
    // when the list is empty. The list is not emptied.
    virtual void endShowAwardGetList(double critRate = 0);
    // Applies a data change (Hero, Bag, HeroFrag and EquipFrag, each New, Change and Del) to
    // the game data, in the order HeroFrag, EquipFrag, Bag, Hero. With collect, every new or
    // grown fragment or bag item adds an award-get entry (heroes add none). Nothing unless
    // dataChange is a record.
    void updateBagAndHeroData(const nlohmann::ordered_json& dataChange, bool collect = false);

    // The role name; "" until a role exists.
    std::string Name;
    std::vector<kqAwardGetEntry> awardListGet;

    // --- feature handlers, made afresh by init ------------------------------------------
    std::shared_ptr<kqNotifyHandler> kNotifyHandler;
    std::shared_ptr<kqWealthHandler> kWealthHandler;
    std::shared_ptr<kqPlayerBaseInfoHandler> kPlayerBaseInfoHandler;
    std::shared_ptr<kqWorldHandler> kWorldHandler;
    std::shared_ptr<kqChatHandler> kChatHandler;
    std::shared_ptr<kqFriendHandler> kFriendHandler;
    std::shared_ptr<kqSeasonHandler> kSeasonHandler;

private:
    void makeHandlers();
};

// Makes the player object and runs its init.
kqSelfRole* createSelfRole();
