#include "game/gamecore/kqSeasonHandler.hpp"

#include "game/gamemain/GlobalVars.hpp"

double kqSeasonHandler::getServerTime() const { return m_set ? m_serverTime + (os_timenow() - m_stamp) : os_timenow(); }

void kqSeasonHandler::setServerTime(double serverTime) {
    m_serverTime = serverTime;
    m_stamp = os_timenow();
    m_set = true;
}
