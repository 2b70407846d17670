/*
 * Builds the picture paths of a formation from its id, plays the badge's pop as a single action
 * sequence on the badge sprite, and sets a node wiggling without end. Nothing is remembered
 * between calls: what is playing lives in the sprites and nodes passed in.
 */
#include "game/gamelogic/battle/kqFormationHelper.hpp"

#include "engine/Action.hpp"
#include "engine/Sprite.hpp"

namespace kqFormationHelper {

std::string formationImagePath(int formationId) {
    return "image/icon/formation/formation_" + std::to_string(formationId) + ".png";
}

std::string formationNameImagePath(int formationId) {
    return "image/icon/formation/text_" + std::to_string(formationId) + ".png";
}

bool formationAnimShow(engine::Sprite* image, engine::Sprite* nameImage, int formationId, int level) {
    if (!image) return false;
    // Comes before the early exit and before a new pop alike: the Hide that ends a running pop
    // would otherwise strike in the middle of the next one.
    image->stopAllActions();
    if (formationId == 0 || level < 1) {
        image->setVisible(false);
        return false;
    }
    image->setTexture(formationImagePath(formationId));
    if (nameImage) {
        nameImage->setTexture(formationNameImagePath(formationId));
        nameImage->setVisible(true);
    }
    // The name rides on the badge: it fades with it when it is the badge's child.
    image->setCascadeOpacityEnabled(true);
    // A finished pop leaves the badge hidden, at scale 2 and opacity 0, so visibility, scale and
    // opacity are all set anew before the actions start.
    image->setVisible(true);
    image->setScale(3);
    image->setOpacity(0);
    using namespace engine;
    image->runAction(Sequence::create({
        Spawn::create({ScaleTo::create(0.125f, 1), FadeIn::create(0.125f)}),
        ScaleTo::create(0.1f, 1.05f),
        ScaleTo::create(0.1f, 0.95f),
        ScaleTo::create(0.1f, 1),
        DelayTime::create(1),
        Spawn::create({FadeOut::create(0.08f), ScaleTo::create(0.08f, 2)}),
        Hide::create(),
    }).get());
    return true;
}

}  // namespace kqFormationHelper

void createFingerMoveAction(engine::Node* node, engine::Vec2 pos) {
    if (!node) return;
    using namespace engine;
    // The targets are absolute, so the path doesn't depend on where the node stands: for pos (100,
    // 50) it swings between (92, 58) and (108, 42). The repeat runs until the node's actions are
    // stopped.
    node->runAction(RepeatForever::create(Sequence::create({
                                              MoveTo::create(0.4f, Vec2(pos.x - 8, pos.y + 8)),
                                              DelayTime::create(0.1f),
                                              MoveTo::create(0.4f, Vec2(pos.x + 8, pos.y - 8)),
                                          }))
                        .get());
}
