#pragma once
// The opening of a new role, a role without a name yet, beside the first battle (guide 1002):
// guide 1001 plays the opening narration (subtitle 1), guide 1003 the story before role
// creation (subtitle 2), role creation, and once the role has its name story 1 and the world
// intro, which ends in the city. Neither stores progress or shows the overlay: while the role
// has no name the whole opening plays again at every entry into the city. Both end through the
// story windows' callbacks, or the role's naming; their update does nothing.
#include <string>

#include "game/gamelogic/guide/kqGuideBase.hpp"

class kqGuideInitCartoon : public kqGuideBase {
public:
    static constexpr int kSubtitleId = 1;

    bool isCanExec() override;
    void start() override;
    void stop() override { stopQuietly(); }
    // The narration, over when its last screen has been passed.
    void stepActive();
    void narrationOver() { markOver(); }

protected:
    void initMy() override { setCanExec(true); }
};

class kqGuideRoleCreate : public kqGuideBase {
public:
    static constexpr int kSubtitleId = 2, kPlotId = 1;

    bool isCanExec() override;
    void start() override;
    void stop() override { stopQuietly(); }
    // The story before role creation, then role creation.
    void stepActive();
    // The role has its name: story 1 with the world intro to follow, and the guide is over.
    void performEventNotify(const std::string& name) override;

protected:
    void initMy() override { setCanExec(true); }
};
