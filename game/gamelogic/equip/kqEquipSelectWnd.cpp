/*
 * Builds a three-column equipment picker for one hero's slot with a detail panel beside it, and
 * sends the swap request for the chosen piece. refresh() stores hero and slot, getEquipList()
 * turns the bag and the item table into one flat list padded to whole rows, and refreshList()
 * shows entry i in cell i of a pool of reused rows. A tap goes from the cell to the panel, which
 * loads the piece, then to the window, which moves the selection mark. An owned piece travels as
 * its bag entry and a missing one as a bare template id, so whether the JSON is an object decides
 * which path it takes. The panel listens for the swap's answer through the global event manager
 * until doFree() unregisters it.
 */
#include "game/gamelogic/equip/kqEquipSelectWnd.hpp"

#include <cmath>
#include <set>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgEquip.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/equip/kqEquipLook.hpp"
#include "game/gamelogic/equip/kqEquipText.hpp"
#include "game/gamelogic/widgets/cell/kqEmboitementItem.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"
#include "protocol/ERequestTypes.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

// The two halves of the level toast in onEquipUp; the needed level is written between them.
constexpr int kSelStrHeroLevelNeed = 400497, kSelStrToEquip = 400405;
constexpr const char* kSelDigits = "font/rank_num.png";
// Brings the 31 by 47 digit glyphs down to about 14 by 21.
constexpr float kSelLevelScale = 0.45f;
// The bar is drawn by the first of the separator row's three cells, so it is nearly as wide as the
// whole row: 420 of 3 * 142 = 426.
constexpr float kSelSeparatorWidth = 420, kSelSeparatorBarHeight = 35;

int selWhole(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }
double selValue(const std::optional<double>& v) { return v.value_or(0); }

// The attack attribute the weapon and mount slots of a hero are filtered by.
int selAttackAttributeOf(const rvHeroRecord& hero) {
    // Two outcomes only: a hero whose attack type is not the physical one is matched with magic
    // attack pieces.
    return selWhole(hero.attackType) == E_AttackType::E_PhysicAttack ? EAttrType::EAttrType_PhysicAttack
                                                                   : EAttrType::EAttrType_MagicAttack;
}

// For the other slots the catalogue lookup in getEquipList gets -1 in place of an attack
// attribute.
bool selFiltersByAttack(int slot) { return slot == EEquipType::EEquipType_Weapon || slot == EEquipType::EEquipType_Mount; }

// The bitmap level digits in place of the layout's label.
engine::LabelAtlas* selLevelDigits(engine::Node* placeholder) {
    // A null result is allowed: fill() checks the level label before writing to it.
    if (!placeholder) return nullptr;
    auto digits = engine::LabelAtlas::create("1", kSelDigits, 31, 47, '+');
    if (!digits) return nullptr;
    digits->setAnchorPoint({0.5f, 0.5f});
    digits->setScale(kSelLevelScale);
    // The local reference ends with this function, so the caller gets a plain pointer to a label
    // that lives on in the node tree, where it took the placeholder's place.
    engine::LabelAtlas* raw = digits.get();
    ui::replaceCtrl(placeholder, raw);
    return raw;
}

void selNameInQuality(engine::Label* label, const std::string& name, int quality) {
    if (!label) return;
    label->setString(name);
    label->setColor(kqColor::getEquipColor(quality).first);
}

}  // namespace

// ---- cell ----------------------------------------------------------------------------------

