/*
 * Draws a sign-in calendar next to the hero it rewards, with the hero's fragments, type, aptitude
 * and stars. The create method looks up the nodes, builds the avatar and fills a table with rows
 * of day cells; it has to run first, as the other methods work on what it stored. The refresh
 * method redraws everything through refreshDetail and then scrolls to the current row. All values
 * are read afresh from SignDaysInfo in g_GameData. The page listens for the daily sign answer from
 * create until free.
 */
#include "game/gamelogic/activity/kqActivityWnd_Sign.hpp"
#include "game/gamelogic/activity/kqActivityRows.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrFragments = 400245, kStrDaysLeft = 400246;
constexpr float kPedestalScale = 0.8f, kShadowScale = 0.6f, kHeroScale = 1.4f, kAptitudeScale = 0.5f;
constexpr float kShadowRise = 130, kHeroRise = 125;

// Gives a record in either case, kqRecord::none() when there is no game data, so callers read
// fields without a null check.
const Json& signRecord() { return g_GameData ? kqRecord::at(*g_GameData, "SignDaysInfo") : kqRecord::none(); }

// Fragment counts come as doubles, and std::to_string would print 12.0 as "12.000000"; the cast
// gives "12" and cuts off a fraction.
std::string wholeText(double n) { return std::to_string(static_cast<long long>(n)); }

}  // namespace

kqActivityWnd_Sign::kqActivityWnd_Sign() = default;
kqActivityWnd_Sign::~kqActivityWnd_Sign() = default;

// Days count from 1, so day 1 is m_items[0]; day 0 or one past the last cell gives null.
kqSignItem* kqActivityWnd_Sign::item(int day) const {
    return day >= 1 && static_cast<size_t>(day) <= m_items.size() ? m_items[static_cast<size_t>(day - 1)].get() : nullptr;
}

engine::Sprite* kqActivityWnd_Sign::star(int k) const {
    return k >= 1 && k <= 5 ? m_spriteStars[static_cast<size_t>(k - 1)] : nullptr;
}

// Safe to leave early without a layer: the members keep their defaults. A missing hero or days
// panel leaves its own nodes null while the rest of the page is still built.
void kqActivityWnd_Sign::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    m_node = layer;
    if (!layer) return;
    engine::Node* hero = layer->getChildByTag(kTagHero);
    m_lbFragCount = child<engine::Label>(hero, kTagFrag);
    m_nodeAvatar = hero ? hero->getChildByTag(kTagAvatar) : nullptr;
    m_btnAvatarTouch = child<engine::ControlButton>(hero, kTagAvatarTouch);
    m_qualityRoot = hero ? hero->getChildByTag(kTagStars) : nullptr;
    for (int k = 1; k <= 5; ++k) m_spriteStars[static_cast<size_t>(k - 1)] = child<engine::Sprite>(m_qualityRoot, k);
    // The third of five stars is the middle one. Its x is read here, before showStars first runs,
    // so it is the layout's own centre.
    if (m_spriteStars[2]) m_centerPos = m_spriteStars[2]->getPositionX();
    m_spriteType = child<engine::Sprite>(hero, kTagType);
    m_lbName = child<engine::Label>(hero, kTagName);
    ui::setTTFStroke(m_lbName);
    m_bmAptitude = kqRankDigits::replace(hero ? hero->getChildByTag(kTagAptitude) : nullptr, kAptitudeScale);
    if (m_nodeAvatar) {
        m_pingTai = createUIAnimation2();
        m_pingTai->refresh(std::string(kPedestal) + ".json", std::string(kPedestal) + ".atlas");
        m_pingTai->setAnimation("animation", true);
        m_pingTai->setScale(kPedestalScale);
        m_nodeAvatar->addChild(m_pingTai.get());
        m_spriteShadow = engine::Sprite::create("image/combat/yingzi.png");
        if (m_spriteShadow) {
            m_spriteShadow->setScale(kShadowScale);
            m_spriteShadow->setPosition({0, kShadowRise});
            m_nodeAvatar->addChild(m_spriteShadow.get());
        }
        m_heroAvatar = createUIAnimation2();
        m_heroAvatar->setScale(kHeroScale);
        // Turned about its vertical axis, to face the calendar.
        m_heroAvatar->setScaleX(-kHeroScale);
        m_heroAvatar->setPosition({0, kHeroRise});
        // Order 1 draws the hero in front of the pedestal and the shadow, which are added with the
        // default order.
        m_nodeAvatar->addChild(m_heroAvatar.get(), 1);
    }
    kqNodeKit::onClick(m_btnAvatarTouch, [this] { onAvatarTouch(); });

    engine::Node* days = layer->getChildByTag(kTagDays);
    m_layerContainer = days ? days->getChildByTag(kTagContainer) : nullptr;
    m_lbSignDays = child<engine::Label>(days, kTagSignDays);
    m_lbMaxSignDays = child<engine::Label>(days, kTagMaxSignDays);
    m_lbTemp = child<engine::Label>(days, kTagTemp);
    for (engine::Label* l : {m_lbSignDays, m_lbMaxSignDays, m_lbTemp}) ui::setTTFStroke(l);

    m_tableViewHelper = kqTableViewHelper::create();
    if (m_layerContainer) {
        const engine::Size size = m_layerContainer->getContentSize();
        // The content is as tall as all kRows rows, while the view is only the container's size;
        // the difference is what can be scrolled.
        m_tableView = m_tableViewHelper->createTableView({size.width, kRowHeight * kRows}, size, 1);
        if (m_tableView) m_layerContainer->addChild(m_tableView);
        engine::RefPtr<kqTableViewHelper> rows = kqTableViewHelper::create();
        engine::RefPtr<kqTableViewHelper> cells = kqTableViewHelper::create();
        // The two layouts fail differently: without the row layout plain nodes carry the cells,
        // but without the cell layout the loop makes no rows or days at all.
        const bool haveRows = rows->loadLayoutFile(kRowLayout), haveCells = cells->loadLayoutFile(kqSignItem::kLayout);
        engine::Node* row = nullptr;
        for (int day = 1; day <= kDays && haveCells; ++day) {
            // True for day 1 and then once every kPerRow days, so a row is opened just before its
            // first cell needs it.
            if ((day - 1) % kPerRow == 0) {
                engine::RefPtr<engine::Node> line = haveRows ? rows->readLayoutNode() : nullptr;
                if (!line) line = engine::Node::create();
                line->setContentSize({size.width, kRowHeight});
                m_rows.push_back(line);
                m_tableViewHelper->addCell(line.get());
                row = line.get();
            }
            engine::RefPtr<engine::Node> layout = cells->readLayoutNode();
            engine::RefPtr<kqSignItem> cell = kqSignItem::create(layout.get(), day);
            if (!cell) continue;
            // The column counts from 0: the first day of a row sits at x 0, the second at
            // kCellStep.
            cell->setPosition({static_cast<float>((day - 1) % kPerRow) * kCellStep, 0});
            if (row) row->addChild(cell.get());
            m_items.push_back(cell);
        }
        // Runs once, after all rows are in the helper.
        m_tableViewHelper->refreshTabelView();
        if (priorityButton) m_tableViewHelper->setTouchPriority(priorityButton->getTouchPriority());
    }
    // The handler holds a bare pointer to the page, which therefore has to call free before it is
    // destroyed.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onSignAck(); }, kqGameEvent::Event_EveryDaySign_Ack);
}

