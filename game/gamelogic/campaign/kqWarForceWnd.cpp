#include "game/gamelogic/campaign/kqWarForceWnd.hpp"

#include <cstdio>
#include <string>

#include "engine/Action.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqCampaignLooks.hpp"
#include "game/gamelogic/campaign/kqForceAwardWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqGameCore.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using namespace ELevelMode;
using namespace kqCampaignLooks;

namespace {

constexpr int kTagBackground = 1, kTagPanel = 4, kTagStarLayer = 5, kTagTitle = 10, kTagModeTag = 11, kTagLeft = 6,
              kTagLeftArrow = 7, kTagRight = 8, kTagRightArrow = 9;
constexpr int kTagSoldier = 1, kTagGeneral = 2, kTagButton = 1, kTagPlain = 2, kTagArrow = 3, kTagBoss = 4,
              kTagStar1 = 5, kTagNightmare = 8;
constexpr int kTagBox = 1, kTagBoxLabel = 2, kTagGlow = 3;
constexpr int kTagTitleNightmare = 0, kTagTitleSprite = 100;
constexpr int kStrNotOpen = 400412, kStrHidden = 400438, kStrMapLoginLevel = 400253, kStrMapLoginLevelAfter = 400337,
              kStrNextHiddenNormal = 500231, kStrClaimed = 500228;
constexpr float kBobDistance = 15, kBobSeconds = 0.9f, kArrowFadeSeconds = 1.5f;
const char* const kForceDetail = "image/warpath/forcedetail/";

std::string detail(const char* name) { return std::string(kForceDetail) + name; }

// The three looks of a button from one picture each.
void setButtonLooks(engine::ControlButton* button, const std::string& normal, const std::string& pressed,
                    const std::string& disabled) {
    if (!button) return;
    kqUtil::setNormalSprite(button, normal);
    kqUtil::setHighlightSprite(button, pressed);
    kqUtil::setDisableSprite(button, disabled);
}

void bob(engine::Sprite* arrow, engine::Vec2 at) {
    if (!arrow) return;
    arrow->stopAllActions();
    arrow->setPosition(at);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                         {engine::MoveBy::create(kBobSeconds, {0, -kBobDistance}),
                          engine::MoveBy::create(kBobSeconds, {0, kBobDistance})}))
                         .get());
}

void stopArrow(engine::Sprite* arrow) {
    if (!arrow) return;
    arrow->stopAllActions();
    arrow->setVisible(false);
}

// The stored force whose opening story was last shown: the account, "_warpath_" and the server.
std::string storyKey() {
    return (g_Login ? g_Login->account() : std::string()) + "_warpath_" +
           std::to_string(g_Login ? g_Login->lastServerId() : -1);
}

int storedStoryForce() {
    const std::optional<std::string> held = kqGameCore::Instance().getConfigValue(storyKey());
    if (!held) return 0;
    // The first field of a comma-separated line.
    const std::string first = held->substr(0, held->find(','));
    char* end = nullptr;
    const long value = std::strtol(first.c_str(), &end, 10);
    return end && end != first.c_str() ? static_cast<int>(value) : 0;
}

}  // namespace

// ---- kqWarLevelTag --------------------------------------------------------------------------

engine::RefPtr<kqWarLevelTag> kqWarLevelTag::create(engine::Node* layoutNode, int place) {
    auto tag = engine::make<kqWarLevelTag>();
    tag->stageIndex = place;
    if (!layoutNode) return tag;
    tag->setContentSize(layoutNode->getContentSize());
    tag->addChild(layoutNode);
    auto layer = [&](Layer& l, int t) {
        l.node = layoutNode->getChildByTag(t);
        l.button = child<engine::ControlButton>(l.node, kTagButton);
        l.plain = child<engine::Sprite>(l.node, kTagPlain);
        l.arrow = child<engine::Sprite>(l.node, kTagArrow);
        if (l.arrow) l.arrowRest = l.arrow->getPosition();
    };
    layer(tag->soldier, kTagSoldier);
    layer(tag->general, kTagGeneral);
    tag->boss = child<engine::Sprite>(tag->general.node, kTagBoss);
    tag->nightmare = child<engine::Sprite>(tag->general.node, kTagNightmare);
    for (int k = 0; k < 3; ++k) tag->stars[k] = child<engine::Sprite>(tag->general.node, kTagStar1 + k);
    if (tag->stars[1]) tag->middleStarX = tag->stars[1]->getPositionX();
    // On the boss place the general arrow rests above the boss badge.
    if (place == 15 && tag->boss && tag->general.arrow) {
        const float badgeTop = tag->boss->getPositionY() + tag->boss->getContentSize().height / 2;
        tag->general.arrowRest.y = badgeTop + 20 + tag->general.arrow->getContentSize().height / 2;
    }
    if (tag->general.arrow)
        tag->nightmarePos = {tag->general.arrowRest.x,
                             (tag->boss ? tag->boss->getPositionY() + tag->boss->getContentSize().height / 2 : 0) + 20 +
                                 tag->general.arrow->getContentSize().height / 2};
    kqWarLevelTag* self = tag.get();
    onClick(tag->soldier.button, [self] { self->onTouch(); });
    onClick(tag->general.button, [self] { self->onTouch(); });
    return tag;
}