engine::RefPtr<kqEquipSelectItem> kqEquipSelectItem::create(engine::Node* layoutNode, kqEquipSelectWnd* wnd) {
    // Without a layout node the cell is still returned, with its parts null. The methods that fill
    // it test for that, so the pool keeps its three cells a row.
    auto cell = engine::make<kqEquipSelectItem>();
    cell->m_wnd = wnd;
    if (!layoutNode) return cell;
    cell->addChild(layoutNode);
    cell->setContentSize(layoutNode->getContentSize());
    cell->m_content = layoutNode->getChildByTag(kTagContent);
    cell->m_separator = layoutNode->getChildByTag(kTagSeparator);
    cell->m_mark = layoutNode->getChildByTag(kTagMark);
    cell->m_btnFrame = child<engine::ControlButton>(cell->m_content, kTagFrame);
    cell->m_icon = child<engine::Sprite>(cell->m_content, kTagIcon);
    cell->m_lbName = child<engine::Label>(cell->m_content, kTagName);
    cell->m_lbLevel = selLevelDigits(cell->m_content ? cell->m_content->getChildByTag(kTagLevel) : nullptr);
    if (cell->m_icon) cell->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    // A finger on the piece's picture stands on the cell's button.
    kqNodeKit::drawOnButton(cell->m_btnFrame, cell->m_icon);
    // tapsTo lets drags through to the list and holds the cell while onTouch runs.
    kqEquipLook::tapsTo(cell->m_btnFrame, cell.get(), &kqEquipSelectItem::onTouch);
    return cell;
}

// Cells are reused for other entries, so everything from the previous one is hidden and forgotten
// before the kind of entry is looked at. A filler or separator cell then has neither a bag entry
// nor a template id, and onTouch does nothing for it. Hiding the mark here also means that a
// rebuilt list starts with no selection.
void kqEquipSelectItem::refreshData(int heroTemplateId, const kqEquipSelectEntry& entry) {
    setShown(m_mark, false);
    setShown(m_content, false);
    setShown(m_separator, false);
    m_equip = Json();
    m_equipTemplateId = -1;
    m_templateId = -1;
    // The second and third separator cells stay invisible because the first one's bar covers their
    // place.
    if (entry.isEmpty || entry.isSpeartor2 || entry.isSpeartor3) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (entry.isSpeartor) {
        setShown(m_separator, true);
        setContentSize({kSelSeparatorWidth, kSelSeparatorBarHeight});
        return;
    }
    if (entry.owned())
        refresh(heroTemplateId, entry.equip);
    else
        refreshEquipId(heroTemplateId, entry.templateId);
}

void kqEquipSelectItem::fill(const rvItemRecord& record, int level) {
    setShown(m_content, true);
    kqColor::refreshEquipFrameTex(m_btnFrame, selWhole(record.quality));
    if (m_icon && !record.getIconPath().empty()) m_icon->setTexture(record.getIconPath());
    selNameInQuality(m_lbName, record.name, selWhole(record.quality));
    if (m_lbLevel) m_lbLevel->setString(std::to_string(level));
}

