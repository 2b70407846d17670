#pragma once
// The tenth campaign stage's guide (1024), which the manager does not create: from the city
// through the chapter list to the first chapter's map, and no further; the lesson is stored as
// done there, and a stored lesson never runs again. It needs no campaign position.
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

class kqGuideWarPath_10 : public kqGuideWarPathBase {
public:
    static Values stageValues();
    kqGuideWarPath_10();

    // The city showing with nothing over it.
    bool isCanExec() override;
    // Over at once when the lesson is stored as done; else the war-path item.
    void start() override;
    // The first chapter's map, the lesson stored, the guide over.
    void showGuideWarforce() override;
    // It hears no event.
    void performEventNotify(const std::string&) override {}
};
