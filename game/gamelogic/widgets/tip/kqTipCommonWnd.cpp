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
    m_contentSizeWidth = 0;
    m_contentSizeHeight = 0;
    LayoutLoadResult layout = LayoutLoader(kTipLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* root = layout.root.get();
    layerMoney = createTipCommonWndMoney(root->getChildByTag(1), root);
    layerItem = createTipCommonWndItem(root->getChildByTag(2), root);
    layerEquip = createTipCommonWndEquip(root->getChildByTag(3), root);
    layerFrag = createTipCommonWndFrag(root->getChildByTag(4), root);
    layerSkill = createTipCommonWndSkill(root->getChildByTag(5), root);
    layerGodequipSkill = createTipCommonWndgodEquipSkill(root->getChildByTag(6), root);
    if (!layerMoney || !layerItem || !layerEquip || !layerFrag || !layerSkill || !layerGodequipSkill) {
        echo("kqTipCommonWnd: the layout \"" + std::string(kTipLayoutName) + "\" lacks a panel");
        return false;
    }
    // The tip stands beside the finger over every window, dialogs included.
    setLocalZOrder(ZORDER_TOP);
    addChild(root);
    hideLayer();
    return true;
}

void kqTipCommonWnd::hideLayer() {
    for (engine::Node* layer : {layerMoney->layer, layerItem->layer, layerEquip->layer, layerFrag->layer,
                                layerSkill->layer, layerGodequipSkill->layer})
        if (layer) layer->setVisible(false);
}

void kqTipCommonWnd::showTipsByAwardType(int awardType, int id) {
    hideLayer();
    if (isCurrency(awardType)) {
        layerMoney->refresh(awardType);
        copySize(*layerMoney);
    } else if (awardType == EAwardType_Hero) {
        layerItem->refreshHeroTemplate(awardType, id);
        copySize(*layerItem);
    } else if (awardType == EAwardType_Item) {
        const bool consumable = kqTables::find<kqItemTable>() && kqTables::get<kqItemTable>().IsConsumItem(id);
        if (consumable) {
            layerItem->refresh(awardType, id);
            copySize(*layerItem);
        } else {
            layerEquip->refresh(awardType, id);
            copySize(*layerEquip);
        }
    } else if (awardType == EAwardType_HeroFrag || awardType == EAwardType_ItemFrag) {
        layerFrag->refresh(awardType, id);
        copySize(*layerFrag);
    }
    // Any other award type (equipment money, role experience, prestige) has no panel.
}

void kqTipCommonWnd::showHeroInfo(const Json* hero) {
    hideLayer();
    layerItem->refreshHero(hero);
    copySize(*layerItem);
}

void kqTipCommonWnd::showEquipTips(const Json* equip) {
    hideLayer();
    if (!equip || !equip->is_object()) return;
    layerEquip->refreshEquip(*equip);
    copySize(*layerEquip);
}

void kqTipCommonWnd::showSkillTips(std::optional<int> skillId, std::optional<int> level) {
    hideLayer();
    if (!skillId || !level) return;
    layerSkill->refresh(*skillId, *level);
    copySize(*layerSkill);
}

void kqTipCommonWnd::showgodEquipSkillTips(const Json* godEquip, std::optional<int> skillId) {
    hideLayer();
    if (!skillId) return;
    layerGodequipSkill->refresh(godEquip, *skillId);
    copySize(*layerGodequipSkill);
}

engine::Vec2 kqTipCommonWnd::placeBeside(engine::Vec2 point, float W, float Hc, float raise) {
    const engine::Size S = kqUtil::getScreenSize();
    const float y = point.y - static_cast<float>(g_Layout ? g_Layout->fullScreenWndOffsetY() : 0);
    const float H = Hc + kGap;
    engine::Vec2 pos;
    if (y + H <= S.height)
        pos = {point.x, y + raise};  // above the finger, centred on it
    else if (y - H < 0)
        pos = {point.x - W / 2, 0};  // too tall either way: on the lower edge, left of the finger
    else
        pos = {point.x - W / 2, y - H};  // below the finger and to its left
    if (pos.x - W / 2 < 0)
        pos.x = W / 2;
    else if (pos.x + W / 2 > S.width)
        pos.x = S.width - W / 2;
    return pos;
}

void kqTipCommonWnd::refreshPos(engine::Vec2 point) {
    setPosition(placeBeside(point, m_contentSizeWidth, m_contentSizeHeight, kGap));
}

void kqTipCommonWnd::hideTips() { hide(); }