// The ids and the bag entry are stored before the record is looked up. With an unknown template
// the cell logs it and its content stays hidden, as refreshData left it.
void kqEquipSelectItem::refresh(int heroTemplateId, const Json& bagEntry) {
    m_heroTemplateId = heroTemplateId;
    m_equip = bagEntry;
    m_templateId = kqRecord::intNumber(bagEntry, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(m_templateId);
    if (!record) {
        engine::logLine("kqEquipSelectItem:refresh invalidId: " + std::to_string(m_templateId));
        return;
    }
    fill(*record, kqRecord::intNumber(bagEntry, "Level"));
}

void kqEquipSelectItem::refreshEquipId(int heroTemplateId, int templateId) {
    m_heroTemplateId = heroTemplateId;
    m_equipTemplateId = templateId;
    m_templateId = templateId;
    const rvItemRecord* record = kqModelTables::item(templateId);
    if (!record) {
        engine::logLine("kqEquipSelectItem:refresh invalidId: " + std::to_string(templateId));
        return;
    }
    // A piece not owned is shown at level 1, the level the detail panel also uses for its main
    // attribute.
    fill(*record, 1);
}

void kqEquipSelectItem::onTouch() {
    if (!m_wnd || !m_wnd->panelDetail()) return;
    // The window is held because the two calls below both go through it.
    engine::RefPtr<kqEquipSelectWnd> hold(m_wnd);
    if (m_equip.is_object()) {
        // Works on a copy, so the panel and the mark use the same piece even if this cell is given
        // another entry meanwhile.
        const Json piece = m_equip;
        m_wnd->panelDetail()->refreshByEquip(m_heroTemplateId, &piece);
        m_wnd->refreshExistSelectItem(kqRecord::id(piece, "ItemId"));
    } else if (m_equipTemplateId > 0) {
        const int tid = m_equipTemplateId;
        m_wnd->panelDetail()->refreshByEquipId(m_heroTemplateId, tid);
        m_wnd->refreshNonExistSelectItem(tid);
    }
}

// Compares the item's own id, not its template, so of two owned pieces of the same template only
// the tapped one is marked. Entries not owned lose their mark in the same pass.
void kqEquipSelectItem::refreshExistSelectItem(const kqEquipSelectEntry& entry, long long itemId) {
    setShown(m_mark, entry.owned() && kqRecord::id(entry.equip, "ItemId") == itemId);
}

// The counterpart for missing pieces: owned entries fail the first test and lose their mark, so
// moving from an owned piece to a missing one leaves a single mark.
void kqEquipSelectItem::refreshNonExistSelectItem(const kqEquipSelectEntry& entry, int templateId) {
    setShown(m_mark, !entry.owned() && !entry.isEmpty && !entry.isSpeartor && !entry.isSpeartor2 &&
                         !entry.isSpeartor3 && entry.templateId == templateId);
}

// ---- detail panel --------------------------------------------------------------------------

kqEquipSelectedItemDetail::kqEquipSelectedItemDetail(engine::Node* layer, kqEquipSelectWnd* wnd)
    : m_wnd(wnd), m_layer(layer) {
    if (!layer) return;
    // The resting place is taken once, before a slide can move the layer; show() starts from it
    // and returns to it.
    m_initPos = layer->getPosition();
    m_btnFrame = child<engine::ControlButton>(layer, kTagFrame);
    m_icon = child<engine::Sprite>(layer, kTagIcon);
    if (m_icon) m_icon->setMaskTexture(MASK_NOMRML_TEX);
    m_lbName = child<engine::Label>(layer, kTagName);
    engine::Node* info = layer->getChildByTag(kTagInfo);
    // A layout without an info node keeps its labels directly on the layer; in that case nothing
    // is put into a scroll view below.
    if (!info) info = layer;
    m_lbDesc = child<engine::Label>(info, kTagDesc);
    m_lbMain = child<engine::Label>(info, kTagMain);
    m_lbSub = child<engine::Label>(info, kTagSub);
    m_gemBlock = info->getChildByTag(kTagGems);
    // Gem and bonus lines are tagged from 1, the arrays count from 0. The lookups through info
    // come before scrollInto moves that node out of the layer.
    for (int i = 0; i < kGemLines; ++i) m_gemLines[i] = child<engine::Label>(m_gemBlock, i + 1);
    m_setBlock = info->getChildByTag(kTagSet);
    if (m_setBlock) m_setHomeY = m_setBlock->getPositionY();
    for (int i = 0; i < kSetLines; ++i) m_setLines[i] = child<engine::Label>(m_setBlock, i + 1);
    m_setPieces = kqEquipLook::setPiecesAt(m_setBlock, kTagSetPiece, kSetPieceScale);
    // The attributes, gems and set scroll below the panel's head.
    if (info != layer) m_scroll = kqEquipLook::scrollInto(layer->getChildByTag(kTagScrollArea), info);
    m_btnEquip = child<engine::ControlButton>(layer, kTagEquip);
    m_btnGetWay = child<engine::ControlButton>(layer, kTagGetWay);
    onClick(m_btnEquip, [this] { onEquipUp(); });
    onClick(m_btnGetWay, [this] { onGetWay(); });
    // Registered under this object's address, which doFree uses to take it out again. A panel
    // without a layer has returned above and is not registered.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onEquipOk(); }, kqGameEvent::Event_SwapEquip_Ack);
    layer->setVisible(false);
}

bool kqEquipSelectedItemDetail::isShown() const { return m_layer && m_layer->isVisible(); }

void kqEquipSelectedItemDetail::onHide() { setShown(m_layer, false); }

// Shared first step of both refresh methods. On a null record it returns false before changing a
// field, and the callers stop there, so the panel keeps the piece it had.
bool kqEquipSelectedItemDetail::show(int heroTemplateId, const rvItemRecord* record, std::optional<int> id) {
    if (!record) {
        engine::logLine("kqEquipSelectedItemDetail:refresh invalidId: " + std::to_string(id.value_or(0)));
        return false;
    }
    m_heroTemplateId = heroTemplateId;
    m_selectedEquip = record;
    // Only a hidden panel slides in; when it is already open the next piece replaces the content
    // in place.
    if (m_layer && !m_layer->isVisible()) {
        // Slides in from the left, as the detail panels beside a list do.
        m_layer->stopAllActions();
        m_layer->setPosition({m_initPos.x - kqUIDefine::DetailPanel_Animation_PosDelta, m_initPos.y});
        m_layer->runAction(engine::MoveTo::create(kqUIDefine::DetailPanel_Animation_Time, m_initPos).get());
        m_layer->setVisible(true);
    }
    return true;
}

void kqEquipSelectedItemDetail::refreshByEquip(int heroTemplateId, const Json* bagEntry) {
    if (!bagEntry || !bagEntry->is_object()) {
        onHide();
        return;
    }
    // m_equip and m_equipTemplateId are kept exclusive: one is set and the other cleared.
    // refreshAtrribute reads m_equip to choose its formula, so it has to run after the assignment.
    const int tid = kqRecord::intNumber(*bagEntry, "TemplateId");
    if (!show(heroTemplateId, kqModelTables::item(tid), tid)) return;
    m_equip = *bagEntry;
    m_equipTemplateId = -1;
    // One line a filled hole, in the gem's quality colour.
    int filled = 0;
    for (auto* line : m_gemLines) setShown(line, false);
    kqRecord::forEach(kqRecord::at(m_equip, "GemList"), [&](const Json& hole) {
        const int gemId = kqRecord::intNumber(hole, "TemplateId");
        const rvItemRecord* gem = gemId > 0 ? kqModelTables::item(gemId) : nullptr;
        if (!gem || filled >= kGemLines) return;
        engine::Label* line = m_gemLines[filled++];
        if (!line) return;
        line->setString(getItemPropStr(selWhole(gem->mainPropType)) + " +" +
                        kqEquipText::gemValue(selValue(gem->mainPropValue), selValue(gem->mainPropRelaBasePer),
                                              selValue(gem->mainPropRelaGroupPer)));
        line->setColor(kqColor::getEquipColor(selWhole(gem->quality)).first);
        line->setVisible(true);
    });
    setShown(m_gemBlock, filled > 0);
    setShown(m_btnEquip, true);
    setShown(m_btnGetWay, false);
    refreshAtrribute();
    // Comes after refreshAtrribute, since the block positions depend on the height of the
    // description text set there.
    placeBlocks(true);
}

void kqEquipSelectedItemDetail::refreshByEquipId(int heroTemplateId, int templateId) {
    if (templateId <= 0) {
        onHide();
        return;
    }
    if (!show(heroTemplateId, kqModelTables::item(templateId), templateId)) return;
    // Clearing the bag entry makes refreshAtrribute use the level 1 values and makes onEquipUp
    // return at once.
    m_equip = Json();
    m_equipTemplateId = templateId;
    setShown(m_gemBlock, false);
    setShown(m_btnEquip, false);
    setShown(m_btnGetWay, true);
    refreshAtrribute();
    placeBlocks(false);
}

void kqEquipSelectedItemDetail::placeBlocks(bool owned) {
    if (!m_lbDesc) return;
    // The description's height at its wrap width decides where the blocks below it start.
    const float descHeight = m_lbDesc->getTxtBound(kDescWidth).height;
    // Y grows upward and the label's position is taken as its top edge. With the label at 200 and
    // a text 60 high, the bottom is 140, the gem block goes to 132 and the set block of an owned
    // piece to 140 - 8 - 90 = 42. A piece not owned lifts the set block by 90 to 132, where the
    // gems would have been.
    const float descBottom = m_lbDesc->getPositionY() - descHeight;
    if (m_gemBlock) m_gemBlock->setPositionY(descBottom - kBlockGap);
    // The set block keeps the gem block's room on an owned piece, gems or none.
    const float setTop = descBottom - kBlockGap - kGemBlockHeight;
    if (m_setBlock) m_setBlock->setPositionY(owned ? setTop : setTop + kNotOwnedSetLift);
}

void kqEquipSelectedItemDetail::refreshAtrribute() {
    const rvItemRecord* record = m_selectedEquip;
    if (!record) return;
    // Each piece is shown from the top of its scroll area.
    if (m_scroll) m_scroll->setContentOffset(m_scroll->minContainerOffset());
    const int quality = selWhole(record->quality);
    kqColor::refreshEquipFrameTex(m_btnFrame, quality);
    if (m_icon && !record->getIconPath().empty()) m_icon->setTexture(record->getIconPath());
    selNameInQuality(m_lbName, record->name, quality);
    setText(m_lbDesc, record->description);
    const int slot = selWhole(record->subClass);
    // Mounts and books show their main attribute as a percentage built from base and growth; the
    // other slots show a whole number.
    const bool share = slot == EEquipType::EEquipType_Mount || slot == EEquipType::EEquipType_Book;
    const double base = selValue(record->mainPropRelaBasePer), growth = selValue(record->mainPropRelaGroupPer);
    std::string main;
    if (m_equip.is_object()) {
        // Growth counts once per level: base 0.10 and growth 0.02 give 0.20 at level 5. For other
        // slots the value is taken ready-made from the bag entry, not worked out here.
        const int level = kqRecord::intNumber(m_equip, "Level");
        main = share ? kqEquipText::percent(base + growth * level)
                     : kqEquipText::whole(kqRecord::number(m_equip, "MainAttributeValue"));
    } else {
        // The same sums at level 1, so base 0.10 and growth 0.02 give 0.12, and a main value of 50
        // with growth 5 gives 55.
        main = share ? kqEquipText::percent(base + growth)
                     : kqEquipText::whole(selValue(record->mainPropValue) + selValue(record->mainPropGrouth));
    }
    setText(m_lbMain, kqEquipText::attrLine(selWhole(record->mainPropType), main));
    std::string sub;
    // The sub attributes share one label, two spaces after each; a record without them clears the
    // text of the previous piece.
    if (record->subPropValue)
        for (const auto& e : *record->subPropValue)
            sub += getItemPropStr(selWhole(e.type)) + "+" + kqEquipText::number(selValue(e.value)) + "  ";
    setText(m_lbSub, sub);
    // The set block: the bonuses of two, three and four pieces.
    const int setId = selWhole(record->emboitement);
    const auto* sets = kqTables::find<kqEmboitementTable>();
    // A set id of 0, a missing table or an unknown id all end in null, which hides the block and
    // leaves its lines untouched.
    const rvEmboitementRecord* set = setId > 0 && sets ? sets->getRecord(setId) : nullptr;
    setShown(m_setBlock, set != nullptr);
    if (!set) return;
    for (auto& piece : m_setPieces)
        if (piece) piece->refresh(*set);
    // The order must match the lines of the block: index 0 is the two-piece bonus, index 2 the
    // four-piece one. The effects of one bonus are joined into a single line, and an empty bonus
    // blanks it.
    const std::vector<kqSetEffect>* bonuses[kSetLines] = {&set->abilityTwo, &set->abilityThr, &set->abilityFour};
    for (int i = 0; i < kSetLines; ++i) {
        std::string line;
        for (const kqSetEffect& e : *bonuses[i])
            line += kqEquipText::setBonus(selWhole(e.type), selWhole(e.attrType), selValue(e.value));
        setText(m_setLines[i], line);
    }
}

void kqEquipSelectedItemDetail::onGetWay() {
    const int tid = m_selectedEquip ? selWhole(m_selectedEquip->templateId) : 0;
    if (tid <= 0) return;
    // The template id is captured by value, so the call does not depend on the panel's later
    // selection.
    onWndStack([tid](kqWndStack& stack) { kqWnd::showItemGetWay(stack, tid); });
}

void kqEquipSelectedItemDetail::onEquipUp() {
    if (!m_equip.is_object() || !m_selectedEquip) return;
    // Without a role or hero handler the hero counts as level 1, so a piece that needs more is
    // refused. A record without a needed level gives 0 and passes.
    const int heroLevel = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroLevel(m_heroTemplateId) : 1;
    const int need = selWhole(m_selectedEquip->needLevel);
    if (heroLevel < need) {
        showToast(getStringTable(kSelStrHeroLevelNeed) + std::to_string(need) + getStringTable(kSelStrToEquip));
        return;
    }
    // Source first, then target: the item goes by its id from the normal bag to this hero's
    // equipment.
    kqNetMsgEquip::SwapEquip_Req({EBagType::EBagType_NormalBag, -1, kqRecord::id(m_equip, "ItemId")},
                                 {EBagType::EBagType_HeroEquip, m_heroTemplateId, -1});
    // Only the panel is hidden here. The picker stays open until the swap's answer reaches
    // onEquipOk.
    onHide();
}

void kqEquipSelectedItemDetail::onEquipOk() {
    if (!m_wnd) return;
    // Hiding runs the window's close callback, which may drop other references to it, so one is
    // held until hide() returns.
    engine::RefPtr<kqEquipSelectWnd> hold(m_wnd);
    m_wnd->hide();
}

// Called from doDestroy and from the window's destructor, whichever comes first. Clearing m_wnd
// matters because the panel is reference counted and may outlive the window it points to;
// onEquipOk then does nothing.
void kqEquipSelectedItemDetail::doFree() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_SwapEquip_Ack);
    m_wnd = nullptr;
}

