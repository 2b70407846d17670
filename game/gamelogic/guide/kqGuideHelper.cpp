/*
 * Works out finger points in the design space and answers level and city questions for the guides.
 * Button points are fixed or read from a node and, where needed, passed through toDesignX; card
 * points come from counting the heroes listed ahead and splitting the count into rows of three.
 * Results are computed afresh at each call from g_Layout, g_Self and the running window stack,
 * with a fallback when one is null. The one side effect is checkLevelState marking a guide over.
 */
#include "game/gamelogic/guide/kqGuideHelper.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

using Json = nlohmann::ordered_json;

// Also false without a layout, so toDesignX then hands x back unchanged and never reads a frame
// size.
bool wideScreen() { return g_Layout && !g_Layout->isWHRatio4_3(); }

// Card k (counted from 1) of a list three to a row: its column 1 to 3 and its row from 0.
std::pair<int, int> cardPlace(int k) {
    if (k <= 3) return {k, 0};
    // Taking 1 off first keeps the last card of a row in that row: k = 6 gives row 5 / 3 = 1 and
    // column 3, while k = 7 gives row 2 and column 1.
    const int row = (k - 1) / 3;
    return {k - 3 * row, row};
}

// Owned heroes in the hero windows' order, up to and including the template: how many. A hero
// not owned counts every owned hero and one more.
int ownedUpTo(int templateId) {
    if (!g_Self || !g_Self->kHeroHandler) return 1;
    int k = 0;
    for (const Json& hero : g_Self->kHeroHandler->getSortedHerosByType(EHeroType::EHeroType_All)) {
        ++k;
        if (kqRecord::intNumber(hero, "TemplateId") == templateId) return k;
    }
    return k + 1;
}

}  // namespace

namespace kqGuideHelper {

double toDesignX(double x, double k) {
    if (!wideScreen()) return x;
    const double w = g_Layout->FRAME_WIDTH, h = g_Layout->FRAME_HEIGHT;
    const double kx = w / 1136, ky = h / 640;
    // The second term moves the point left on frames wider than about 16:9 and right on narrower
    // ones. On a 1280 x 640 frame, x = 100 with k = 100 gives 112.7 - 22.3, about 90.4.
    return x * kx / ky + k * (1.777 - w / h);
}

engine::Vec2 getLevelWndFightBtnPos() { return {570, 165}; }

engine::Vec2 getEmbateWndFightBtnPos() { return {570, 190}; }

engine::Vec2 getWarPathFormationPos(const engine::Node& button) {
    const engine::Vec2 at = button.getPosition();
    const engine::Size size = button.getContentSize();
    return {static_cast<float>(toDesignX(at.x, 240 + 0.5 * size.width)), at.y + 0.5f * size.height};
}

engine::Vec2 getWarPathFormationOneKeyPos(const engine::Node*) { return {100, 220}; }

engine::Vec2 getWarEmbattleFormationPos(const engine::Node& button) {
    return {static_cast<float>(toDesignX(button.getPosition().x, 300 + button.getContentSize().width)), 100};
}

engine::Vec2 getCombatButtonPos(const engine::Node& layer) {
    engine::Vec2 point = layer.getPosition();
    point.y += 110;
    // Tested before the ratio, so a 960 x 640 frame takes 155 whatever the ratio test says of it;
    // without a layout the offset is 85.
    const bool frame960 = g_Layout && g_Layout->FRAME_WIDTH == 960 && g_Layout->FRAME_HEIGHT == 640;
    point.x -= frame960 ? 155 : (g_Layout && g_Layout->isWHRatio4_3() ? 60 : 85);
    return point;
}

engine::Vec2 getChangeGodBtnPos(const engine::Node* button, const engine::Node* space) {
    if (!button || !button->getParent() || !space) return {static_cast<float>(toDesignX(70, 350)), 580};
    const engine::Rect box = button->getWorldBoundingBox();
    engine::Vec2 point = space->convertToNodeSpace({box.midX(), box.midY()});
    point.y += 25;
    return point;
}

engine::Vec2 getWarPathTagPos(const engine::Node& tag) {
    engine::Vec2 world = tag.getParent() ? tag.getParent()->convertToWorldSpace(tag.getPosition()) : tag.getPosition();
    engine::Vec2 point = g_Layout ? g_Layout->RPOS(world.x, world.y) : world;
    point.x = static_cast<float>(toDesignX(point.x, 320));
    if (!g_Layout || g_Layout->FRAME_WIDTH <= 1921) point.y -= 85;
    return point;
}

std::pair<engine::Vec2, int> getArenaLastChallengePlayerPos() {
    int n = 0;
    const kqArenaHandler* arena = g_Self ? g_Self->kArenaHandler.get() : nullptr;
    if (arena && arena->playersInfo()) kqRecord::forEach(kqRecord::at(*arena->playersInfo(), "RankList"), [&](const Json&) { ++n; });
    n = std::min(n, 4);
    // Two candidates give x = 450 and four give 930. With none the point lies left of the screen,
    // so a caller must look at the count before pointing.
    return {{static_cast<float>(210 + 240 * (n - 1)), 170}, n};
}

engine::Vec2 getHeroListMousePos(int templateId) {
    int composable = 0;
    if (g_Self && g_Self->kFragHandler) {
        const kqFragHandler& frags = *g_Self->kFragHandler;
        for (const Json& entry : frags.getSortedHeroFragsByType(EHeroType::EHeroType_All)) {
            const int id = kqRecord::intNumber(entry, "TemplateId");
            // A fragment of an unknown hero composes nothing.
            if (kqModelTables::hero(id) && kqRecord::number(entry, "Count") >= frags.getHeroComposeNeeds(id).needFrag)
                ++composable;
        }
    }
    // With 2 composable heroes and the template third among the owned, k = 5: row 1, column 2,
    // point (555, 385).
    const auto [column, row] = cardPlace(composable + ownedUpTo(templateId));
    return {static_cast<float>(255 + (column - 1) * 300), static_cast<float>(535 - 150 * row)};
}

engine::Vec2 getHeroTrainListMousePos(int templateId) {
    const auto [column, row] = cardPlace(ownedUpTo(templateId));
    return {static_cast<float>(555 + (column - 1) * 160), static_cast<float>(500 - 165 * row)};
}

bool isCityShownAtLevel(int level) {
    const kqWndStack* stack = kqWndStack::running();
    return g_Self && g_Self->getLevel() == level && stack && stack->isShowMain();
}

bool checkLevelState(int level, kqGuideBase* guide) {
    // Without a player the level counts as 0, so a positive level answers false and leaves the
    // guide open. For level 5, a player at 4 gets false and can be asked again, while one at 6
    // ends the guide.
    const int playerLevel = g_Self ? g_Self->getLevel() : 0;
    if (level < playerLevel) {
        if (guide) guide->markOver();
        return false;
    }
    return playerLevel == level;
}

}  // namespace kqGuideHelper
