/*
 * Draws the login award list and its hero panel straight from the "LoginAwardInfo" record in
 * g_GameData, which is looked up again at each drawing. The page's create binds the nodes, and the
 * first refresh builds the rows; later ones redraw them in place while the number of entries stays
 * the same. A claim starts in a row's onGet, which only sends a request. The change on screen
 * comes with Event_LoginAward_Ack, to which both the rows and the page listen. The page's free
 * ends these registrations.
 */
#include "game/gamelogic/activity/kqActivityWnd_SignAccum.hpp"
#include "game/gamelogic/activity/kqActivityRows.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/ui/kqTimeLabel.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

// The shadow and the figure share kAccumHeroRise, so changing it moves both together above the
// pedestal.
constexpr float kAccumDayScale = 0.6f, kTitleDayScale = 0.7f, kAccumAptitudeScale = 0.5f, kAccumHeroScale = 1.4f,
                kAccumPedestalScale = 0.7f, kAccumShadowScale = 0.6f, kAccumHeroRise = 110;
constexpr int kStrCountDownTail = 400265;
// The list scrolls from the third row on.
constexpr int kAccumFirstPage = 3;

// Without game data this gives the none record, so the helpers below have a reference to read from
// in either case.
const Json& loginAwardInfo() { return g_GameData ? kqRecord::at(*g_GameData, "LoginAwardInfo") : kqRecord::none(); }
const Json& loginAwardList() { return kqRecord::at(loginAwardInfo(), "LoginAwardList"); }
size_t loginAwardCount() { return loginAwardList().is_array() ? loginAwardList().size() : 0; }
// Entries count from 1: with 7 in the list, 1 gives list[0], 7 gives list[6], and 0 or 8 give
// nullptr. The pointer leads into g_GameData, so callers look it up afresh and do not keep it.
const Json* loginAwardEntry(int i) {
    const Json& list = loginAwardList();
    return list.is_array() && i >= 1 && static_cast<size_t>(i) <= list.size() ? &list[static_cast<size_t>(i - 1)] : nullptr;
}

}  // namespace

// ---- kqSignAccumLine ---------------------------------------------------------------------------

engine::RefPtr<kqSignAccumLine> kqSignAccumLine::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto line = engine::make<kqSignAccumLine>();
    // The click handler holds a raw pointer, not a RefPtr, so the row is not kept alive by its own
    // button.
    const kqActivityRows::RowParts parts = kqActivityRows::bindRow(line.get(), layoutNode, [raw = line.get()] { raw->onGet(); });
    line->m_lbDay = parts.number;
    line->m_spriteGeted = parts.geted;
    line->m_btnGet = parts.get;
    line->m_accumTitle = parts.accumTitle;
    line->m_upgradeTitle = parts.upgradeTitle;
    kqActivityRows::placeCells(parts.content, line->m_cells, kqSignAccumItem::kLayout,
                               [](engine::Node* node) { return kqSignAccumItem::create(node); });
    // An ack redraws the row with the index of its last refresh. Before the first refresh that
    // index is 0, which has no entry, so the row would just hide.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(line.get(), [raw = line.get()] { raw->refresh(raw->m_index); }, kqGameEvent::Event_LoginAward_Ack);
    return line;
}

// The page may already have called free on this row, so free can run twice for it.
kqSignAccumLine::~kqSignAccumLine() { free(); }

kqSignAccumItem* kqSignAccumLine::cell(int k) const { return k >= 1 && k <= 3 ? m_cells[static_cast<size_t>(k - 1)].get() : nullptr; }

// Puts the row in one of four states. With LoginCount 3, an entry with ObtainState 1 shows the
// claimed mark, one with IsObtain 1 the live button, and one with AwardDays 5 the grey button. An
// entry that is neither claimed nor claimable but whose AwardDays is reached shows neither mark
// nor button.
void kqSignAccumLine::refresh(int i) {
    m_index = i;
    const Json* entry = loginAwardEntry(i);
    if (!entry) {
        setVisible(false);
        return;
    }
    setVisible(true);
    for (int k = 1; k <= 3; ++k)
        if (kqSignAccumItem* c = cell(k)) c->refresh(i, k);
    const bool claimed = kqRecord::intNumber(*entry, "ObtainState") == 1;
    const bool claimable = !claimed && kqRecord::intNumber(*entry, "IsObtain") == 1;
    const bool locked = !claimed && !claimable &&
                        kqRecord::number(loginAwardInfo(), "LoginCount") < kqRecord::number(*entry, "AwardDays");
    setShown(m_spriteGeted, claimed);
    setShown(m_btnGet, claimable || locked);
    // Called with false as well, so that a row drawn grey before gets its colour back once it can
    // be claimed.
    kqNodeKit::setGray(m_btnGet, locked);
    // The number drawn is the row's place in the list, while the lock test above and the claim
    // request use the entry's AwardDays.
    kqRankDigits::show(m_lbDay, i);
    setShown(m_accumTitle, true);
    setShown(m_upgradeTitle, false);
}

