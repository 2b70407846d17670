#include "game/gamelogic/campaign/kqWarForceWnd.hpp"

#include <cstdio>
#include <string>

#include "engine/Action.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/bag/kqGetWayHandler.hpp"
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
#include "game/gamelogic/wnd/kqGuideOpeners.hpp"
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
    tag->m_stageIndex = place;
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
    layer(tag->m_soldier, kTagSoldier);
    layer(tag->m_general, kTagGeneral);
    tag->m_boss = child<engine::Sprite>(tag->m_general.node, kTagBoss);
    tag->m_nightmare = child<engine::Sprite>(tag->m_general.node, kTagNightmare);
    for (int k = 0; k < 3; ++k) tag->m_stars[k] = child<engine::Sprite>(tag->m_general.node, kTagStar1 + k);
    if (tag->m_stars[1]) tag->m_middleStarX = tag->m_stars[1]->getPositionX();
    if (tag->m_stars[0] && tag->m_stars[1]) tag->m_starStep = tag->m_stars[1]->getPositionX() - tag->m_stars[0]->getPositionX();
    // On the boss place the general arrow rests above the boss badge.
    if (place == 15 && tag->m_boss && tag->m_general.arrow) {
        const float badgeTop = tag->m_boss->getPositionY() + tag->m_boss->getContentSize().height / 2;
        tag->m_general.arrowRest.y = badgeTop + 20 + tag->m_general.arrow->getContentSize().height / 2;
    }
    if (tag->m_general.arrow)
        tag->m_nightmarePos = {tag->m_general.arrowRest.x,
                             (tag->m_boss ? tag->m_boss->getPositionY() + tag->m_boss->getContentSize().height / 2 : 0) + 20 +
                                 tag->m_general.arrow->getContentSize().height / 2};
    kqWarLevelTag* self = tag.get();
    onClick(tag->m_soldier.button, [self] { self->onTouch(); });
    onClick(tag->m_general.button, [self] { self->onTouch(); });
    return tag;
}

void kqWarLevelTag::bind(int mode, int force, int place, const std::string& iconPath, const std::string& maskPath) {
    m_levelMode = mode;
    m_forceId = force;
    m_stageIndex = place;
    m_levelId = kqLevelMode::levelIdOf(force, place);
    if (place % 3 != 0 || iconPath.empty()) return;
    (void)maskPath;  // masks are for the phone builds' compressed pictures
    setButtonLooks(m_general.button, iconPath, iconPath, iconPath);
    if (m_general.plain) m_general.plain->setTexture(iconPath);
}

void kqWarLevelTag::showArrows(bool shown, bool nightmarePlace) {
    if (!shown) {
        stopArrow(m_soldier.arrow);
        stopArrow(m_general.arrow);
        return;
    }
    for (Layer* l : {&m_soldier, &m_general})
        if (l->arrow) l->arrow->setVisible(true);
    bob(m_soldier.arrow, nightmarePlace ? m_nightmarePos : m_soldier.arrowRest);
    bob(m_general.arrow, nightmarePlace ? m_nightmarePos : m_general.arrowRest);
}

void kqWarLevelTag::setLocked() {
    showArrows(false, false);
    m_greyed = true;
    for (Layer* l : {&m_soldier, &m_general}) {
        setGreyTree(l->node, true);
        setShown(l->button, false);
        setShown(l->plain, true);
    }
    setGreyTree(m_boss, false);
}