void kqActivityWnd_Sign::refresh() {
    refreshDetail();
    // Finds the row of the next day to sign, counting rows from 1. With 0 days signed that is row
    // 1; with exactly kPerRow signed the first row is full and the result is 2. A negative count
    // is treated as 0.
    const int row = std::max(kqRecord::intNumber(signRecord(), "SignDayCount"), 0) / kPerRow + 1;
    kqUtil::setTableViewOffset(m_tableView, 1, kTableViewFillTopDown, kShownRows, kRows, kRowHeight, row);
}

// Redraws the cells and the hero without moving the table, so the player's scroll position stays.
void kqActivityWnd_Sign::refreshDetail() {
    for (auto& cell : m_items) cell->refresh();
    const Json& info = signRecord();
    const Json& hero = kqRecord::at(info, "SignHeroInfo");
    const int templateId = kqRecord::intNumber(hero, "TemplateId");
    // Before the player's own role or its fragment handler exists, both counts show as 0.
    kqFragHandler* frags = g_Self ? g_Self->kFragHandler.get() : nullptr;
    const double owned = frags ? frags->getHeroFragCount(templateId) : 0;
    const double needed = frags ? frags->getHeroComposeNeeds(templateId).needFrag : 0;
    setText(m_lbFragCount, getStringTable(kStrFragments) + wholeText(owned) + "/" + wholeText(needed));
    kqActivityRows::drawHero(templateId, m_heroAvatar.get(), m_lbName, m_spriteType, m_bmAptitude);
    setText(m_lbSignDays, std::to_string(std::max(kqRecord::intNumber(info, "SignDayCount"), 0)));
    // The days left never show below 1: a LeftDays of 0 or less reads as 1, while 5 stays 5.
    setText(m_lbMaxSignDays,
            kqUtil::formatString(getStringTable(kStrDaysLeft), {std::max(kqRecord::intNumber(info, "LeftDays"), 1)}));
    // Has to be stored before the next call, which takes the number of stars from this member.
    m_starCount = kqRecord::intNumber(hero, "Star");
    RefreshHeroStarLevel();
}

void kqActivityWnd_Sign::RefreshHeroStarLevel() { kqActivityRows::showStars(m_spriteStars, m_starCount, m_centerPos); }

// Looks the hero up at the touch, so it follows a change of the record since the last redraw. The
// id is copied into the function given to the window stack, which then needs nothing from the
// page.
void kqActivityWnd_Sign::onAvatarTouch() {
    const int templateId = kqRecord::intNumber(kqRecord::at(signRecord(), "SignHeroInfo"), "TemplateId");
    onWndStack([templateId](kqWndStack& stack) { kqWnd::showHeroGetWay(stack, templateId); });
}

void kqActivityWnd_Sign::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_EveryDaySign_Ack);
    // Ends a touch that may still be held on a day cell when the page closes.
    for (auto& cell : m_items) cell->onTouchEnd();
}