// ---- window --------------------------------------------------------------------------------

engine::RefPtr<kqEquipSelectWnd> kqEquipSelectWnd::create() {
    auto wnd = engine::make<kqEquipSelectWnd>();
    wnd->initBase();
    // init() fails when the layout has no root, and the caller then gets null.
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqEquipSelectWnd::~kqEquipSelectWnd() {
    if (m_panelDetail) m_panelDetail->doFree();
}

bool kqEquipSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_listArea = root->getChildByTag(kTagList);
    m_panelDetail = engine::make<kqEquipSelectedItemDetail>(root->getChildByTag(kTagPanel), this);
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqEquipSelectWnd> hold(this);
        hide();
    });
    useBackground();
    setHideCallback([this] {
        // The callback is taken out and the member emptied before the call, so it runs once, and a
        // callback that sets a new one does not have it wiped afterwards.
        auto f = std::move(m_closeFunc);
        m_closeFunc = nullptr;
        if (f) f();
    });
    return true;
}

void kqEquipSelectWnd::refresh(int heroTemplateId, int itemSubType) {
    m_heroTemplateId = heroTemplateId;
    m_itemSubType = itemSubType;
    refreshList();
    // The rebuilt list has no mark, so the panel is closed to match.
    if (m_panelDetail) m_panelDetail->onHide();
}