void kqWarLevelTag::bind(int mode, int force, int place, const std::string& iconPath, const std::string& maskPath) {
    levelMode = mode;
    forceId = force;
    stageIndex = place;
    levelId = kqLevelMode::levelIdOf(force, place);
    if (place % 3 != 0 || iconPath.empty()) return;
    (void)maskPath;  // masks are for the phone builds' compressed pictures
    setButtonLooks(general.button, iconPath, iconPath, iconPath);
    if (general.plain) general.plain->setTexture(iconPath);
}

void kqWarLevelTag::showArrows(bool shown, bool nightmarePlace) {
    if (!shown) {
        stopArrow(soldier.arrow);
        stopArrow(general.arrow);
        return;
    }
    for (Layer* l : {&soldier, &general})
        if (l->arrow) l->arrow->setVisible(true);
    bob(soldier.arrow, nightmarePlace ? nightmarePos : soldier.arrowRest);
    bob(general.arrow, nightmarePlace ? nightmarePos : general.arrowRest);
}

void kqWarLevelTag::setLocked() {
    showArrows(false, false);
    m_greyed = true;
    for (Layer* l : {&soldier, &general}) {
        setGreyTree(l->node, true);
        setShown(l->button, false);
        setShown(l->plain, true);
    }
    setGreyTree(boss, false);
}

void kqWarLevelTag::refresh(int enterWay) {
    const kqWarForceWnd* map = kqWndStack::runningWnd<kqWarForceWnd>(kqWnd::WarForce);
    if (map && map->btnLeft)
        for (Layer* l : {&soldier, &general})
            if (l->button) l->button->setTouchPriority(map->btnLeft->getTouchPriority());
    const kqForceLevelDataTable* stagesTable = kqTables::find<kqForceLevelDataTable>();
    // A stage without its row keeps its last look.
    if (!stagesTable || !stagesTable->getRecord(levelId)) return;
    const kqLevelMode* mode = levelModeOf(levelMode);
    const int c = mode ? mode->curLevelId : 0;
    const int n = levelStar(ELevelMode_Normal, forceId, levelId);
    const bool hard = levelMode == ELevelMode_Nightmare;
    const bool general3 = stageIndex % 3 == 0;
    const bool hardPlace = stageIndex == 9 || stageIndex == 15;
    const bool soldierPassed = levelMode == ELevelMode_Normal && !general3 && levelId < c;
    if (soldierPassed)
        setButtonLooks(soldier.button, detail("stage_passed.png"), detail("stage_passed.png"), detail("stage_passed.png"));
    else
        setButtonLooks(soldier.button, detail("stage_normal.png"), detail("stage_press.png"), detail("stage_disable.png"));
    if (soldier.plain) soldier.plain->setTexture(detail(soldierPassed ? "stage_passed.png" : "stage_normal.png"));
    setShown(boss, stageIndex == 15);
    if (boss) boss->setTexture(detail(hard ? "hardTitle.png" : "boss.png"));
    setShown(nightmare, hard);
    const bool generalShown = hard ? hardPlace : general3;
    setShown(general.node, generalShown);
    setShown(soldier.node, !generalShown);
    // Back in colour first; a locked state greys it again.
    m_greyed = false;
    for (Layer* l : {&soldier, &general}) setGreyTree(l->node, false);
    const bool locked = (levelMode == ELevelMode_Elite && n == 0) || c < levelId ||
                        (levelMode == ELevelMode_Elite && !general3) || (hard && !hardPlace);
    if (locked) {
        setLocked();
    } else {
        for (Layer* l : {&soldier, &general}) {
            setShown(l->button, true);
            setShown(l->plain, false);
        }
        showArrows(levelId == c, hard);
    }
    const int stars = levelStar(levelMode, forceId, levelId);
    int shownStars = 0;
    for (int k = 0; k < 3; ++k) {
        setShown(this->stars[k], k < stars);
        if (k < stars) ++shownStars;
    }
    // The shown stars centred on the middle star's place.
    if (this->stars[0]) {
        const float step = this->stars[1] ? this->stars[1]->getPositionX() - this->stars[0]->getPositionX() : 0;
        for (int k = 0; k < shownStars; ++k)
            this->stars[k]->setPositionX(middleStarX + (static_cast<float>(k) - (shownStars - 1) / 2.0f) * step);
    }
    if (enterWay == EForceEnterWay::FragWay) {
        const bool linked = g_curFragLevelMode == levelMode && g_curFragForceId == forceId && g_curFragLevelId == levelId;
        showArrows(linked, hard);
    }
}

