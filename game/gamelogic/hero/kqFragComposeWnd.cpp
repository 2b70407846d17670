/*
 * Fills and drives two compose windows that share one layout and one set of widgets. The common
 * base loads the layout, wires the buttons and draws the pair of pictures, while each window
 * supplies its own refresh(), onCompose() and answer handler. refresh() has to come before
 * onCompose(), which works from what refresh() stored. A sent request leaves the window open; a
 * later game event hides it. Events are registered in init() and unregistered in doDestroy().
 */
#include "game/gamelogic/hero/kqFragComposeWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqNetMsgBag.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

// Null while there is no player role; callers then fall back to zero counts and needs.
const kqFragHandler* frags() { return g_Self ? g_Self->kFragHandler.get() : nullptr; }

// An empty path leaves the sprite with the texture it had.
void setPicture(engine::Sprite* sprite, const std::string& path) {
    if (sprite && !path.empty()) sprite->setTexture(path);
}

}  // namespace

// ---- what both windows share ----------------------------------------------------------------

bool kqFragComposeLayout::initLayout() {
    // A layout that does not load is the one failure reported here; widgets that are not found
    // leave their pointers null.
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_btnTouch = child<engine::ControlButton>(root, kTagTouch);
    m_panel = root->getChildByTag(kTagPanel);
    m_fragFrame = child<engine::Sprite>(m_panel, kTagFragFrame);
    m_fragIcon = child<engine::Sprite>(m_panel, kTagFragIcon);
    // showPair() gives both icons the same picture, so the two masks are what make one look like a
    // fragment and the other like the finished thing.
    if (m_fragIcon) m_fragIcon->setMaskTexture(MASK_FRAG_TEX);
    m_resultFrame = child<engine::Sprite>(m_panel, kTagResultFrame);
    m_resultIcon = child<engine::Sprite>(m_panel, kTagResultIcon);
    if (m_resultIcon) m_resultIcon->setMaskTexture(MASK_NOMRML_TEX);
    m_count = child<engine::Label>(m_panel, kTagCount);
    m_name = child<engine::Label>(m_panel, kTagName);
    m_price = child<engine::Label>(m_panel, kTagPrice);
    m_priceCaption = m_panel ? m_panel->getChildByTag(kTagPriceCaption) : nullptr;
    m_priceIcon = m_panel ? m_panel->getChildByTag(kTagPriceIcon) : nullptr;
    ui::setTTFStroke(m_name);
    kqHeroKit::glowForever(m_panel ? m_panel->getChildByTag(kTagGlow) : nullptr);
    m_btnCompose = child<engine::ControlButton>(m_panel, kTagCompose);
    ui::setButtonStroke(m_btnCompose, BTN_YELLOW_STOKE_COLOR);
    kqNodeKit::onClick(m_btnCompose, [this] {
        // Held because onCompose() is virtual and may lead to the window being hidden and released
        // before the click handler returns.
        engine::RefPtr<kqBaseWnd> hold(this);
        onCompose();
    });
    m_btnClose = child<engine::ControlButton>(m_panel, kTagClose);
    kqNodeKit::onClick(m_btnClose, [this] {
        engine::RefPtr<kqBaseWnd> hold(this);
        hide();
    });
    // A touch outside the panel closes the window; the compose button lies inside it.
    bindTouchTest(m_btnTouch, m_panel, m_btnClose);
    return true;
}

void kqFragComposeLayout::showPair(const std::string& fragFrame, const std::string& resultFrame,
                                   const std::string& icon, const std::string& name, engine::Color3B colour) {
    setPicture(m_fragFrame, fragFrame);
    setPicture(m_resultFrame, resultFrame);
    setPicture(m_fragIcon, icon);
    setPicture(m_resultIcon, icon);
    if (m_name) {
        m_name->setString(name);
        m_name->setColor(colour);
    }
}

void kqFragComposeLayout::showCount(double held, double need) {
    kqNodeKit::setText(m_count, kqNumberText(held) + "/" + kqNumberText(need));
}

// ---- equipment -----------------------------------------------------------------------------

engine::RefPtr<kqFragComposeWnd> kqFragComposeWnd::create() {
    auto wnd = engine::make<kqFragComposeWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqFragComposeWnd::init() {
    if (!initLayout()) return false;
    // Registered once the layout has loaded, so a failed init() leaves no handler behind. The
    // handler captures a plain this, which is why doDestroy() must take it out again.
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onEquipFragComposeAck(); }, kqGameEvent::Event_EquipFragCompose_Ack);
    return true;
}