std::pair<std::vector<kqEquipSelectEntry>, int> kqEquipSelectWnd::getEquipList() const {
    std::vector<kqEquipSelectEntry> list;
    const rvHeroRecord* hero = kqModelTables::hero(m_heroTemplateId);
    if (!hero) {
        engine::logLine("error hero template id: " + std::to_string(m_heroTemplateId));
        // An unknown hero gives an empty list, so refreshList shows no rows at all.
        return {list, 1};
    }
    const int attack = selAttackAttributeOf(*hero);
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    // Template ids from the whole bag equipment list, not just from the pieces that fit this slot
    // and attack type; the catalogue lookup below takes them to tell what is already held.
    std::set<int> held;
    if (bag) {
        std::vector<Json> owned = bag->getBagEquipByPos(m_itemSubType, attack);
        for (const Json& e : owned) list.push_back({e, -1});
    }
    if (bag && g_GameData)
        kqRecord::forEach(kqRecord::at(*g_GameData, {"BagInfo", "BagItemInfo", "BagEquipList"}),
                          [&](const Json& e) { held.insert(kqRecord::intNumber(e, "TemplateId")); });
    while (list.size() % kPerRow) list.push_back({Json(), -1, true});
    // The division is exact because of the padding above. Four owned pieces are padded to 6
    // entries, which puts the separator in row 3; with none owned it is row 1.
    const int separatorRow = static_cast<int>(list.size() / kPerRow) + 1;
    // Three entries, one full row, so the catalogue pieces after them start in the first column
    // again. With 6 entries before and 2 catalogue pieces the list has 11, padded to 12, or four
    // rows.
    list.push_back({Json(), -1, false, true});
    list.push_back({Json(), -1, false, false, true});
    list.push_back({Json(), -1, false, false, false, true});
    if (const auto* items = kqTables::find<kqItemTable>())
        for (const rvItemRecord* r : items->getNeedShowEquipList(m_itemSubType, selFiltersByAttack(m_itemSubType) ? attack : -1, held))
            list.push_back({Json(), selWhole(r->templateId)});
    while (list.size() % kPerRow) list.push_back({Json(), -1, true});
    return {list, separatorRow};
}