void kqWarLevelTag::onTouch() {
    const kqLevelMode* mode = levelModeOf(levelMode);
    const int c = mode ? mode->curLevelId : 0;
    // A won soldier stage is finished for good.
    if (levelMode == ELevelMode_Normal && stageIndex % 3 != 0 && levelId < c) return;
    if (m_greyed) return;
    const int m = levelMode, f = forceId, l = levelId;
    onWndStack([m, f, l](kqWndStack& stack) { kqWnd::showLevelDialog(stack, m, f, l); });
}

// ---- kqWarForceLevelPanel -------------------------------------------------------------------

std::array<int, 15> kqWarForceLevelPanel::orderOf(int forceId) {
    static constexpr std::array<std::array<int, 15>, 14> rows = {{
        {3, 2, 1, 4, 5, 6, 9, 8, 7, 10, 12, 11, 13, 15, 14},
        {3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 13, 12, 11, 14, 15},
        {1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12, 15, 14, 13},
        {1, 2, 3, 6, 5, 4, 7, 8, 9, 12, 11, 10, 13, 14, 15},
        {3, 2, 1, 4, 5, 6, 9, 8, 7, 10, 11, 15, 14, 13, 12},
        {1, 2, 3, 4, 7, 6, 5, 8, 9, 10, 11, 12, 14, 13, 15},
        {1, 2, 3, 4, 7, 6, 5, 9, 8, 10, 11, 12, 13, 14, 15},
        {2, 1, 3, 4, 5, 6, 9, 8, 7, 10, 11, 12, 13, 15, 14},
        {1, 2, 3, 6, 5, 4, 7, 8, 9, 10, 11, 12, 15, 14, 13},
        {3, 2, 1, 4, 5, 6, 9, 8, 7, 10, 11, 12, 13, 15, 14},
        {1, 2, 3, 6, 5, 4, 8, 7, 9, 10, 11, 12, 15, 14, 13},
        {1, 2, 6, 5, 4, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15},
        {1, 2, 3, 9, 8, 7, 6, 5, 4, 10, 12, 11, 13, 14, 15},
        {1, 2, 3, 8, 7, 6, 5, 4, 9, 10, 11, 12, 15, 14, 13},
    }};
    if (forceId >= 1 && forceId <= static_cast<int>(rows.size())) return rows[forceId - 1];
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
}

engine::RefPtr<kqWarForceLevelPanel> kqWarForceLevelPanel::create(engine::Node* panelNode) {
    auto panel = engine::make<kqWarForceLevelPanel>();
    panel->panelNode = panelNode;
    for (int place = 1; place <= 15; ++place) {
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqWarLevelTag::kLayout);
        panel->stages[place] = kqWarLevelTag::create(node ? node.get() : nullptr, place);
    }
    return panel;
}

