#pragma once
// The tavern handler of the player object (g_Self->kPubHandler): the free common and
// advanced draws' waiting times, counted down on the client between draw answers, and
// whether the player can pay a draw. The draws live in BarInfo of the game data: {Common,
// Advance, BarHero}, each draw kind with FreeCount (free draws left), FreeCountdown (seconds
// until the next free one) and ForOnTimeCount (draws made). Without BarInfo nothing is held:
// no draw is free and no count-down runs.
#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamecore/kqHandler.hpp"

class kqPubHandler : public kqHandler {
public:
    // --- lifecycle ------------------------------------------------------------------------
    // lastTime now.
    void init() override;
    void onAfterEnterGame() override;
    // Lowers both FreeCountdown fields by the local time since the last step, never below 0
    // (the common one only while its FreeCount is 0 or more).
    void update(double dt) override;

    // --- tests (kind: an EBarGameType member) ---------------------------------------------
    // FreeCount above 0 and FreeCountdown 0 or less.
    bool isFreeGame(int kind) const;
    // A single draw is free now, or its price (gold for cost type 0, diamonds for 1) is not
    // above what the player holds; true for another cost type and for the hero draw.
    bool checkOnceMoneyEnough(int kind) const;
    // The same for ten draws at ten prices times BAR_DISCOUNT; never free.
    bool checkTenMoneyEnough(int kind) const;
    // ForOnTimeCount of the advanced and of the common draw; 0 without BarInfo.
    int getAdvanceBuyTimes() const;
    int getCommonBuyTimes() const;

    // --- the last draw, which the tavern's result view shows ---------------------------------------
    struct Draw {
        // AwardItemListLen: 1 or 10.
        int drawn = 0;
        // AwardItemList in order ({AwardType, AwardId, AwardCount}; a hero's count is its star);
        // an entry without its numbers is left out.
        kqAwardGetList awards;
    };
    // Held from a draw answer until the next one (an answer that is no record leaves it).
    void holdDraw(const nlohmann::ordered_json& answer);
    // The last draw; drawn 0 before the first and for a new player object.
    const Draw& lastDraw() const { return m_lastDraw; }

    // --- the count-down clock ---------------------------------------------------------------
    // Counts the next step from `localTime` (init and entering the game start it at the local
    // clock, os_timenow).
    void startClock(double localTime) { m_lastTime = localTime; }

private:
    Draw m_lastDraw;
    // The local time of the last count-down step.
    double m_lastTime = 0;
};
