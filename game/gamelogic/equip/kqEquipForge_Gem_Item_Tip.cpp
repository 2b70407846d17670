/*
 * Shows a filled gem hole's gem in a small window near the touch and offers to change or remove
 * it. create loads the layout and builds a hole cell inside it, refresh stores the gem, hero,
 * piece and hole index and fills the labels, and refreshPos moves the content. Both buttons act on
 * the values stored by refresh, so it must run before they are used. Changing opens the gem
 * picker, removing sends a request, and either way the tip then hides.
 */
#include "game/gamelogic/equip/kqEquipForge_Gem_Item_Tip.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqNetMsgEquip.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/equip/kqEquipText.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"
#include "protocol/ERequestTypes.hpp"

using namespace kqNodeKit;

engine::RefPtr<kqEquipForge_Gem_Item_Tip> kqEquipForge_Gem_Item_Tip::create() {
    // The base is set up before init loads the layout; if that fails the caller receives null.
    auto wnd = engine::make<kqEquipForge_Gem_Item_Tip>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqEquipForge_Gem_Item_Tip::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    // The root's size is the coordinate space of the content, and refreshPos scales touches into
    // it.
    m_rootSizeWidth = root->getContentSize().width;
    m_rootSizeHeight = root->getContentSize().height;
    m_content = root->getChildByTag(kTagContent);
    m_lbName = child<engine::Label>(m_content, kTagName);
    m_lbPrice = child<engine::Label>(m_content, kTagPrice);
    m_lbDesc = child<engine::Label>(m_content, kTagDesc);
    m_lbAttr = child<engine::Label>(m_content, kTagAttr);
    m_btnTi = child<engine::ControlButton>(m_content, kTagTi);
    m_btnXie = child<engine::ControlButton>(m_content, kTagXie);
    ui::setButtonStroke(m_btnTi);
    ui::setButtonStroke(m_btnXie);
    onClick(m_btnTi, [this] { btnTiHuan(); });
    onClick(m_btnXie, [this] { btnXieXia(); });
    // The hole cell is optional: without the placeholder or the cell layout m_hole stays null, and
    // refresh skips it.
    if (engine::Node* place = m_content ? m_content->getChildByTag(kTagHole) : nullptr) {
        auto reader = kqTableViewHelper::create();
        if (reader->loadLayoutFile("tb_equip_forge_gem"))
            m_hole = kqEquipForgeDetail_Gem_Item::create(reader->readLayoutNode().get(), kTipHoleIndex);
        if (m_hole) {
            m_hole->setAnchorPoint({0.5f, 0.5f});
            m_hole->setScale(kHoleScale);
            ui::replaceCtrl(place, m_hole.get());
            // The shift is relative to the cell's position once it has taken the placeholder's
            // place, so it follows the swap.
            m_hole->setPositionX(m_hole->getPositionX() - kHoleShift);
        }
    }
    bindTouchTest(child<engine::ControlButton>(root, kTagTouchTest), m_content, nullptr);
    return true;
}

// An unknown gem gives an empty line. Absent columns count as 0, and gemValue receives the fixed
// value together with both parts of the share.
std::string kqEquipForge_Gem_Item_Tip::attributeLine(int gemTemplateId) {
    const rvItemRecord* r = kqModelTables::item(gemTemplateId);
    if (!r) return "";
    return kqEquipText::attrLine(static_cast<int>(r->mainPropType.value_or(0)),
                                 kqEquipText::gemValue(r->mainPropValue.value_or(0), r->mainPropRelaBasePer.value_or(0),
                                                       r->mainPropRelaGroupPer.value_or(0)));
}

// Takes copies, so the buttons do not depend on the caller's data. A hero that is not an object
// marks a piece in the bag.
void kqEquipForge_Gem_Item_Tip::refresh(const Json& gem, const Json& hero, const Json& equip, int holeIndex) {
    m_gem = gem;
    m_hero = hero;
    m_equip = equip;
    m_index = holeIndex;
    const int tid = kqRecord::intNumber(gem, "TemplateId");
    const rvItemRecord* r = kqModelTables::item(tid);
    if (!r) return;
    setText(m_lbName, r->name);
    setText(m_lbPrice, kqEquipText::number(r->sellPrice.value_or(0)));
    setText(m_lbDesc, r->description);
    setText(m_lbAttr, attributeLine(tid));
    if (m_hole) m_hole->refreshTip(gem);
}

void kqEquipForge_Gem_Item_Tip::refreshPos(engine::Vec2 point) {
    if (!m_content) return;
    const engine::Size screen = kqUtil::getScreenSize();
    // Guards the divisions below against a screen size of zero.
    if (screen.width <= 0 || screen.height <= 0) return;
    // Scales from screen to root units, then moves left by kContentShift. With a 960 wide screen
    // and a 1136 wide root, x = 480 becomes 568 and the content lands at 418.
    const float x = point.x * m_rootSizeWidth / screen.width, y = point.y * m_rootSizeHeight / screen.height;
    m_content->setPosition({x - kContentShift, y});
}

void kqEquipForge_Gem_Item_Tip::btnTiHuan() {
    // Local copies keep the picker's arguments independent of this window's members while the
    // picker opens, and hold keeps the window itself alive through hide.
    const Json gem = m_gem, hero = m_hero, equip = m_equip;
    const int index = m_index;
    engine::RefPtr<kqEquipForge_Gem_Item_Tip> hold(this);
    onWndStack([&](kqWndStack& stack) { kqWnd::showGemsSelect(stack, gem, hero, equip, index, kqWnd::kGemChange); });
    hide();
}

void kqEquipForge_Gem_Item_Tip::btnXieXia() {
    // Same addressing as the request needs elsewhere: hero TemplateId for a worn piece, -1 for the
    // bag. The hole is named by the index given to refresh.
    const kqItemSlot slot = m_hero.is_object()
                                ? kqItemSlot{EBagType::EBagType_HeroEquip, kqRecord::intNumber(m_hero, "TemplateId"),
                                             kqRecord::id(m_equip, "ItemId")}
                                : kqItemSlot{EBagType::EBagType_NormalBag, -1, kqRecord::id(m_equip, "ItemId")};
    kqNetMsgEquip::EquipGemRemove_Req(slot, m_index);
    // Taken before hide, which may drop the last other reference to the window.
    engine::RefPtr<kqEquipForge_Gem_Item_Tip> hold(this);
    hide();
}