void kqWarForceLevelPanel::gotoForce(int mode, int forceId, int enterWay) {
    if (!visibleForce(mode, forceId)) return;
    levelMode = mode;
    curForceId = forceId;
    engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create();
    engine::RefPtr<engine::Node> layout = reader->readNodeGraphFromFile("warforce_" + std::to_string(forceId));
    engine::Node* holder = layout && !layout->getChildren().empty() ? layout->getChildren().front().get() : nullptr;
    for (auto& tag : stages)
        if (tag && tag->getParent()) tag->removeFromParentAndCleanup(false);
    titleNightmare = holder ? holder->getChildByTag(kTagTitleNightmare) : nullptr;
    title = holder ? holder->getChildByTag(kTagTitleSprite) : nullptr;
    if (holder) {
        for (int place : orderOf(forceId)) {
            auto* spot = child<engine::ControlButton>(holder, place);
            kqWarLevelTag* tag = stages[place].get();
            if (!spot || !tag) continue;
            const std::string icon = spot->getTitleForState(engine::ControlState::Normal);
            tag->setPosition(spot->getPosition());
            tag->setAnchorPoint(spot->getAnchorPoint());
            tag->bind(mode, forceId, place, icon.empty() ? "" : "image/icon/leveltag/" + icon + ".png",
                      icon.empty() ? "" : "image/icon/leveltag/" + icon + "_mask.png");
            spot->getParent()->addChild(tag);
            spot->removeFromParent();
        }
    }
    if (panelNode) {
        if (content) content->removeFromParent();
        content = layout;
        if (content) panelNode->addChild(content.get());
    }
    refreshStages(enterWay);
}

void kqWarForceLevelPanel::refreshStages(int enterWay) {
    for (int place = 1; place <= 15; ++place)
        if (stages[place]) stages[place]->refresh(enterWay);
    setShown(titleNightmare, levelMode == ELevelMode_Nightmare);
    setGreyTree(title, levelMode == ELevelMode_Nightmare);
}

void kqWarForceLevelPanel::hideTagFinger(int place) {
    if (place < 1 || place > 15 || !stages[place]) return;
    stopArrow(stages[place]->soldier.arrow);
    stopArrow(stages[place]->general.arrow);
}

engine::Sprite* kqWarForceLevelPanel::getTagFinger(int place) const {
    if (place < 1 || place > 15 || !stages[place]) return nullptr;
    return stages[place]->general.arrow;
}

// ---- kqWarForceStarItem ---------------------------------------------------------------------

engine::RefPtr<kqWarForceStarItem> kqWarForceStarItem::create(engine::Node* layoutNode) {
    auto item = engine::make<kqWarForceStarItem>();
    if (!layoutNode) return item;
    item->setContentSize(layoutNode->getContentSize());
    item->addChild(layoutNode);
    item->btnBox = child<engine::ControlButton>(layoutNode, kTagBox);
    item->label = child<engine::Label>(layoutNode, kTagBoxLabel);
    item->glow = child<engine::Sprite>(layoutNode, kTagGlow);
    if (item->glow) {
        item->glow->setVisible(false);
        item->glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(5, 360)).get());
    }
    kqWarForceStarItem* self = item.get();
    onClick(item->btnBox, [self] { self->onTouchBox(); });
    return item;
}

int kqWarForceStarItem::threshold() const {
    return levelMode == ELevelMode_Nightmare ? starCount / 2 - 1 : starCount;
}

void kqWarForceStarItem::refresh(int mode, int force, int count) {
    levelMode = mode;
    forceId = force;
    starCount = count;
    const int t = threshold();
    kqWarPathHandler* c = campaign();
    const int s = c ? c->getForceStarCount(mode, force).first : 0;
    const bool taken = c && c->isGetForceAward(mode, force, t);
    setText(label, std::to_string(std::min(s, t)) + "/" + std::to_string(t));
    boxStatus = taken ? 3 : s < t ? 1 : 2;
    char picture[64];
    std::snprintf(picture, sizeof picture, "%d%d", boxNumber(), boxStatus);
    const std::string path = std::string("image/icon/task/giftbox") + picture + ".png";
    kqUtil::setNormalSprite(btnBox, path);
    kqUtil::setHighlightSprite(btnBox, path);
    setShown(glow, boxStatus == 2);
}