void kqFragComposeWnd::refresh(const Json& fragEntry) {
    // Cleared before anything can return early, so after an entry that is no object or has no item
    // record, onCompose() refuses to send, even if an earlier entry was valid.
    m_record = nullptr;
    m_equipFragData = fragEntry;
    if (!fragEntry.is_object()) return;
    const int id = kqRecord::intNumber(fragEntry, "TemplateId", 0);
    const kqItemTable* items = kqTables::find<kqItemTable>();
    m_record = items ? items->getRecord(id) : nullptr;
    if (!m_record) return;
    // An item without a quality is drawn with the frames and colour of quality 0.
    const int quality = static_cast<int>(m_record->quality.value_or(0));
    showPair(kqColor::getEquipFragFrameTex(quality), kqColor::getEquipFrameTex(quality), m_record->getIconPath(),
             m_record->name, kqColor::getEquipColor(quality).first);
    // The first number is the fragments needed, the second the gold. onCompose() asks for the
    // first again when tapped.
    const auto [needFrag, needGold] = frags() ? frags()->getEquipComposeNeeds(id) : std::pair<double, double>{0, 0};
    showCount(kqRecord::number(fragEntry, "Count", 0.0), needFrag);
    kqNodeKit::setText(m_price, kqNumberText(needGold));
}

void kqFragComposeWnd::onCompose() {
    // Only an entry shown, with its item's record, is composed.
    if (!m_equipFragData.is_object() || !m_record) return;
    // The need is looked up afresh, but the count held is the one in the entry given to refresh(),
    // so a changed bag needs another refresh() to be noticed here.
    const int id = kqRecord::intNumber(m_equipFragData, "TemplateId", 0);
    const double need = frags() ? frags()->getEquipComposeNeeds(id).first : 0;
    // Holding exactly the need is enough: with 30 needed, 29 brings the toast and 30 sends the
    // request.
    if (kqRecord::number(m_equipFragData, "Count", 0.0) < need) {
        showToast(kStrShort);
        return;
    }
    kqNetMsgBag::EquipFragCompose_Req(id);
}

void kqFragComposeWnd::onEquipFragComposeAck() {
    // The event reaches this window while it is hidden too, and is then ignored.
    if (!isShow()) return;
    engine::RefPtr<kqBaseWnd> hold(this);
    hide();
}

void kqFragComposeWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_EquipFragCompose_Ack);
}

// ---- heroes --------------------------------------------------------------------------------

engine::RefPtr<kqFragHeroComposeWnd> kqFragHeroComposeWnd::create() {
    auto wnd = engine::make<kqFragHeroComposeWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqFragHeroComposeWnd::init() {
    if (!initLayout()) return false;
    if (g_GameEventMgr) {
        // Two events lead to the same handler. Whichever comes first hides the window, and the
        // other then finds it no longer shown and does nothing.
        g_GameEventMgr->registerEvent(this, [this] { onHeroFragComposeAck(); }, kqGameEvent::Event_Update_HeroFragInfo);
        g_GameEventMgr->registerEvent(this, [this] { onHeroFragComposeAck(); }, kqGameEvent::Event_Update_Hero);
    }
    return true;
}

void kqFragHeroComposeWnd::refresh(int heroTemplateId) {
    m_record = nullptr;
    m_heroTemplateId = heroTemplateId;
    m_record = kqHeroKit::record(heroTemplateId);
    if (!m_record) return;
    // One quality picks both frames and the name's colour, so the two pictures and the text agree.
    const int quality = kqHeroKit::number(m_record->quality);
    showPair(kqColor::getHeroFragFrameTex(quality), kqColor::getHeroFrameTex(quality), m_record->getIconPath(),
             m_record->name, kqColor::getHeroColor(quality).first);
    // The count and the need are stored here and onCompose() compares these stored values, so
    // fragments gained later count only after another refresh().
    m_heroFragCount = frags() ? frags()->getHeroFragCount(heroTemplateId) : 0;
    const kqFragHandler::HeroComposeNeeds needs =
        frags() ? frags()->getHeroComposeNeeds(heroTemplateId) : kqFragHandler::HeroComposeNeeds{};
    m_heroNeedFragCount = needs.needFrag;
    showCount(m_heroFragCount, m_heroNeedFragCount);
    kqNodeKit::setText(m_price, kqNumberText(needs.needGold));
    // A hero that costs no gold shows no price, caption or icon. All three are set both ways, so a
    // paid hero shown after a free one gets them back.
    const bool paid = needs.needGold > 0;
    setShown(m_price, paid);
    setShown(m_priceCaption, paid);
    setShown(m_priceIcon, paid);
}

void kqFragHeroComposeWnd::onCompose() {
    // The id starts at 0, so a window that has not been given a hero sends nothing.
    if (m_heroTemplateId <= 0) return;
    if (m_heroFragCount < m_heroNeedFragCount) {
        showToast(kStrShort);
        return;
    }
    // The answer then counts as a new hero, which the roster reveals.
    if (kqHeroHandler* heroes = kqHeroKit::heroes()) heroes->setNewHeroTemplateId(m_heroTemplateId);
    // The request goes last, so the new hero's id is already noted when the answer arrives. It is
    // the star upgrade request, sent with the hero's template id.
    kqNetMsgHero::UpgradeHeroStar_Req(m_heroTemplateId);
}

void kqFragHeroComposeWnd::onHeroFragComposeAck() {
    if (!isShow()) return;
    engine::RefPtr<kqBaseWnd> hold(this);
    hide();
}

// Takes out both registrations made in init(); one left behind would call into a destroyed window.
void kqFragHeroComposeWnd::doDestroy() {
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_HeroFragInfo);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_Hero);
    }
}