void kqSignAccumLine::onGet() {
    const Json* entry = loginAwardEntry(m_index);
    // Only a claimable row claims: a grey one answers nothing.
    if (!entry || kqRecord::intNumber(*entry, "ObtainState") == 1 || kqRecord::intNumber(*entry, "IsObtain") != 1) return;
    // For a hero award, AwardCount is the star level and not an amount: AwardId 1203 with
    // AwardCount 3 becomes TemplateId 1203, Star 3. Other award types are left out, so the array
    // may be empty.
    Json heroes = Json::array();
    kqRecord::forEach(kqRecord::at(*entry, "AwardItemList"), [&](const Json& award) {
        if (kqRecord::intNumber(award, "AwardType") == EAwardType_Hero)
            heroes.push_back({{"TemplateId", kqRecord::intNumber(award, "AwardId")}, {"Star", kqRecord::intNumber(award, "AwardCount")}});
    });
    // Handed over before the request goes out, so the gift handler has the heroes by the time an
    // answer can arrive.
    if (g_Self && g_Self->kGiftHandler) g_Self->kGiftHandler->holdAwardHeroes(std::move(heroes));
    kqNetMsgGift::LoginAward_Req(kqRecord::intNumber(*entry, "AwardDays"));
}

void kqSignAccumLine::free() {
    // The manager is tested because the destructor also comes through here, possibly when there is
    // none.
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LoginAward_Ack);
}

// ---- kqActivityWnd_SignAccum ---------------------------------------------------------------------

kqActivityWnd_SignAccum::kqActivityWnd_SignAccum() = default;
// Defaulted here and not in the header, where kqTimeLabel is only declared: the unique_ptr needs
// the full type to delete it.
kqActivityWnd_SignAccum::~kqActivityWnd_SignAccum() = default;

kqSignAccumLine* kqActivityWnd_SignAccum::item(int i) const {
    return i >= 1 && static_cast<size_t>(i) <= m_items.size() ? m_items[static_cast<size_t>(i - 1)].get() : nullptr;
}
engine::Sprite* kqActivityWnd_SignAccum::star(int k) const { return k >= 1 && k <= 5 ? m_stars[static_cast<size_t>(k - 1)] : nullptr; }

// Binds the nodes and sets up the hero's figure, but draws no award data; that waits for refresh.
// Missing children leave their members null.
void kqActivityWnd_SignAccum::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    m_layer = layer;
    m_btnPriority = priorityButton;
    if (!layer) return;
    m_listArea = layer->getChildByTag(kTagList);
    engine::Node* hero = layer->getChildByTag(kTagHero);
    engine::Node* title = hero ? hero->getChildByTag(kTagTitle) : nullptr;
    m_lbTitleDay = kqRankDigits::replace(title ? title->getChildByTag(kTagTitleDay) : nullptr, kTitleDayScale);
    m_nodeAvatar = hero ? hero->getChildByTag(kTagAvatar) : nullptr;
    if (m_nodeAvatar) {
        engine::RefPtr<kqUIAnimation2> pedestal = createUIAnimation2();
        pedestal->refresh(std::string(kPedestal) + ".json", std::string(kPedestal) + ".atlas");
        pedestal->setAnimation("animation", true);
        pedestal->setScale(kAccumPedestalScale);
        m_nodeAvatar->addChild(pedestal.get());
        // Pedestal and shadow are kept in no member, since later drawings change only the figure.
        // A shadow that fails to load is left out.
        if (engine::RefPtr<engine::Sprite> shadow = engine::Sprite::create("image/combat/yingzi.png")) {
            shadow->setScale(kAccumShadowScale);
            shadow->setPosition({0, kAccumHeroRise});
            m_nodeAvatar->addChild(shadow.get());
        }
        m_heroAvatar = createUIAnimation2();
        m_heroAvatar->setScale(kAccumHeroScale);
        // Has to follow setScale, which sets both axes and would undo the mirroring.
        m_heroAvatar->setScaleX(-kAccumHeroScale);  // mirrored, facing the list
        m_heroAvatar->setPosition({0, kAccumHeroRise});
        m_nodeAvatar->addChild(m_heroAvatar.get(), 1);
    }
    kqNodeKit::onClick(child<engine::ControlButton>(hero, kTagTouch), [this] { onAvatarTouch(); });
    engine::Node* stars = hero ? hero->getChildByTag(kTagStars) : nullptr;
    for (int k = 1; k <= 5; ++k) m_stars[static_cast<size_t>(k - 1)] = child<engine::Sprite>(stars, k);
    // The third of the five stars marks the middle of the row. Its x is read now, before drawHero
    // first hands the stars to showStars; without that star the centre stays 0.
    if (m_stars[2]) m_centerPos = m_stars[2]->getPositionX();
    m_lbName = child<engine::Label>(hero, kTagName);
    m_spriteType = child<engine::Sprite>(hero, kTagType);
    m_bmAptitude = kqRankDigits::replace(hero ? hero->getChildByTag(kTagAptitude) : nullptr, kAccumAptitudeScale);
    m_spriteGeted = hero ? hero->getChildByTag(kTagGeted) : nullptr;
    m_lbCountDown = child<engine::Label>(hero, kTagCountDown);
    // The count-down is never started here: it stays empty.
    if (m_lbCountDown) m_countDown = kqTimeLabel::create(m_lbCountDown, "", getStringTable(kStrCountDownTail));
    // Rows redraw themselves on this event too, but only the page can notice a changed number of
    // entries and scroll the list.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LoginAward_Ack);
}