void kqWarForceStarItem::onTouchBox() {
    if (boxStatus == 3) {
        showToast(kStrClaimed);
        return;
    }
    const int m = levelMode, f = forceId, box = boxNumber();
    onWndStack([m, f, box](kqWndStack& stack) { kqWnd::showForceAward(stack, m, f, box); });
}

// ---- kqWarForceWnd --------------------------------------------------------------------------

engine::RefPtr<kqWarForceWnd> kqWarForceWnd::create() {
    auto wnd = engine::make<kqWarForceWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWarForceWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    background = child<engine::Sprite>(root, kTagBackground);
    pnlForce = kqWarForceLevelPanel::create(root->getChildByTag(kTagPanel));
    starLayer = root->getChildByTag(kTagStarLayer);
    title = child<engine::Label>(starLayer, kTagTitle);
    modeTag = child<engine::Sprite>(starLayer, kTagModeTag);
    btnLeft = child<engine::ControlButton>(root, kTagLeft);
    btnRight = child<engine::ControlButton>(root, kTagRight);
    arrowLeft = child<engine::Sprite>(root, kTagLeftArrow);
    arrowRight = child<engine::Sprite>(root, kTagRightArrow);
    onClick(btnLeft, [this] { onLeft(); });
    onClick(btnRight, [this] { onRight(); });
    for (engine::Sprite* arrow : {arrowLeft, arrowRight})
        if (arrow)
            arrow->runAction(engine::RepeatForever::create(
                                 engine::Sequence::create({engine::FadeTo::create(kArrowFadeSeconds, 20),
                                                           engine::FadeTo::create(kArrowFadeSeconds, 200)}))
                                 .get());
    // The three boxes take the places of the layer's placeholders 1 to 3.
    engine::RefPtr<kqWarForceStarItem>* boxes[3] = {&forceStarAward5, &forceStarAward10, &forceStarAward15};
    for (int k = 0; k < 3; ++k) {
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqWarForceStarItem::kLayout);
        *boxes[k] = kqWarForceStarItem::create(node ? node.get() : nullptr);
        engine::Node* spot = starLayer ? starLayer->getChildByTag(k + 1) : nullptr;
        if (spot) {
            (*boxes[k])->setPosition(spot->getPosition());
            starLayer->addChild(boxes[k]->get());
            spot->removeFromParent();
        }
    }
    useBackground(false, false);
    moneyPanel = createMoneyPanel({EResIconType::SaoDang, EResIconType::Tili, EResIconType::Nightmare, EResIconType::Diamond},
                                  [this] { onCustomHide(); });
    if (moneyPanel && moneyPanel->node()) addChild(moneyPanel->node().get(), 5);
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { onBattleEnd(); }, kqGameEvent::Event_LevelBattleEnd);
        g_GameEventMgr->registerEvent(this, [this] { updateStarPanel(); }, kqGameEvent::Event_ForceStarAwardObtain_Ack);
    }
    return true;
}

void kqWarForceWnd::playOpeningStory(int force) {
    const kqLevelMode* normal = levelModeOf(ELevelMode_Normal);
    if (!normal) return;
    const int c = normal->curForceId;
    if (c <= 1 || force != c || normal->curLevelId != kqLevelMode::levelIdOf(c, 1)) return;
    if (storedStoryForce() == c) return;
    configWarForceId = c;
    onWndStack([c](kqWndStack& stack) {
        kqBaseWnd* story = kqWnd::openPlaceholder(stack, kqWnd::GuidePlot, {"start"});
        // The force is stored once the story is over.
        auto store = [c] {
            kqGameCore::Instance().setConfigValue(storyKey(), c);
            kqGameCore::Instance().saveConfig();
        };
        if (story) whenPlaceholderClosed(story, store);
        else store();
    });
}

