/*
 * Shows a hero's fates as a scrolling list of rows and matches each row to what the player owns.
 * The tab looks the fates up by the hero's template id, keeps the list while their number stays
 * the same, and then has the rows fill themselves from the hero's record. A row turns its fate's
 * conditions into a line of coloured names and remembers the ids, so that a later press can lead
 * to a missing hero or piece. Rows, list view and helper are built together and dropped together.
 */
#include "game/gamelogic/hero/kqHeroDetailWnd_Fate.hpp"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

// Null when the hero table is absent or has no such record. Condition ids come from the fate
// table, so callers test the result before use.
const rvHeroRecord* fateHeroRecord(int templateId) {
    return kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
}
const rvItemRecord* fateItemRecord(int templateId) {
    return kqTables::find<kqItemTable>() ? kqTables::get<kqItemTable>().getRecord(templateId) : nullptr;
}
// The fallback is static because the function returns a reference, which must outlive the call.
const Json& fateHeroList() {
    static const Json none = Json::array();
    return g_GameData ? kqRecord::at(*g_GameData, {"HeroList", "HeroDataList"}) : none;
}
// Anything that is not an array counts as an empty list, so callers need not check the shape of
// the record first.
bool fateListHolds(const Json& list, int templateId) {
    if (!list.is_array()) return false;
    for (const Json& entry : list)
        if (kqRecord::intNumber(entry, "TemplateId") == templateId) return true;
    return false;
}
// Null without the config or its fate table. Both tab methods treat null and an empty list alike,
// as a hero without fates.
std::vector<kqFateRecord>* fatesOf(int templateId) {
    return g_DataConfig && g_DataConfig->find<kqFateTable>() ? g_DataConfig->edit<kqFateTable>().getRecord(templateId)
                                                             : nullptr;
}
// 0.32 reads 32, 0.125 reads 12.5.
std::string fatePercent(double growth) {
    // Rounding to three decimals drops binary noise: 0.07 * 100 gives 7.000000000000001, which
    // becomes 7000 / 1000 and prints as 7. The stream leaves out trailing zeros, where
    // std::to_string would print 7.000000.
    std::ostringstream out;
    out << std::round(growth * 100 * 1000) / 1000;
    return out.str();
}

}  // namespace

// ---- a row ---------------------------------------------------------------------------------

