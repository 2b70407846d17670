/*
 * Answers the tutorial's questions from the normal-mode campaign progress and two fixed tables,
 * and starts the pointing motion of a sprite. The tables belong together: the guide ids in the
 * first, apart from -1, are the ones the second accepts.
 */
#include "game/gamecore/kqGuideHelper.hpp"

#include "engine/Action.hpp"
#include "engine/Node.hpp"

#include <map>
#include <set>

#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace kqGuideHelper {

int checkCurForceState(int forceId, int levelId) {
    if (!g_Self || !g_Self->kWarPathHandler) return 0;
    const kqLevelMode* mode = g_Self->kWarPathHandler->mode(ELevelMode::ELevelMode_Normal);
    if (!mode) return 0;
    const kqLevelMode& normal = *mode;
    // The force decides before the level: with force 2 current, any level of force 1 is passed and
    // any of force 3 is ahead. Level ids are compared only inside the current force, so they must
    // rise in playing order there.
    if (forceId < normal.curForceId()) return 1;
    if (forceId == normal.curForceId()) {
        if (levelId < normal.curLevelId()) return 1;
        if (levelId == normal.curLevelId()) return 2;
    }
    return 0;
}

int getMaxHeroFormation() { return 5; }

void createArrowMoveAction(engine::Node* sprite, engine::Vec2 pos) {
    if (!sprite) return;
    using namespace engine;
    sprite->setScale(0.7f);
    sprite->setRotation(-30);
    // Both targets are absolute and come from pos, so the loop does not drift: with pos (100, 100)
    // the sprite goes to (109, 85), waits 0.12 s, goes on to (127, 62) and starts over towards
    // (109, 85).
    sprite->runAction(RepeatForever::create(Sequence::create({MoveTo::create(0.45f, {pos.x + 9, pos.y - 15}),
                                                              DelayTime::create(0.12f),
                                                              MoveTo::create(0.45f, {pos.x + 27, pos.y - 38})}))
                          .get());
}

}  // namespace kqGuideHelper

std::optional<int> kqGuideHelper::getGuideIdByNewFuncId(int rowId) {
    static const std::map<int, int> linkNewFunc = {
        {1, 1008},  {2, -1},   {3, 1014},  {4, 1019},  {5, 1021},  {6, 1022},  {8, -1},   {9, 1028},  {10, -1},
        {11, -1},   {12, 1025}, {13, 1026}, {14, 1027}, {15, 1029}, {16, -1},  {17, 1033}, {18, -1},
        {19, 1034}, {20, 1035}, {21, 1037}, {26, 1030}, {27, 1032}, {28, -1},  {29, 1031}, {38, 1036}};
    auto it = linkNewFunc.find(rowId);
    if (it == linkNewFunc.end()) return std::nullopt;
    return it->second;
}

std::optional<int> kqGuideHelper::getNewFuncGuideId(int guideId) {
    // A guide id added to the map above has to be added here too, or it counts as a guide without
    // a function to wait for.
    static const std::set<int> linkLevel = {1008, 1014, 1019, 1021, 1022, 1025, 1026, 1027, 1028,
                                            1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037};
    if (!linkLevel.contains(guideId)) return std::nullopt;
    return 1;
}
