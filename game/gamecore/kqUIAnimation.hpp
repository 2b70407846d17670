#pragma once
// A hero's figure for windows (lineups, formation slots, hero windows, the guide window): the
// skeleton of the hero template's avatar, rebuilt only when the template id changes.
#include "game/gamecore/kqUIAnimationView.hpp"

class kqUIAnimation : public kqUIAnimationView {
public:
    const char* kindName() const override { return "kqUIAnimation"; }

    // The hero's skeleton; nothing when the id is the one shown (even when its skeleton could
    // not be made). An id without a hero record leaves the view empty.
    void refresh(int heroTemplateId);
    // Back to no hero and no skeleton.
    void free();
    // Starts the sequence once and gives its full length in seconds (0 without a skeleton or
    // for a sequence it lacks): asking replaces what the figure played.
    double getAnimDuration(const std::string& name);
    // The avatar's sound for the sequence, played once when it has one.
    void playAnimSound(const std::string& name);
    // The skeleton of the hero template's avatar, or nothing.
    static engine::RefPtr<engine::SkeletonAnimation> createSkeletonAnimById(int heroTemplateId);

    int heroTemplateId = -1;
};

engine::RefPtr<kqUIAnimation> createUIAnimation();