void kqWarForceWnd::gotoForce(int mode, int force, int way) {
    enterWay = way > 0 ? way : EForceEnterWay::Normal;
    if (force > MAX_OPEN_FORCE) {
        showToast(kStrNotOpen);
        return;
    }
    if (!visibleForce(mode, force)) {
        showToast(kStrHidden);
        return;
    }
    if (mode == ELevelMode_Normal) {
        const rvForceRecord* record = forceRecord(force);
        const int login = record && record->loginLevel ? static_cast<int>(*record->loginLevel) : 0;
        if (record && g_Self && g_Self->getLevel() < login) {
            showToast(getStringTable(kStrMapLoginLevel) + std::to_string(login) + getStringTable(kStrMapLoginLevelAfter) +
                      record->name);
            return;
        }
        playOpeningStory(force);
    }
    char bg[16];
    std::snprintf(bg, sizeof bg, "%.3d", force);
    if (background) background->setTexture(detail("bg_") + bg + ".jpg");
    levelMode = mode;
    forceId = force;
    if (pnlForce) pnlForce->gotoForce(mode, force, enterWay);
    const rvForceRecord* record = forceRecord(force);
    setText(title, record ? record->name : "");
    if (modeTag)
        modeTag->setTexture(detail(mode == ELevelMode_Elite ? "tag_elite.png" : mode == ELevelMode_Nightmare ? "tag_hard.png" : "tag_normal.png"));
    updateArrowVisible();
    updateStarPanel();
}

void kqWarForceWnd::onLeft() { gotoForce(levelMode, forceId - 1, enterWay); }

void kqWarForceWnd::onRight() {
    if (!visibleForce(levelMode, forceId + 1)) {
        showToast(levelMode == ELevelMode_Normal ? kStrNextHiddenNormal : kStrHidden);
        return;
    }
    gotoForce(levelMode, forceId + 1, enterWay);
}

void kqWarForceWnd::onCustomHide() {
    engine::RefPtr<kqWarForceWnd> hold(this);
    hide();
    if (enterWay == EForceEnterWay::Normal) {
        const int mode = levelMode;
        onWndStack([mode](kqWndStack& stack) { kqWnd::showWarPath(stack, mode); });
    }
}

void kqWarForceWnd::updateStarPanel() {
    if (forceId < 0) return;
    if (forceStarAward5) forceStarAward5->refresh(levelMode, forceId, 5);
    if (forceStarAward10) forceStarAward10->refresh(levelMode, forceId, 10);
    if (forceStarAward15) forceStarAward15->refresh(levelMode, forceId, 15);
}

void kqWarForceWnd::updateArrowVisible() {
    const kqForceTable* table = kqTables::find<kqForceTable>();
    const int minForce = table && !table->records.empty() ? table->records.begin()->first : 1;
    const int maxForce = table && !table->records.empty() ? table->records.rbegin()->first : 1;
    const bool left = forceId - 1 >= minForce, right = forceId + 1 <= maxForce;
    setShown(btnLeft, left);
    setShown(arrowLeft, left);
    setShown(btnRight, right);
    setShown(arrowRight, right);
}

void kqWarForceWnd::hideTagFinger(int place) {
    if (pnlForce) pnlForce->hideTagFinger(place);
}

engine::Sprite* kqWarForceWnd::getTagFinger(int place) const { return pnlForce ? pnlForce->getTagFinger(place) : nullptr; }

void kqWarForceWnd::setBackGroundUI(bool visible) {
    setShown(starLayer, visible);
    setShown(title, visible);
    if (pnlForce) setShown(pnlForce->panelNode, visible);
    if (moneyPanel) setShown(moneyPanel->node().get(), visible);
}

void kqWarForceWnd::onBattleEnd() {
    if (pnlForce) pnlForce->refreshStages(enterWay);
    updateStarPanel();
    updateArrowVisible();
    kqScreens::show(kqShowBalance{kqCombatResult::runningOutcome()});
}

void kqWarForceWnd::onFrameUpdate(double) {}

void kqWarForceWnd::doDestroy() {
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LevelBattleEnd);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ForceStarAwardObtain_Ack);
    }
    if (moneyPanel) {
        moneyPanel->free();
        if (moneyPanel->node()) moneyPanel->node()->removeFromParent();
        moneyPanel = nullptr;
    }
}

namespace kqWnd {

void registerWarForceWnds(kqWndTable& table) {
    table.add({
        {WarForce, "kqWarForceWnd", kqMadeBy<kqWarForceWnd>, {.update = 20, .fullScreen = true}},
    });
}

void showWarForce(kqWndStack& stack, int levelMode, int forceId, std::optional<int> enterWay) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWarForceWnd>(WarForce)) wnd->gotoForce(levelMode, forceId, enterWay.value_or(EForceEnterWay::Normal));
    stack.enterFightState();
}

}  // namespace kqWnd