void kqWarLevelTag::refresh(int enterWay) {
    const kqWarForceWnd* map = kqWndStack::runningWnd<kqWarForceWnd>(kqWnd::WarForce);
    if (map && map->btnLeft())
        for (Layer* l : {&m_soldier, &m_general})
            if (l->button) l->button->setTouchPriority(map->btnLeft()->getTouchPriority());
    const kqForceLevelDataTable* stagesTable = kqTables::find<kqForceLevelDataTable>();
    // A stage without its row keeps its last look.
    if (!stagesTable || !stagesTable->getRecord(m_levelId)) return;
    const kqLevelMode* mode = levelModeOf(m_levelMode);
    const int c = mode ? mode->curLevelId() : 0;
    const int n = levelStar(ELevelMode_Normal, m_forceId, m_levelId);
    const bool hard = m_levelMode == ELevelMode_Nightmare;
    const bool general3 = m_stageIndex % 3 == 0;
    const bool hardPlace = m_stageIndex == 9 || m_stageIndex == 15;
    const bool soldierPassed = m_levelMode == ELevelMode_Normal && !general3 && m_levelId < c;
    if (soldierPassed)
        setButtonLooks(m_soldier.button, detail("stage_passed.png"), detail("stage_passed.png"), detail("stage_passed.png"));
    else
        setButtonLooks(m_soldier.button, detail("stage_normal.png"), detail("stage_press.png"), detail("stage_disable.png"));
    if (m_soldier.plain) m_soldier.plain->setTexture(detail(soldierPassed ? "stage_passed.png" : "stage_normal.png"));
    setShown(m_boss, m_stageIndex == 15);
    if (m_boss) m_boss->setTexture(detail(hard ? "hardTitle.png" : "boss.png"));
    setShown(m_nightmare, hard);
    const bool generalShown = hard ? hardPlace : general3;
    setShown(m_general.node, generalShown);
    setShown(m_soldier.node, !generalShown);
    // Back in colour first; a locked state greys it again.
    m_greyed = false;
    for (Layer* l : {&m_soldier, &m_general}) setGreyTree(l->node, false);
    const bool locked = (m_levelMode == ELevelMode_Elite && n == 0) || c < m_levelId ||
                        (m_levelMode == ELevelMode_Elite && !general3) || (hard && !hardPlace);
    if (locked) {
        setLocked();
    } else {
        for (Layer* l : {&m_soldier, &m_general}) {
            setShown(l->button, true);
            setShown(l->plain, false);
        }
        showArrows(m_levelId == c, hard);
    }
    const int won = levelStar(m_levelMode, m_forceId, m_levelId);
    int shownStars = 0;
    for (int k = 0; k < 3; ++k) {
        setShown(m_stars[k], k < won);
        if (k < won) ++shownStars;
    }
    // The shown stars centred on the middle star's place.
    for (int k = 0; k < shownStars; ++k)
        if (m_stars[k]) m_stars[k]->setPositionX(m_middleStarX + (static_cast<float>(k) - (shownStars - 1) / 2.0f) * m_starStep);
    if (enterWay == EForceEnterWay::FragWay) {
        // The stage the followed where-to-obtain line names, as its handler keeps it.
        const kqCampaignLevel followed =
            g_Self && g_Self->kGetWayHandler ? g_Self->kGetWayHandler->followedCampaignLevel() : kqCampaignLevel{};
        const bool linked = followed == kqCampaignLevel{m_levelMode, m_forceId, m_levelId};
        showArrows(linked, hard);
    }
}

void kqWarLevelTag::onTouch() {
    const kqLevelMode* mode = levelModeOf(m_levelMode);
    const int c = mode ? mode->curLevelId() : 0;
    // A won soldier stage is finished for good.
    if (m_levelMode == ELevelMode_Normal && m_stageIndex % 3 != 0 && m_levelId < c) return;
    if (m_greyed) return;
    const int m = m_levelMode, f = m_forceId, l = m_levelId;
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
    panel->m_panelNode = panelNode;
    for (int place = 1; place <= 15; ++place) {
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqWarLevelTag::kLayout);
        panel->m_stages[place] = kqWarLevelTag::create(node ? node.get() : nullptr, place);
    }
    return panel;
}

