/*
 * Runs the popup's two layers, each a plain object over its own part of the layout, owned by the
 * window and pointing back to it. A show call hides both layers, then refreshes one, which reveals
 * itself and stores the record and the cost. The upgrade click works from those stored values: it
 * either shows a toast and stops, or sends the request and hides the window through the back
 * pointer. A layer must therefore be refreshed before its button means anything.
 */
#include "game/gamelogic/hero/kqWndCommonWnd.hpp"

#include <cmath>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/hero/kqNetMsgGodEquip.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// Without game data the gold counts as 0, so any price above 0 is refused.
double playerGold() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyGold") : 0;
}

void styleLayer(engine::Label* title, engine::ControlButton* button) {
    ui::setTTFStroke(title);
    if (button) button->setTitleColorForState(FONT_COLOR_WHITE, engine::ControlState::Normal);
    ui::setButtonStroke(button, FONT_COLOR_YELLOW);
}

}  // namespace

// ---- the skill layer ------------------------------------------------------------------------

int kqWndCommonWnd_Skil::booksFor(double needPoints, double heldPoints) {
    // With 5 points to a book, 23 needed and 10 held leave 13, and 13 / 5 = 2.6 gives 3 books; a
    // shortfall of exactly 10 gives 2.
    return static_cast<int>(std::ceil((needPoints - heldPoints) / kPointsPerBook));
}

kqWndCommonWnd_Skil::kqWndCommonWnd_Skil(engine::Node* node, kqWndCommonWnd* root) : m_layer(node), m_root(root) {
    m_title = child<engine::Label>(node, kTagTitle);
    m_number = child<engine::Label>(node, kTagNumber);
    m_btnUpgrade = child<engine::ControlButton>(node, kTagUpgrade);
    styleLayer(m_title, m_btnUpgrade);
    // The handler keeps a bare `this`, so the layer object must stay at its address while the
    // button can be clicked.
    kqNodeKit::onClick(m_btnUpgrade, [this] { onUpgrade(); });
}

void kqWndCommonWnd_Skil::refresh(const Json& h, int slot, int id, int lvl) {
    setShown(m_layer, true);
    // A copy, because the click comes later, when the caller's record may be gone.
    m_hero = h;
    m_slotIndex = slot;
    m_skillId = id;
    m_skillLevel = lvl;
    // Without a player or a bag the count is 0, and any positive need shows red and is refused.
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    m_books = bag ? bag->getItemCountByTemplateId(kBookTemplate) : 0;
    setText(m_title, getStringTable(kStrTitle));
    m_needBooks = booksFor(kqHeroHandler::getHeroSkillLevelUpNeed(id, lvl), kqRecord::number(h, "SkillPoint", 0.0));
    setText(m_number, std::to_string(m_needBooks));
    // The same test as in onUpgrade, so a red number means the click will be refused; exactly
    // enough books is white.
    if (m_number) m_number->setColor(m_books < m_needBooks ? FONT_COLOR_RED : FONT_COLOR_WHITE);
}

// Uses the counts stored by the last refresh and doesn't read the bag again. The request takes
// slots from 0, so slot 1 goes out as 0.
void kqWndCommonWnd_Skil::onUpgrade() {
    if (m_books < m_needBooks) {
        showToast(kStrBooksShort);
        return;
    }
    // Keeps only whether the skill was at level 0: level 0 stores 0, level 7 stores 1. It is set
    // before the request goes out, so it is in place when an answer arrives.
    if (kqHeroHandler* heroes = kqHeroKit::heroes()) heroes->setOpSkillLevel(m_skillLevel == 0 ? 0 : 1);
    // The server makes the shortfall up from the player's books.
    kqNetMsgHero::UpgradeSkill_Req(m_slotIndex - 1, kqRecord::intNumber(m_hero, "TemplateId", 0), m_skillId);
    if (m_root) {
        // The window owns this layer; if hiding dropped its last reference, this object would be
        // destroyed inside its own click handler.
        engine::RefPtr<kqWndCommonWnd> hold(m_root);
        m_root->hideTips();
    }
}

// ---- the god-equipment layer -------------------------------------------------------------------

