/*
 * Prices and requests equipment upgrades, for one piece on the forge page and for everything a
 * hero wears in the upgrade-all window. Both sum their gold through upLevelsCost and compare it
 * with the player's current gold from upGold. On the page, refresh stores the piece and its record
 * and fills the labels, and both buttons go through send, which checks the stored piece again
 * before asking. In the window, refresh must run first, because onUse sends the hero id and tests
 * the total stored there. Levels and gold are not changed here; the code ends at the request.
 */
#include "game/gamelogic/equip/kqEquipForgeDetail_Upgrade.hpp"

#include <algorithm>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Log.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgEquip.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/equip/kqEquipText.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/ERequestTypes.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kUpStrNoPiece = 30001, kUpStrAtLordLevel = 30005, kUpStrNoGold = 400211;
constexpr const char* kUpGoldIcon = "image/common/money_gold.png";
constexpr float kUpHeadScale = 0.45f, kUpLevelScale = 0.5f;
const engine::Color3B kUpWhite{255, 255, 255}, kUpRed{255, 60, 60};

// Table columns are optional, and an absent one reads as 0 here and in upValue; this one also
// drops any fraction.
int upWhole(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }
double upValue(const std::optional<double>& v) { return v.value_or(0); }

// Looked up anew at each call, so a check made at click time sees the current gold. Without game
// data it is 0.
double upGold() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyGold") : 0;
}

// The gold of the levels from `from` to `to` of a quality; levels without a row add nothing.
double upLevelsCost(int from, int to, int quality) {
    // The row of a level prices the step up from that level, and both ends are included: 12 to 14
    // adds rows 12, 13 and 14. When from is greater than to the loop does not run and the cost is
    // 0, which the upgrade-all total relies on for pieces already at their target.
    double sum = 0;
    for (int level = from; level <= to; ++level)
        if (const rvItemUpgradeRecord* row = kqModelTables::itemUpgrade(level)) sum += row->cost(quality).value_or(0);
    return sum;
}

// Having exactly the cost counts as affordable and stays white. The colour is fixed at the time of
// the call and does not follow later changes of gold until the page is refreshed.
void upColourCost(engine::Label* label, double cost) {
    if (!label) return;
    label->setString(kqEquipText::number(cost));
    label->setColor(cost <= upGold() ? kUpWhite : kUpRed);
}

}  // namespace

// ---- upgrade page --------------------------------------------------------------------------

kqEquipForgeDetail_Upgrade::kqEquipForgeDetail_Upgrade(engine::Node* layer, kqEquipForgePanel* panel)
    : m_layer(layer), m_parent(panel) {
    // Without a layer all the control pointers stay null and no click is bound.
    if (!layer) return;
    m_frame = child<engine::ControlButton>(layer, kTagFrame);
    // The head's frame only frames the piece's picture, which the detail beside it shows and
    // whose tip it holds: here it takes no touch, so it does not invite one.
    if (m_frame) m_frame->setEnabled(false);
    m_icon = child<engine::Sprite>(layer, kTagIcon);
    if (m_icon) m_icon->setMaskTexture(MASK_NOMRML_TEX);
    m_name = child<engine::Label>(layer, kTagName);
    // The layout's level nodes are swapped for digit labels, and the returned pointers are kept
    // because refresh writes the levels through them.
    m_headLevel = kqRankDigits::replace(layer->getChildByTag(kTagHeadLevel), kUpHeadScale);
    m_curLevel = kqRankDigits::replace(layer->getChildByTag(kTagCurLevel), kUpLevelScale);
    m_nextLevel = kqRankDigits::replace(layer->getChildByTag(kTagNextLevel), kUpLevelScale);
    m_attrName = child<engine::Label>(layer, kTagAttrName);
    m_curValue = child<engine::Label>(layer, kTagCurValue);
    m_nextValue = child<engine::Label>(layer, kTagNextValue);
    // Both cost nodes use the same child tags, 1 for the icon and 2 for the label. The lookup has
    // to go through the cost node, since on the layer itself tags 1 and 2 are the frame and the
    // piece's icon.
    for (int tag : {kTagCost1, kTagCost10}) {
        engine::Node* cost = layer->getChildByTag(tag);
        if (auto* icon = child<engine::Sprite>(cost, kTagCostIcon)) icon->setTexture(kUpGoldIcon);
        (tag == kTagCost1 ? m_cost1 : m_cost10) = child<engine::Label>(cost, kTagCostLabel);
    }
    m_btnOpt1 = child<engine::ControlButton>(layer, kTagOpt1);
    m_btnOpt10 = child<engine::ControlButton>(layer, kTagOpt10);
    ui::setButtonStroke(m_btnOpt1);
    ui::setButtonStroke(m_btnOpt10);
    onClick(m_btnOpt1, [this] { onUpgrade(); });
    onClick(m_btnOpt10, [this] { onUpgradeSuper(); });
}

