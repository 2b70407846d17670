#pragma once
// A count-down on a plain label: it refreshes itself every frame (a schedule on the label)
// and shows a fixed text when it reaches zero. Windows use it for refresh timers, cool-downs
// and waits; `countdown` reads 0 when it is done.
//
//   start(s)            counts down from s seconds at once
//   clear()             stops; the label shows normalTip
//   setSpecialString(t) freezes the label on t until the next start
//
// The label is the window's; the object keeps it alive while it lives, and its schedule on
// the label ends with the object, or with the label's clean-up.
#include <memory>
#include <optional>
#include <string>

#include "engine/Label.hpp"

class kqTimeLabel {
public:
    // normalTip shows at zero; followTip, when given, follows the time; showMS shows minutes
    // and seconds only (else hours, minutes and seconds).
    static std::unique_ptr<kqTimeLabel> create(engine::Label* label, std::string normalTip,
                                               std::optional<std::string> followTip = std::nullopt,
                                               bool showMS = false);
    kqTimeLabel(engine::Label* label, std::string normalTip, std::optional<std::string> followTip, bool showMS);
    ~kqTimeLabel();
    kqTimeLabel(const kqTimeLabel&) = delete;
    kqTimeLabel& operator=(const kqTimeLabel&) = delete;

    void start(double seconds);
    void clear();
    void setSpecialString(const std::string& text);
    // Recomputes the seconds left from the clock and shows them (the frame schedule calls it).
    void update();

    engine::RefPtr<engine::Label> label;
    std::string normalTip;
    std::optional<std::string> followTimeingTip;
    bool showMS = false;
    double countdown = 0;
    double startCountdown = 0;
    // os_timenow() at the last start; -1 after reaching zero.
    double startCdTime = -1;
    bool stopUpdate = false;

private:
    std::string m_scheduleKey;
};
