#pragma once
// The server clock of the player object (g_Self->kSeasonHandler). It keeps the last server
// time received and the local moment it arrived, and runs it on with the local clock; every
// count-down, daily reset and time-of-day display reads getServerTime. It also answers
// whether it is night in the city and which double-drop offer runs for a play mode.
//
// The clock is set only on entering the game (from GameEnvInfo.ServTime of the enter-game
// data) and is never corrected afterwards. Before that it counts the seconds since init.
// A server time's time of day is the value modulo 86400, with no time-zone conversion.
#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqSeasonHandler : public kqHandler {
public:
    // --- lifecycle ------------------------------------------------------------------------
    // qwServerTime 0, arrived now.
    void init() override;
    // Takes ServTime of GameEnvInfo of the game data, arrived now.
    void onAfterEnterGame() override;

    // --- the clock ------------------------------------------------------------------------
    // Stores a server time (seconds) as arriving now.
    void setServerTime(double serverTime);
    // qwServerTime plus the local seconds since it arrived, with a fraction.
    double getServerTime() const;
    // Night in the city: the time of day from 19:00:00 to 06:00:00, both included.
    bool isNight() const;

    // --- double drops ---------------------------------------------------------------------
    // The entry of FubenList of the first offer of DoubleDropInfo.DoubleDropList running now
    // (StartTime <= now <= EndTime, as "YYYY-MM-DD HH:MM:SS" texts) whose FubenType is the
    // play mode (an EFuBenType member); nullptr when none runs or no such data is held. The
    // date of now is the device calendar's at the server time less 28800 s, its time of day
    // the server time's own.
    const nlohmann::ordered_json* doActivityDrop(int fubenType) const;
    // The first entry of activityList of the activity-drop table for the play mode whose
    // endDay ("YYYY-MM-DD") is today or later; nullptr when none.
    const nlohmann::ordered_json* isActivityDropDay(int fubenType) const;

    // The last server time received, unmoved by the local clock; two windows read it.
    double qwServerTime() const { return m_qwServerTime; }

private:
    double m_qwServerTime = 0;
    // The local time (os_timenow) at which it arrived.
    double m_qwServerTimeDiff = 0;
};

// The player object's server clock (g_Self->kSeasonHandler); 0 before the player object exists.
double currentServerTime();