void kqWarForceLevelPanel::gotoForce(int mode, int forceId, int enterWay) {
    if (!visibleForce(mode, forceId)) return;
    m_levelMode = mode;
    m_curForceId = forceId;
    engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create();
    engine::RefPtr<engine::Node> layout = reader->readNodeGraphFromFile("warforce_" + std::to_string(forceId));
    engine::Node* holder = layout && !layout->getChildren().empty() ? layout->getChildren().front().get() : nullptr;
    for (auto& tag : m_stages)
        if (tag && tag->getParent()) tag->removeFromParentAndCleanup(false);
    m_titleNightmare = holder ? holder->getChildByTag(kTagTitleNightmare) : nullptr;
    m_title = holder ? holder->getChildByTag(kTagTitleSprite) : nullptr;
    if (holder) {
        for (int place : orderOf(forceId)) {
            auto* spot = child<engine::ControlButton>(holder, place);
            kqWarLevelTag* tag = m_stages[place].get();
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
    if (m_panelNode) {
        if (m_content) m_content->removeFromParent();
        m_content = layout;
        if (m_content) m_panelNode->addChild(m_content.get());
    }
    refreshStages(enterWay);
}

void kqWarForceLevelPanel::refreshStages(int enterWay) {
    for (int place = 1; place <= 15; ++place)
        if (m_stages[place]) m_stages[place]->refresh(enterWay);
    setShown(m_titleNightmare, m_levelMode == ELevelMode_Nightmare);
    setGreyTree(m_title, m_levelMode == ELevelMode_Nightmare);
}

void kqWarForceLevelPanel::hideTagFinger(int place) {
    if (place < 1 || place > 15 || !m_stages[place]) return;
    // Back at rest, wherever the bob had taken them: a guide's finger stands by the arrow.
    for (const kqWarLevelTag::Layer* l : {&m_stages[place]->soldier(), &m_stages[place]->general()}) {
        stopArrow(l->arrow);
        if (l->arrow) l->arrow->setPosition(l->arrowRest);
    }
}

engine::Sprite* kqWarForceLevelPanel::getTagFinger(int place) const {
    if (place < 1 || place > 15 || !m_stages[place]) return nullptr;
    return m_stages[place]->general().arrow;
}

// ---- kqWarForceStarItem ---------------------------------------------------------------------

engine::RefPtr<kqWarForceStarItem> kqWarForceStarItem::create(engine::Node* layoutNode) {
    auto item = engine::make<kqWarForceStarItem>();
    if (!layoutNode) return item;
    item->setContentSize(layoutNode->getContentSize());
    item->addChild(layoutNode);
    item->m_btnBox = child<engine::ControlButton>(layoutNode, kTagBox);
    item->m_label = child<engine::Label>(layoutNode, kTagBoxLabel);
    item->m_glow = child<engine::Sprite>(layoutNode, kTagGlow);
    if (item->m_glow) {
        item->m_glow->setVisible(false);
        item->m_glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(5, 360)).get());
    }
    kqWarForceStarItem* self = item.get();
    onClick(item->m_btnBox, [self] { self->onTouchBox(); });
    return item;
}

int kqWarForceStarItem::threshold() const {
    return m_levelMode == ELevelMode_Nightmare ? m_starCount / 2 - 1 : m_starCount;
}

void kqWarForceStarItem::refresh(int mode, int force, int count) {
    m_levelMode = mode;
    m_forceId = force;
    m_starCount = count;
    const int t = threshold();
    kqWarPathHandler* c = campaign();
    const int s = c ? c->getForceStarCount(mode, force).first : 0;
    const bool taken = c && c->isGetForceAward(mode, force, t);
    setText(m_label, std::to_string(std::min(s, t)) + "/" + std::to_string(t));
    m_boxStatus = taken ? 3 : s < t ? 1 : 2;
    char picture[64];
    std::snprintf(picture, sizeof picture, "%d%d", boxNumber(), m_boxStatus);
    const std::string path = std::string("image/icon/task/giftbox") + picture + ".png";
    kqUtil::setNormalSprite(m_btnBox, path);
    kqUtil::setHighlightSprite(m_btnBox, path);
    setShown(m_glow, m_boxStatus == 2);
}

