#pragma once
// The server clock of the player object (g_Self->kSeasonHandler). It keeps the last server
// time received and the local moment it arrived, and runs it on with the local clock; every
// count-down, daily reset and time-of-day display reads getServerTime. It also answers
// whether it is night in the city and which double-drop offer runs for a play mode.
//
// The clock is set only on entering the game (from GameEnvInfo.ServTime of the enter-game
// data) and is never corrected afterwards. Before that it counts the seconds since init.
// A server time's time of day is the value modulo 86400, with no time-zone conversion.
#include <string>
#include <string_view>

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

    // --- the activity moment --------------------------------------------------------------
    // Every server period (an event's show time, a double drop, a wheel's days) is a pair of
    // "YYYY-MM-DD HH:MM:SS" texts; the moment they are tested against is the server time as
    // such a text, date and clock both in UTC, so that they never disagree on the day whatever
    // the device's zone (the server writes its periods on that calendar).
    std::string activityMoment() const;
    // start <= moment <= end in text order, both ends included.
    bool isActivityPeriod(std::string_view start, std::string_view end) const;

    // --- double drops ---------------------------------------------------------------------
    // The entry of FubenList of the first offer of DoubleDropInfo.DoubleDropList whose period
    // (StartTime to EndTime) holds the activity moment and whose FubenType is the play mode
    // (an EFuBenType member); nullptr when none runs or no such data is held.
    const nlohmann::ordered_json* doActivityDrop(int fubenType) const;
    // The first entry of activityList of the activity-drop table for the play mode whose
    // endDay ("YYYY-MM-DD") is the activity moment's day or later; nullptr when none.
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