// One step is priced by the row of the current level alone: a level 12 piece pays row 12 for its
// quality.
double kqEquipForgeDetail_Upgrade::getCostFoOnce(const Json& equip, const rvItemRecord& record) {
    const int level = kqRecord::intNumber(equip, "Level");
    if (level >= kTopLevel) return 0;
    return upLevelsCost(level, level, upWhole(record.quality));
}

// Ten steps take the rows from the current level to nine above it, so level 12 sums rows 12 to 21.
// The upper end is capped at kTopLevel.
double kqEquipForgeDetail_Upgrade::getCostFoTenTimes(const Json& equip, const rvItemRecord& record) {
    const int level = kqRecord::intNumber(equip, "Level");
    if (level >= kTopLevel) return 0;
    return upLevelsCost(level, std::min(level + 9, kTopLevel), upWhole(record.quality));
}

void kqEquipForgeDetail_Upgrade::refresh(const Json* hero, const Json* equip) {
    // Starts from the hidden page with the panel's notice up and reverses this once a record is
    // found, so each early return below leaves the notice showing.
    setShown(m_layer, false);
    if (m_parent) m_parent->setDiablePanelVisible(true);
    m_hero = hero ? *hero : Json();
    m_equip = equip ? *equip : Json();
    // Cleared before the early returns, so that send refuses a missing or unknown piece instead of
    // pricing it with the record of the previous one.
    m_equipRecord = nullptr;
    if (!equip) return;
    const int tid = kqRecord::intNumber(*equip, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(tid);
    if (!record) {
        engine::logLine("fail to get item record: " + std::to_string(tid));
        return;
    }
    m_equipRecord = record;
    setShown(m_layer, true);
    if (m_parent) m_parent->setDiablePanelVisible(false);
    const int quality = upWhole(record->quality), level = kqRecord::intNumber(*equip, "Level");
    if (m_name) {
        m_name->setString(record->name);
        m_name->setColor(kqColor::getEquipColor(quality).first);
    }
    if (m_icon && !record->getIconPath().empty()) m_icon->setTexture(record->getIconPath());
    kqColor::refreshEquipFrameTex(m_frame, quality);
    kqRankDigits::show(m_headLevel, level);
    kqRankDigits::show(m_curLevel, level);
    kqRankDigits::show(m_nextLevel, level + 1);
    setText(m_attrName, getItemPropStr(kqRecord::intNumber(*equip, "MainAttribute")));
    const double value = kqRecord::number(*equip, "MainAttributeValue");
    // The stored value picks the kind of attribute. One that rounds to 0, such as 0.4, means a
    // share computed from the record: base 0.1 and growth 0.02 at level 5 give 0.2 now and 0.22
    // next.
    if (kqRounding::roundHalfUp(value) == 0) {
        // A share of the hero's attribute, as on mounts and books.
        const double base = upValue(record->mainPropRelaBasePer), growth = upValue(record->mainPropRelaGroupPer);
        setText(m_curValue, kqEquipText::percent(base + growth * level));
        setText(m_nextValue, kqEquipText::percent(base + growth * (level + 1)));
    } else {
        // A fixed attribute already includes the piece's level, so only one growth step is added
        // for the next: 120 with growth 8 shows 120 and 128.
        setText(m_curValue, kqEquipText::whole(value));
        setText(m_nextValue, kqEquipText::whole(value + upValue(record->mainPropGrouth)));
    }
    upColourCost(m_cost1, getCostFoOnce(*equip, *record));
    upColourCost(m_cost10, getCostFoTenTimes(*equip, *record));
    setShown(m_btnOpt1, true);
    setShown(m_btnOpt10, true);
}

// Shared by both buttons; optType is passed on to the request and does not alter the checks. They
// run in order of piece, lord's level and gold, and the first that fails shows its message and
// ends the call.
void kqEquipForgeDetail_Upgrade::send(int optType) {
    if (!m_equip.is_object() || !m_equipRecord) {
        showToast(kUpStrNoPiece);
        return;
    }
    // Without a role the lord counts as level 1. A piece must be below the lord's level: under a
    // level 30 lord, 29 may be upgraded and 30 is refused.
    const int lordLevel = g_Self ? g_Self->getLevel() : 1;
    if (kqRecord::intNumber(m_equip, "Level") >= lordLevel) {
        showToast(kUpStrAtLordLevel);
        return;
    }
    // Gold for one level is enough to ask for ten.
    if (getCostFoOnce(m_equip, *m_equipRecord) > upGold()) {
        showToast(kUpStrNoGold);
        return;
    }
    // The hero stored by refresh decides the address: a worn piece goes by the hero's TemplateId,
    // a bag piece by -1.
    const kqItemSlot slot = m_hero.is_object()
                                ? kqItemSlot{EBagType::EBagType_HeroEquip, kqRecord::intNumber(m_hero, "TemplateId"),
                                             kqRecord::id(m_equip, "ItemId")}
                                : kqItemSlot{EBagType::EBagType_NormalBag, -1, kqRecord::id(m_equip, "ItemId")};
    kqNetMsgEquip::UpgradeEquip_Req(slot, optType);
}

void kqEquipForgeDetail_Upgrade::onUpgrade() { send(EEquipUpgradeType::Once); }

void kqEquipForgeDetail_Upgrade::onUpgradeSuper() { send(EEquipUpgradeType::TenTimes); }

// ---- upgrade-all window --------------------------------------------------------------------

engine::RefPtr<kqAutoIntensifyWnd> kqAutoIntensifyWnd::create() {
    // Construction has two steps because init can fail on the layout; the caller then gets null
    // and has to test for it.
    auto wnd = engine::make<kqAutoIntensifyWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqAutoIntensifyWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_needCostGold = 0;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    m_lbTotal = child<engine::Label>(panel, kTagTotal);
    m_btnUse = child<engine::ControlButton>(panel, kTagUse);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    ui::setButtonStroke(m_btnUse);
    for (engine::Label* l : {child<engine::Label>(panel, kTagTitle), m_lbTotal}) ui::setTTFStroke(l);
    onClick(m_btnUse, [this] { onUse(); });
    onClick(m_btnClose, [this] {
        // The extra reference keeps the window alive until the handler returns, even if hide drops
        // the last other one.
        engine::RefPtr<kqAutoIntensifyWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouchTest), panel, m_btnClose);
    return true;
}

double kqAutoIntensifyWnd::getCostforForgeAllequip(const std::vector<Json>& equips, int playerLevel) {
    // The last step paid starts one level below the target, hence target - 1. With a level 30 lord
    // a piece at 27 adds rows 27, 28 and 29, and one at 30 adds nothing. A level 150 lord is
    // counted as 120, so row 119 is the last.
    const int target = std::clamp(playerLevel, 1, kTargetCap);
    double sum = 0;
    for (const Json& e : equips) {
        const rvItemRecord* record = kqModelTables::item(kqRecord::intNumber(e, "TemplateId"));
        // A piece whose template is unknown has no quality to price by and is left out of the
        // total.
        if (!record) continue;
        sum += upLevelsCost(kqRecord::intNumber(e, "Level"), target - 1, upWhole(record->quality));
    }
    return sum;
}

// Keeps the hero id and the total for onUse; both are 0 until this has run. Without a role or hero
// handler the list is empty and the total is 0.
void kqAutoIntensifyWnd::refresh(int heroTemplateId) {
    m_templateId = heroTemplateId;
    const std::vector<Json> worn =
        g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroEquips(heroTemplateId) : std::vector<Json>{};
    m_needCostGold = getCostforForgeAllequip(worn, g_Self ? g_Self->getLevel() : 1);
    setText(m_lbTotal, kqEquipText::number(m_needCostGold));
}

void kqAutoIntensifyWnd::onUse() {
    // The whole total must be covered, unlike the ten-level button, which asks for the gold of one
    // level. The total is the one from the last refresh, the gold is read now. On refusal the
    // window stays open.
    if (upGold() < m_needCostGold) {
        showToast(kUpStrNoGold);
        return;
    }
    kqNetMsgEquip::UpgradeHeroAllEquip_Req(m_templateId);
    // Held across hide so the window outlives this call.
    engine::RefPtr<kqAutoIntensifyWnd> hold(this);
    hide();
}