kqWndCommonWnd_Godup::kqWndCommonWnd_Godup(engine::Node* node, kqWndCommonWnd* root) : m_layer(node), m_root(root) {
    m_title = child<engine::Label>(node, kTagTitle);
    m_number = child<engine::Label>(node, kTagNumber);
    m_btnUpgrade = child<engine::ControlButton>(node, kTagUpgrade);
    styleLayer(m_title, m_btnUpgrade);
    kqNodeKit::onClick(m_btnUpgrade, [this] { onUpgrade(); });
}

void kqWndCommonWnd_Godup::refresh(const Json& g) {
    setShown(m_layer, true);
    m_godEquip = g;
    // A price left from another god equipment or quality must not stand for this one.
    m_price.reset();
    const kqGodEquipTable* table = kqTables::find<kqGodEquipTable>();
    const rvGodEquipRecord* record = table ? table->getRecord(kqRecord::intNumber(g, "TemplateId", 0)) : nullptr;
    // A missing table or record leaves the price absent, which blanks the number and makes
    // onUpgrade refuse.
    if (record) m_price = record->goldToLeaveGrade(kqRecord::intNumber(g, "Quality", 0));
    // The cast drops the decimals that std::to_string would print for a double: 1500 shows as
    // "1500", not "1500.000000". The click compares the uncast price.
    setText(m_number, m_price ? std::to_string(static_cast<long long>(*m_price)) : "");
}

void kqWndCommonWnd_Godup::onUpgrade() {
    // The absent price must be tested first, since reading an empty optional is undefined. Both
    // cases give the same toast. Unlike the books, the gold is read afresh at the click.
    if (!m_price || playerGold() < *m_price) {
        showToast(kStrGoldShort);
        return;
    }
    // Only the template id is sent; the price serves the check on this side alone.
    kqNetMsgGodEquip::UpGodEquipQuality_Req(kqRecord::intNumber(m_godEquip, "TemplateId", 0));
    if (m_root) {
        engine::RefPtr<kqWndCommonWnd> hold(m_root);
        m_root->hideTips();
    }
}

// ---- the popup ------------------------------------------------------------------------------

engine::RefPtr<kqWndCommonWnd> kqWndCommonWnd::create() {
    auto wnd = engine::make<kqWndCommonWnd>();
    wnd->initBase();
    // A layout that fails to load yields nullptr instead of a half-built window.
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqWndCommonWnd::~kqWndCommonWnd() = default;

bool kqWndCommonWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* base = root->getChildByTag(kTagBase);
    kqNodeKit::onClick(child<engine::ControlButton>(base, kTagClose), [this] {
        // Keeps the window alive until the handler returns, even if hiding it drops the last other
        // reference.
        engine::RefPtr<kqWndCommonWnd> hold(this);
        hide();
    });
    m_layerSkill = std::make_unique<kqWndCommonWnd_Skil>(base ? base->getChildByTag(kTagSkill) : nullptr, this);
    m_layerGodup = std::make_unique<kqWndCommonWnd_Godup>(base ? base->getChildByTag(kTagGodup) : nullptr, this);
    // Must follow the making of both layers, as it skips those that don't exist yet. The popup
    // then starts with neither layer visible.
    hideLayer();
    return true;
}

// Changes visibility only; the record and cost a layer stored stay until its next refresh.
void kqWndCommonWnd::hideLayer() {
    if (m_layerSkill) setShown(m_layerSkill->layer(), false);
    if (m_layerGodup) setShown(m_layerGodup->layer(), false);
}

void kqWndCommonWnd::showSkillTips(const Json* hero, int slotIndex, int skillId, int skillLevel) {
    // Runs before the hero test, so a call without a hero leaves both layers hidden and no earlier
    // skill on view.
    hideLayer();
    if (!hero || !m_layerSkill) return;
    m_layerSkill->refresh(*hero, slotIndex, skillId, skillLevel);
}

void kqWndCommonWnd::showGodupWnd(const Json& godEquip) {
    hideLayer();
    if (m_layerGodup) m_layerGodup->refresh(godEquip);
}
