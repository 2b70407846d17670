/*
 * Owns six panels, one for each kind of tip, and shows what was asked for in one of them beside
 * the finger. Each show method first hides all panels, then refreshes the matching one and calls
 * copySize for it. refreshPos works from the stored width and height, so it belongs after a show
 * call. Requests that lack their data end after the hiding and leave no panel visible.
 */
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kTipLayoutName = "commonTips";
// How far the tip stands from the finger: the margin counted above and below it.
constexpr float kGap = 50;

// These awards are told apart by type alone, so the money panel is refreshed without an id.
bool isCurrency(int awardType) {
    switch (awardType) {
        case EAwardType_Gold:
        case EAwardType_Diamond:
        case EAwardType_Nightmare:
        case EAwardType_Food:
        case EAwardType_Soal:
        case EAwardType_Junling:
        case EAwardType_Rank:
        case EAwardType_YuanZhengMoney:
        case EAwardType_Skillpoint:
        case EAwardType_Legion: return true;
        default: return false;
    }
}
}  // namespace

engine::RefPtr<kqTipCommonWnd> kqTipCommonWnd::create() {
    auto wnd = engine::make<kqTipCommonWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqTipCommonWnd::init() {
    // Both sizes stay 0 until a panel has been shown.
    m_contentSizeWidth = 0;
    m_contentSizeHeight = 0;
    LayoutLoadResult layout = LayoutLoader(kTipLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* root = layout.root.get();
    // The panels are recognised by the layout's child tags 1 to 6, so the numbers must match the
    // layout.
    m_layerMoney = createTipCommonWndMoney(root->getChildByTag(1), root);
    m_layerItem = createTipCommonWndItem(root->getChildByTag(2), root);
    m_layerEquip = createTipCommonWndEquip(root->getChildByTag(3), root);
    m_layerFrag = createTipCommonWndFrag(root->getChildByTag(4), root);
    m_layerSkill = createTipCommonWndSkill(root->getChildByTag(5), root);
    m_layerGodequipSkill = createTipCommonWndgodEquipSkill(root->getChildByTag(6), root);
    // All six are required, because hideLayer and the show methods use them without checking.
    if (!m_layerMoney || !m_layerItem || !m_layerEquip || !m_layerFrag || !m_layerSkill || !m_layerGodequipSkill) {
        echo("kqTipCommonWnd: the layout \"" + std::string(kTipLayoutName) + "\" lacks a panel");
        return false;
    }
    // The tip stands beside the finger over every window, dialogs included.
    setLocalZOrder(ZORDER_TOP);
    addChild(root);
    // No panel may be visible before the first show call picks one.
    hideLayer();
    return true;
}

// Copes with a panel whose layer is null, but the panel objects themselves must exist, which init
// ensures.
void kqTipCommonWnd::hideLayer() {
    for (engine::Node* layer : {m_layerMoney->layer, m_layerItem->layer, m_layerEquip->layer, m_layerFrag->layer,
                                m_layerSkill->layer, m_layerGodequipSkill->layer})
        if (layer) layer->setVisible(false);
}

void kqTipCommonWnd::showTipsByAwardType(int awardType, int id) {
    hideLayer();
    if (isCurrency(awardType)) {
        m_layerMoney->refresh(awardType);
        copySize(*m_layerMoney);
    } else if (awardType == EAwardType_Hero) {
        m_layerItem->refreshHeroTemplate(awardType, id);
        copySize(*m_layerItem);
    } else if (awardType == EAwardType_Item) {
        // An item that is not known to be consumable goes to the equipment panel, and so does
        // every item while the item table is not loaded.
        const bool consumable = kqTables::find<kqItemTable>() && kqTables::get<kqItemTable>().IsConsumItem(id);
        if (consumable) {
            m_layerItem->refresh(awardType, id);
            copySize(*m_layerItem);
        } else {
            m_layerEquip->refresh(awardType, id);
            copySize(*m_layerEquip);
        }
    } else if (awardType == EAwardType_HeroFrag || awardType == EAwardType_ItemFrag) {
        m_layerFrag->refresh(awardType, id);
        copySize(*m_layerFrag);
    }
    // Any other award type (equipment money, role experience, prestige) has no panel.
}

// A null hero is passed on to the panel, unlike in showEquipTips, which stops at a null piece.
void kqTipCommonWnd::showHeroInfo(const Json* hero) {
    hideLayer();
    m_layerItem->refreshHero(hero);
    copySize(*m_layerItem);
}

void kqTipCommonWnd::showEquipTips(const Json* equip) {
    hideLayer();
    if (!equip || !equip->is_object()) return;
    m_layerEquip->refreshEquip(*equip);
    copySize(*m_layerEquip);
}

// Both values are needed; with either one absent the tip stays empty.
void kqTipCommonWnd::showSkillTips(std::optional<int> skillId, std::optional<int> level) {
    hideLayer();
    if (!skillId || !level) return;
    m_layerSkill->refresh(*skillId, *level);
    copySize(*m_layerSkill);
}

// Only the skill id is required here. godEquip may be null and is handed on as it is.
void kqTipCommonWnd::showgodEquipSkillTips(const Json* godEquip, std::optional<int> skillId) {
    hideLayer();
    if (!skillId) return;
    m_layerGodequipSkill->refresh(godEquip, *skillId);
    copySize(*m_layerGodequipSkill);
}

// Returns the tip's bottom centre. On a screen of 960 by 640 with W 200, Hc 150, raise 50 and no
// offset, H is 200. A finger at y 300 has room above, so the tip stands at 350. At y 500 it would
// end at 700, so it goes below, to 300. With Hc 400 and the finger at y 300 neither side fits, and
// y becomes 0.
engine::Vec2 kqTipCommonWnd::placeBeside(engine::Vec2 point, float W, float Hc, float raise) {
    const engine::Size S = kqUtil::getScreenSize();
    // Brings the finger's height into the window's own coordinates; without a layout object
    // nothing is subtracted.
    const float y = point.y - static_cast<float>(g_Layout ? g_Layout->fullScreenWndOffsetY() : 0);
    const float H = Hc + kGap;
    engine::Vec2 pos;
    if (y + H <= S.height)
        pos = {point.x, y + raise};  // above the finger, centred on it
    else if (y - H < 0)
        pos = {point.x - W / 2, 0};  // too tall either way: on the lower edge, left of the finger
    else
        pos = {point.x - W / 2, y - H};  // below the finger and to its left
    // Keeps the sides on the screen: with W 200, a centre at 50 moves to 100 and one at 900 to
    // 860. The left side is tested first, so a tip wider than the screen starts at the left edge
    // and runs over on the right.
    if (pos.x - W / 2 < 0)
        pos.x = W / 2;
    else if (pos.x + W / 2 > S.width)
        pos.x = S.width - W / 2;
    return pos;
}

// The gap also serves as the raise, so a tip above the finger starts 50 higher than the touch.
void kqTipCommonWnd::refreshPos(engine::Vec2 point) {
    setPosition(placeBeside(point, m_contentSizeWidth, m_contentSizeHeight, kGap));
}

void kqTipCommonWnd::hideTips() { hide(); }
