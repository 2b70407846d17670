#pragma once
// The new-function and new-chapter tracker (g_NewFuncOpen): it decides what the city announces
// next when the player's level rises or a new force of the normal campaign becomes reachable.
// After a won battle it runs one chain, each step opening when the previous one closes: the new
// god-equipment card (forces 3, 5, 7, 9, 12), the new-force banner, the level-up banner, the
// battle-won window; the level the player then acknowledges (Event_Update_BaseLevelOpenAck)
// opens the banner, or with the tutorial on the guide, of the function that level opens.
//
// The main state makes one on every entry into the game; it stays off (powerOn false) for the
// whole visit when the normal campaign's current force is unknown or beyond the last one.
#include <string>

struct kqBattleOutcome;

class kqNewFuncOpen {
public:
    static constexpr int kLastForce = 13;

    static kqNewFuncOpen* create() { return new kqNewFuncOpen(); }
    virtual ~kqNewFuncOpen() = default;
    // Takes the player's level and current normal force; powers on unless the force is unknown
    // or above the last.
    virtual void initMember();
    // Sees every sent game event; on Event_Update_BaseLevelOpenAck with a level above the one
    // last announced, announces the first function row of exactly that level.
    virtual void performNewFunc(const std::string& name);
    // After a won battle: the first force row that became visible opens its chain (card,
    // banner, then the level-up banner or the battle-won window); true when it did.
    virtual bool performNewForceOpen(const kqBattleOutcome& outcome);
    // The whole decision after a won battle while powered on: true when the tracker took the
    // display of the result over (its chain, or a banner already up, opens the battle-won
    // window when it closes); false: the caller opens the battle-won window now.
    virtual bool takeWinResult(const kqBattleOutcome& outcome);
    // A function of the current level waits for its tutorial guide, or the campaign's first
    // force still has its star award or the level 10004 ahead: the battle-won window then
    // leaves the player in the city.
    virtual bool isHaveNewFuncOpen() const;
    bool haveOpenNewfunc(int rowId) const;
    void refreshEventChange(int level);
    // The banner, or with the tutorial on the row's guide (none for a row without a guide or
    // with -1; the banner for 0).
    void openNewfuncWnd(int rowId);

    // Whether it may show banners.
    bool powerOn = false;
    int selfLevel = 1;
    int forceId = 1;

private:
    // The chain's end: the level-up banner of kind 1 when a level was gained, else the
    // battle-won window that acknowledges the level.
    void endChain(const kqBattleOutcome& outcome);
    static void hideBattleScreen();
};

inline kqNewFuncOpen* g_NewFuncOpen = nullptr;