void kqWarForceStarItem::onTouchBox() {
    if (m_boxStatus == 3) {
        showToast(kStrClaimed);
        return;
    }
    const int m = m_levelMode, f = m_forceId, box = boxNumber();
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
    m_background = child<engine::Sprite>(root, kTagBackground);
    m_pnlForce = kqWarForceLevelPanel::create(root->getChildByTag(kTagPanel));
    m_starLayer = root->getChildByTag(kTagStarLayer);
    m_title = child<engine::Label>(m_starLayer, kTagTitle);
    m_modeTag = child<engine::Sprite>(m_starLayer, kTagModeTag);
    m_btnLeft = child<engine::ControlButton>(root, kTagLeft);
    m_btnRight = child<engine::ControlButton>(root, kTagRight);
    m_arrowLeft = child<engine::Sprite>(root, kTagLeftArrow);
    m_arrowRight = child<engine::Sprite>(root, kTagRightArrow);
    onClick(m_btnLeft, [this] { onLeft(); });
    onClick(m_btnRight, [this] { onRight(); });
    for (engine::Sprite* arrow : {m_arrowLeft, m_arrowRight})
        if (arrow)
            arrow->runAction(engine::RepeatForever::create(
                                 engine::Sequence::create({engine::FadeTo::create(kArrowFadeSeconds, 20),
                                                           engine::FadeTo::create(kArrowFadeSeconds, 200)}))
                                 .get());
    // The three boxes take the places of the layer's placeholders 1 to 3.
    engine::RefPtr<kqWarForceStarItem>* boxes[3] = {&m_forceStarAward5, &m_forceStarAward10, &m_forceStarAward15};
    for (int k = 0; k < 3; ++k) {
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqWarForceStarItem::kLayout);
        *boxes[k] = kqWarForceStarItem::create(node ? node.get() : nullptr);
        engine::Node* spot = m_starLayer ? m_starLayer->getChildByTag(k + 1) : nullptr;
        if (spot) {
            (*boxes[k])->setPosition(spot->getPosition());
            m_starLayer->addChild(boxes[k]->get());
            spot->removeFromParent();
        }
    }
    useBackground(false, false);
    m_moneyPanel = createMoneyPanel({EResIconType::SaoDang, EResIconType::Tili, EResIconType::Nightmare, EResIconType::Diamond},
                                  [this] { onCustomHide(); });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    // On the 960 x 640 frame the star boxes leave it no room.
    const bool frame960 = g_Layout && g_Layout->FRAME_WIDTH == 960 && g_Layout->FRAME_HEIGHT == 640;
    if (m_starLayer && !frame960) addBtnChat(m_starLayer);
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { onBattleEnd(); }, kqGameEvent::Event_LevelBattleEnd);
        g_GameEventMgr->registerEvent(this, [this] { updateStarPanel(); }, kqGameEvent::Event_ForceStarAwardObtain_Ack);
    }
    return true;
}

void kqWarForceWnd::playOpeningStory(int force) {
    const kqLevelMode* normal = levelModeOf(ELevelMode_Normal);
    if (!normal) return;
    const int c = normal->curForceId();
    if (c <= 1 || force != c || normal->curLevelId() != kqLevelMode::levelIdOf(c, 1)) return;
    if (storedStoryForce() == c) return;
    m_configWarForceId = c;
    onWndStack([c](kqWndStack& stack) {
        // The force's story is plot force + 1; the force is stored once it is over.
        kqWnd::showGuidePlotWnd(stack, c + 1, [c] {
            kqGameCore::Instance().setConfigValue(storyKey(), c);
            kqGameCore::Instance().saveConfig();
        });
    });
}

