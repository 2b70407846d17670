/*
 * Works out the time left from the clock on each frame instead of adding up frame times, so slow
 * or skipped frames cost no accuracy. start, clear and the frame schedule all go through update,
 * which picks the text; setSpecialString goes round it with a flag that start lowers.
 */
#include "game/gamelogic/ui/kqTimeLabel.hpp"

#include <cstdio>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"

std::unique_ptr<kqTimeLabel> kqTimeLabel::create(engine::Label* label, std::string normalTip,
                                                 std::optional<std::string> followTip, bool showMS) {
    return std::make_unique<kqTimeLabel>(label, std::move(normalTip), std::move(followTip), showMS);
}

kqTimeLabel::kqTimeLabel(engine::Label* plain, std::string tip, std::optional<std::string> followTip, bool ms)
    : label(plain), normalTip(std::move(tip)), followTimeingTip(std::move(followTip)), showMS(ms) {
    if (!label) return;
    char key[48];
    // The object's address in the key tells apart the schedules of two countdowns on one label.
    std::snprintf(key, sizeof key, "kqTimeLabel:%p", static_cast<const void*>(this));
    m_scheduleKey = key;
    label->schedule([this](float) { update(); }, m_scheduleKey);
}

kqTimeLabel::~kqTimeLabel() {
    if (label) label->unschedule(m_scheduleKey);
}

void kqTimeLabel::start(double seconds) {
    countdown = startCountdown = seconds;
    startCdTime = os_timenow();
    stopUpdate = false;
    update();
}

void kqTimeLabel::clear() {
    countdown = startCountdown = 0;
    update();
}

void kqTimeLabel::setSpecialString(const std::string& text) {
    stopUpdate = true;
    if (label) label->setString(text);
}

void kqTimeLabel::update() {
    if (stopUpdate || !label) return;
    if (countdown > 0) {
        countdown = startCountdown - (os_timenow() - startCdTime);
        // If 5 seconds were started 5.2 ago, -0.2 becomes 0 here: this pass still prints a zero
        // time, and normalTip follows on the next.
        if (countdown <= 0) {
            countdown = startCountdown = 0;
            startCdTime = -1;
        }
        std::string text = showMS ? kqUtil::SprintfMMSS(countdown) : kqUtil::SprintfHHMMSS(countdown);
        if (followTimeingTip) text += *followTimeingTip;
        label->setString(text);
        return;
    }
    label->setString(normalTip);
}