void kqActivityWnd_SignAccum::buildList() {
    // The old rows stop listening before rebuildList replaces them, without waiting for their
    // destructors.
    for (auto& line : m_items) line->free();
    m_tableView = kqActivityRows::rebuildList(m_listArea, m_tableViewHelper, m_tableView, m_items, loginAwardCount(),
                                              [](engine::Node* node) { return kqSignAccumLine::create(node); });
    // With no list view the panel stays undrawn, and the next refresh tries the build again
    // because m_tableView is null.
    if (!m_tableView) return;
    drawHero();
    if (m_btnPriority) m_tableViewHelper->setTouchPriority(m_btnPriority->getTouchPriority());
    scrollToLoginDay();
}

// The figure and stars come from HeroInfo, with AwardCount again as the star level. DayIndex ties
// the panel to a row: 7 takes the claimed mark from the seventh entry's ObtainState, and a day
// outside the list hides the mark.
void kqActivityWnd_SignAccum::drawHero() {
    const Json& info = kqRecord::at(loginAwardInfo(), "AwardHeroInfo");
    const Json& hero = kqRecord::at(info, "HeroInfo");
    kqActivityRows::drawHero(kqRecord::intNumber(hero, "AwardId"), m_heroAvatar.get(), m_lbName, m_spriteType, m_bmAptitude);
    const int dayIndex = kqRecord::intNumber(info, "DayIndex");
    const Json* dayEntry = loginAwardEntry(dayIndex);
    setShown(m_spriteGeted, dayEntry && kqRecord::intNumber(*dayEntry, "ObtainState") == 1);
    kqRankDigits::show(m_lbTitleDay, dayIndex);
    if (m_countDown) m_countDown->clear();
    kqActivityRows::showStars(m_stars, kqRecord::intNumber(hero, "AwardCount"), m_centerPos);
}

// LoginCount serves as the row number to bring into view. This runs after a build and after a
// redraw, so a claim also returns the list to that row.
void kqActivityWnd_SignAccum::scrollToLoginDay() {
    kqUtil::setTableViewOffset(m_tableView, 1, kTableViewFillTopDown, kAccumFirstPage, static_cast<int>(m_items.size()),
                               kqSignAccumLine::kHeight, kqRecord::intNumber(loginAwardInfo(), "LoginCount"));
}

void kqActivityWnd_SignAccum::refresh() {
    // With 7 rows and 7 entries the rows are reused; an eighth entry, or a list view not yet
    // built, leads to a full rebuild. That path needs no redraw or scroll afterwards, hence the
    // return.
    if (m_items.size() != loginAwardCount() || !m_tableView) {
        buildList();
        return;
    }
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->refresh(static_cast<int>(i) + 1);
    scrollToLoginDay();
}

void kqActivityWnd_SignAccum::onAvatarTouch() {
    // The id is read at the touch and captured by value, so the callback does not depend on the
    // record or the page.
    const int templateId =
        kqRecord::intNumber(kqRecord::at(kqRecord::at(loginAwardInfo(), "AwardHeroInfo"), "HeroInfo"), "AwardId");
    onWndStack([templateId](kqWndStack& stack) { kqWnd::showHeroGetWay(stack, templateId); });
}

void kqActivityWnd_SignAccum::free() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LoginAward_Ack);
    for (auto& line : m_items) line->free();
}