void kqWarForceWnd::gotoForce(int mode, int force, int way) {
    m_enterWay = way > 0 ? way : EForceEnterWay::Normal;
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
    if (m_background) m_background->setTexture(detail("bg_") + bg + ".jpg");
    m_levelMode = mode;
    m_forceId = force;
    if (m_pnlForce) m_pnlForce->gotoForce(mode, force, m_enterWay);
    const rvForceRecord* record = forceRecord(force);
    setText(m_title, record ? record->name : "");
    if (m_modeTag)
        m_modeTag->setTexture(detail(mode == ELevelMode_Elite ? "tag_elite.png" : mode == ELevelMode_Nightmare ? "tag_hard.png" : "tag_normal.png"));
    updateArrowVisible();
    updateStarPanel();
}

void kqWarForceWnd::onLeft() { gotoForce(m_levelMode, m_forceId - 1, m_enterWay); }

void kqWarForceWnd::onRight() {
    if (!visibleForce(m_levelMode, m_forceId + 1)) {
        showToast(m_levelMode == ELevelMode_Normal ? kStrNextHiddenNormal : kStrHidden);
        return;
    }
    gotoForce(m_levelMode, m_forceId + 1, m_enterWay);
}

void kqWarForceWnd::onCustomHide() {
    engine::RefPtr<kqWarForceWnd> hold(this);
    hide();
    if (m_enterWay == EForceEnterWay::Normal) {
        const int mode = m_levelMode;
        onWndStack([mode](kqWndStack& stack) { kqWnd::showWarPath(stack, mode); });
    }
}

void kqWarForceWnd::updateStarPanel() {
    if (m_forceId < 0) return;
    if (m_forceStarAward5) m_forceStarAward5->refresh(m_levelMode, m_forceId, 5);
    if (m_forceStarAward10) m_forceStarAward10->refresh(m_levelMode, m_forceId, 10);
    if (m_forceStarAward15) m_forceStarAward15->refresh(m_levelMode, m_forceId, 15);
}

std::pair<bool, bool> kqWarForceWnd::neighbourArrows(int forceId) {
    const kqForceTable* table = kqTables::find<kqForceTable>();
    const int minForce = table && !table->records.empty() ? table->records.begin()->first : 1;
    const int maxForce = table && !table->records.empty() ? table->records.rbegin()->first : 1;
    return {forceId - 1 >= minForce, forceId + 1 <= maxForce};
}

void kqWarForceWnd::updateArrowVisible() {
    const auto [left, right] = neighbourArrows(m_forceId);
    setShown(m_btnLeft, left);
    setShown(m_arrowLeft, left);
    setShown(m_btnRight, right);
    setShown(m_arrowRight, right);
}

void kqWarForceWnd::hideTagFinger(int place) {
    if (m_pnlForce) m_pnlForce->hideTagFinger(place);
}

engine::Sprite* kqWarForceWnd::getTagFinger(int place) const { return m_pnlForce ? m_pnlForce->getTagFinger(place) : nullptr; }

void kqWarForceWnd::setBackGroundUI(bool visible) {
    setShown(m_starLayer, visible);
    setShown(m_title, visible);
    if (m_pnlForce) setShown(m_pnlForce->panelNode(), visible);
    if (m_moneyPanel) setShown(m_moneyPanel->node().get(), visible);
}

void kqWarForceWnd::onBattleEnd() {
    if (m_pnlForce) m_pnlForce->refreshStages(m_enterWay);
    updateStarPanel();
    updateArrowVisible();
    kqScreens::show(kqShowBalance{kqCombatResult::runningOutcome()});
}

kqWarForceStarItem* kqWarForceWnd::starBox(int starCount) const {
    switch (starCount) {
        case 5: return m_forceStarAward5.get();
        case 10: return m_forceStarAward10.get();
        case 15: return m_forceStarAward15.get();
        default: return nullptr;
    }
}

void kqWarForceWnd::onFrameUpdate(double) {
    if (isShow()) updateChatNotify();
}

void kqWarForceWnd::doDestroy() {
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LevelBattleEnd);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ForceStarAwardObtain_Ack);
    }
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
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