engine::RefPtr<kqHeroDetailWnd_Fate_Sub> kqHeroDetailWnd_Fate_Sub::create(engine::Node* layoutNode,
                                                                          std::function<bool()> tipShown) {
    auto row = engine::make<kqHeroDetailWnd_Fate_Sub>();
    // Set before the layout is checked, so a row without a layout still has its 520 by 120 size in
    // the list.
    row->setContentSize({kWidth, kHeight});
    row->m_tipShown = std::move(tipShown);
    if (!layoutNode) return row;
    row->addChild(layoutNode);
    // Frame and icon share tag 1, so the icon has to be looked up below the frame and not in the
    // layout itself.
    engine::Node* frame = layoutNode->getChildByTag(kTagFrame);
    row->m_icon = child<engine::Sprite>(frame, kTagIcon);
    if (row->m_icon && MASK_NOMRML_TEX) row->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    row->m_name = child<engine::Label>(layoutNode, kTagName);
    row->m_attr = child<engine::Label>(layoutNode, kTagAttr);
    row->m_conditionPlace = child<engine::Label>(layoutNode, kTagCondition);
    // This label is only a template: refreshRichText reads its place, size and font, so it is
    // hidden but must stay in the layout.
    setShown(row->m_conditionPlace, false);
    row->m_inactive1 = layoutNode->getChildByTag(kTagInactive1);
    row->m_inactive2 = layoutNode->getChildByTag(kTagInactive2);
    row->m_active = layoutNode->getChildByTag(kTagActive);
    row->m_goto = child<engine::ControlButton>(layoutNode, kTagGoto);
    if (engine::ControlButton* b = row->m_goto) {
        // The list scrolls under the rows: touches go on to it, and a drag is no press.
        b->setSwallowsTouches(false);
        b->setZoomOnTouchDown(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
        // The callback keeps a plain pointer, since a counted one would make the row own itself
        // through its layout and button. The counted hold lasts only for the press, so the row
        // outlives onGoto even if the list is dropped meanwhile.
        kqHeroDetailWnd_Fate_Sub* self = row.get();
        kqNodeKit::onClick(b, [self] {
            engine::RefPtr<kqHeroDetailWnd_Fate_Sub> hold(self);
            self->onGoto();
        });
    }
    return row;
}

bool kqHeroDetailWnd_Fate_Sub::activeShown() const { return m_active && m_active->isVisible(); }
bool kqHeroDetailWnd_Fate_Sub::inactiveShown() const {
    return m_inactive1 && m_inactive1->isVisible() && m_inactive2 && m_inactive2->isVisible();
}

// Also runs on rows already on show, so it first resets the marks, the walk through the heroes and
// the equipment state left by an earlier call.
void kqHeroDetailWnd_Fate_Sub::refresh(const Json& hero, const kqFateRecord& fate) {
    m_fate = fate;
    m_heroList.clear();
    m_press = 1;
    m_equipId = 0;
    m_equipHeld = false;
    setShown(m_inactive1, true);
    setShown(m_inactive2, true);
    setShown(m_active, false);
    kqNodeKit::setText(m_name, fate.fateName);
    kqNodeKit::setText(m_attr, EFateAttrTypeName(static_cast<int>(fate.fateAttr.value_or(0))) + "+" +
                                   fatePercent(fate.growthPercent.value_or(0)) + "%");
    std::string names;
    // The comma is added before the colouring, so it stays outside the coloured names. Green marks
    // a condition the player meets, red one that is missing.
    auto join = [&names](const std::string& name, bool green) {
        if (!names.empty()) names += ",";
        names += kqUtil::getRichColorString(name, green ? HEX_FONT_COLOR_GREEN : HEX_FONT_COLOR_RED);
    };
    std::string line;
    if (static_cast<int>(fate.fateType.value_or(0)) == EFateType::EFateAttr_Hero) {
        if (m_icon) m_icon->setTexture("image/herodetail/fateHero.jpg");
        for (double condition : fate.fateCondition) {
            const int id = static_cast<int>(condition);
            const bool owned = fateListHolds(fateHeroList(), id);
            // A hero without a record is left out of both the line and m_heroList, so presses walk
            // only through heroes named in the line.
            if (const rvHeroRecord* record = fateHeroRecord(id)) {
                m_heroList.push_back(id);
                join(record->name, owned);
            }
        }
        line = getStringTable(kStrHeroNeed) + names + getStringTable(kStrHeroNeedEnd);
    } else {
        if (m_icon) m_icon->setTexture("image/herodetail/fateEquip.jpg");
        const Json& worn = kqRecord::at(hero, {"EquipData", "EquipDatas"});
        // With Json() as the other arm the conditional yields a value; binding it to a const
        // reference keeps that temporary alive to the end of the block.
        const Json& bag = g_GameData ? kqRecord::at(*g_GameData, {"BagInfo", "BagItemInfo", "BagEquipList"}) : Json();
        for (double condition : fate.fateCondition) {
            const int id = static_cast<int>(condition);
            m_equipId = id;
            const bool wears = fateListHolds(worn, id);
            // The row starts out inactive, and only wearing a piece switches it to active; a piece
            // lying in the bag does not.
            if (wears) {
                setShown(m_inactive1, false);
                setShown(m_inactive2, false);
                setShown(m_active, true);
            }
            // A worn piece counts as held even if the bag list does not carry it. Held turns the
            // name green and stops onGoto from leading anywhere.
            m_equipHeld = wears || fateListHolds(bag, id);
            if (const rvItemRecord* record = fateItemRecord(id)) join(record->name, m_equipHeld);
        }
        line = getStringTable(kStrEquipNeed) + names;
    }
    refreshRichText(line);
}

void kqHeroDetailWnd_Fate_Sub::refreshRichText(const std::string& text) {
    m_conditionText = text;
    if (m_rich) {
        // The parent holds the label, so the plain pointer may dangle after the removal. It is
        // cleared at once, as the method can still return early below.
        m_rich->removeFromParent();
        m_rich = nullptr;
    }
    engine::Label* place = m_conditionPlace;
    if (!place || !place->getParent()) return;
    const engine::Size size = place->getContentSize();
    // Takes the template's height and font size but 50 more in width, so a template 300 wide gives
    // a label 350 wide.
    auto rich = RichLabelTTF::create(size.width + 50, size.height, place->getFontSize(), "",
                                     engine::Color3B::white(), false);
    if (!rich) return;
    rich->setAnchorPoint(place->getAnchorPoint());
    rich->setPosition(place->getPosition());
    rich->setRichString(text);
    place->getParent()->addChild(rich.get(), place->getLocalZOrder());
    m_rich = rich.get();
}

// Each press on a hero fate moves one hero further. With heroes 11 and 12, the third press finds
// m_press at 3, above the size 2, so it goes back to 1 and leads to 11 again.
void kqHeroDetailWnd_Fate_Sub::onGoto() {
    if (m_tipShown && m_tipShown()) return;
    kqWndStack* stack = kqWndStack::running();
    if (static_cast<int>(m_fate.fateType.value_or(0)) == EFateType::EFateAttr_Hero) {
        if (m_heroList.empty()) return;
        if (m_press > static_cast<int>(m_heroList.size())) m_press = 1;
        const int id = m_heroList[m_press - 1];
        const rvHeroRecord* record = fateHeroRecord(id);
        if (!record) return;
        const kqAvatarTable* avatars = kqTables::get<kqHeroTable>().avatars();
        const int avatar = static_cast<int>(record->avatarId.value_or(0));
        if (avatars && avatars->isValidAvatar(avatar)) {
            if (stack) kqWnd::showHeroGetWay(*stack, id);
        } else if (g_Bubble) {
            g_Bubble->bubbleInfo(getStringTable(kStrNoAvatar) + record->name + getStringTable(kStrNoAvatarEnd));
        }
        // Counted after the bubble as well, so a hero without a valid avatar does not block those
        // behind it.
        ++m_press;
        return;
    }
    if (!fateItemRecord(m_equipId) || m_equipHeld) return;
    if (stack) kqWnd::showItemGetWay(*stack, m_equipId);
}

// ---- the tab -------------------------------------------------------------------------------

kqHeroDetailWnd_Fate::kqHeroDetailWnd_Fate(engine::Node* layer, engine::ControlButton* touchButton,
                                           std::function<bool()> tipShown)
    : m_layer(layer), m_touchButton(touchButton), m_tipShown(std::move(tipShown)) {
    m_content = layer ? layer->getChildByTag(kTagContent) : nullptr;
    m_hint = child<engine::Label>(layer, kTagHint);
}

kqHeroDetailWnd_Fate::~kqHeroDetailWnd_Fate() { clearList(); }

// The order matters: confirmCreateView makes the rows fit the number of fates, then refreshItems
// fills them by index. Without a hero the tab keeps what it shows.
void kqHeroDetailWnd_Fate::refresh(const Json* hero) {
    if (!hero || !hero->is_object()) return;
    confirmCreateView(*hero);
    refreshItems(*hero);
}

// Both pointers are cleared because confirmCreateView takes a set m_tableView with a matching row
// count as a usable list. With nothing built it has no effect, so free followed by the destructor
// does no double work.
void kqHeroDetailWnd_Fate::clearList() {
    for (auto& row : m_items)
        if (row->getParent()) row->removeFromParentAndCleanup(true);
    m_items.clear();
    if (m_tableViewHelper) m_tableViewHelper->clear();
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_tableView = nullptr;
    m_tableViewHelper = nullptr;
}

void kqHeroDetailWnd_Fate::confirmCreateView(const Json& hero) {
    const std::vector<kqFateRecord>* fates = fatesOf(kqRecord::intNumber(hero, "TemplateId"));
    if (!fates || fates->empty()) {
        clearList();
        setShown(m_hint, true);
        return;
    }
    setShown(m_hint, false);
    // A list of the right length serves another hero too: three rows fit any hero with three
    // fates, since refreshItems rewrites their content.
    if (m_items.size() == fates->size() && m_tableView) return;
    clearList();
    if (!m_content) return;
    const engine::Size area = m_content->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    // The content is as tall as all rows together, so three fates make 3 * 120 = 360, scrolled
    // within the area of the content layer.
    m_tableView = m_tableViewHelper->createTableView(
        {area.width, kqHeroDetailWnd_Fate_Sub::kHeight * static_cast<float>(fates->size())}, area, 1, m_content);
    m_tableView->setPosition({0, 0});
    m_content->addChild(m_tableView);
    for (const kqFateRecord& fate : *fates) {
        engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroDetailWnd_Fate_Sub::kLayout);
        auto row = kqHeroDetailWnd_Fate_Sub::create(node.get(), m_tipShown);
        row->refresh(hero, fate);
        m_tableViewHelper->addCell(row.get());
        m_items.push_back(row);
    }
    // Called once, after the last cell is added, so that the helper works on the complete list.
    m_tableViewHelper->refreshTabelView();
    if (m_touchButton) m_tableViewHelper->setTouchPriority(m_touchButton->getTouchPriority());
}

void kqHeroDetailWnd_Fate::refreshItems(const Json& hero) {
    const std::vector<kqFateRecord>* fates = fatesOf(kqRecord::intNumber(hero, "TemplateId"));
    if (!fates || fates->empty()) {
        setShown(m_hint, true);
        return;
    }
    // Bounded by both counts, as there are no rows when the content layer is absent.
    for (size_t i = 0; i < m_items.size() && i < fates->size(); ++i) m_items[i]->refresh(hero, (*fates)[i]);
}

void kqHeroDetailWnd_Fate::free() { clearList(); }