void kqEquipSelectWnd::refreshList() {
    if (!m_listArea) return;
    auto [entries, separatorRow] = getEquipList();
    m_listEquip = std::move(entries);
    m_separatorRow = separatorRow;
    // The pooled rows leave the old view first and without cleanup, so removing the view with
    // cleanup does not reach them; m_lines keeps them alive in between.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    const size_t rows = (m_listEquip.size() + kPerRow - 1) / kPerRow;
    const engine::Size area = m_listArea->getContentSize();
    m_helper = kqTableViewHelper::create();
    m_tableView = m_helper->createTableView(area, area, 1, this);
    m_tableView->setPosition({0, 0});
    m_listArea->addChild(m_tableView);
    // The pool only grows. A shorter list leaves the surplus rows detached until a longer one
    // needs them.
    if (m_lines.size() < rows) {
        // One loading of the cell layout, copied for every new cell.
        auto factory = kqTableViewHelper::create();
        if (!factory->loadLayoutFile("tb_equip_select")) {
            engine::logLine("kqEquipSelectWnd: no cell layout tb_equip_select");
        } else {
            while (m_lines.size() < rows) {
                auto line = engine::make<engine::Node>();
                for (int i = 0; i < kPerRow; ++i) {
                    engine::RefPtr<engine::Node> node = factory->readLayoutNode();
                    auto cell = kqEquipSelectItem::create(node.get(), this);
                    cell->setPosition({kPitch * static_cast<float>(i), 0});
                    line->addChild(cell.get());
                    // Cells are stored row by row, so the cell in row r, column c has index r * 3
                    // + c, the same as its entry in m_listEquip. The loops that pair the two rely
                    // on this.
                    m_items.push_back(cell);
                }
                m_lines.push_back(line);
            }
        }
    }
    // The second bound matters when the cell layout could not be loaded and there are fewer rows
    // than the list asks for.
    for (size_t r = 0; r < rows && r < m_lines.size(); ++r) {
        // r counts from 0 and the separator's row from 1. That row is 50 high instead of 142.
        const bool separator = static_cast<int>(r) + 1 == m_separatorRow;
        m_lines[r]->setContentSize({kRowWidth, separator ? kSeparatorHeight : kRowHeight});
        m_helper->addCell(m_lines[r].get());
    }
    for (size_t i = 0; i < m_items.size() && i < m_listEquip.size(); ++i)
        m_items[i]->refreshData(m_heroTemplateId, m_listEquip[i]);
    m_helper->refreshTabelView();
    // The helper is new on each rebuild, so the close button's touch priority has to be handed to
    // it again.
    if (m_btnClose) m_helper->setTouchPriority(m_btnClose->getTouchPriority());
}

// Goes over the cells in use, not just the tapped one, since the previously marked cell has to
// lose its mark.
void kqEquipSelectWnd::refreshExistSelectItem(long long itemId) {
    for (size_t i = 0; i < m_items.size() && i < m_listEquip.size(); ++i)
        m_items[i]->refreshExistSelectItem(m_listEquip[i], itemId);
}

void kqEquipSelectWnd::refreshNonExistSelectItem(int templateId) {
    for (size_t i = 0; i < m_items.size() && i < m_listEquip.size(); ++i)
        m_items[i]->refreshNonExistSelectItem(m_listEquip[i], templateId);
}

void kqEquipSelectWnd::doDestroy() {
    // Lets go of the event when the window is destroyed, without waiting for its last reference to
    // end.
    if (m_panelDetail) m_panelDetail->doFree();
}
