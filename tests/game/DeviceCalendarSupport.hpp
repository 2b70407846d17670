#pragma once
// A game test on the players' calendar: the device's zone is seven hours east of UTC, as the
// players' phones are, so that reckoning on UTC where the device's calendar is meant shows.
#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/game/GameTestSupport.hpp"

namespace gametest {

class DeviceCalendarTest : public GameTest {
protected:
    DeviceCalendarTest() {
        const char* tz = std::getenv("TZ");
        if (tz) m_savedTz = tz;
        m_hadTz = tz != nullptr;
        setenv("TZ", "ICT-7", 1);
        tzset();
    }
    ~DeviceCalendarTest() override {
        if (m_hadTz)
            setenv("TZ", m_savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_savedTz;
};

}  // namespace gametest
