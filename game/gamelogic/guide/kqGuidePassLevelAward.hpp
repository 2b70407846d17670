#pragma once
// The star awards of chapter 1 in normal mode, claimed one box after the other: 5 stars (10001,
// from level 5), 10 stars (10002, from level 6, after 10001) and 15 stars (10003, from level 8,
// after 10002), up to level 20. Each starts on the force map of chapter 1 once its stars are won
// and its award is not taken: the finger on its box, then on the claim button of the award
// window, whose tap claims it and ends the guide without waiting for the answer. They store
// nothing: the award's taken flag is what lasts, and a taken award ends its guide unseen (which
// lets the next one start).
#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuidePassLevelAward : public kqGuideBase {
public:
    // What sets one box's guide apart.
    struct Box {
        int levelFloor;
        int stars;       // the award's threshold: 5, 10 or 15
        int awardIndex;  // the award window's entry: 1 to 3
        int text;
        int preStepId;
        float shift960;  // further right on a 960 x 640 frame
    };
    static constexpr int kLevelCeiling = 20;
    static constexpr float kClaimX = 568, kClaimY = 255;

    kqGuidePassLevelAward() : kqGuidePassLevelAward(Box{5, 5, 1, 400188, 0, 0}) {}

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showGuideAwardBox();
    void touchGetAward();

    const Box& box() const { return m_box; }

protected:
    explicit kqGuidePassLevelAward(Box box) : m_box(box) {}
    void initMy() override;

private:
    // The box's point on the open force map of chapter 1, in the design space; none without the
    // box or its button.
    std::optional<engine::Vec2> boxPoint() const;

    Box m_box;
    bool m_bshowAwardBox = false;
    // The missing box is said once in the log, not at every poll.
    bool m_missingLogged = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuidePassLevelAward10 : public kqGuidePassLevelAward {
public:
    kqGuidePassLevelAward10() : kqGuidePassLevelAward(Box{6, 10, 2, 400189, 10001, 15}) {}
};

class kqGuidePassLevelAward15 : public kqGuidePassLevelAward {
public:
    kqGuidePassLevelAward15() : kqGuidePassLevelAward(Box{8, 15, 3, 400190, 10002, 35}) {}
};
