/*
 * Lays out a hero's tags, descriptions and attributes inside a vertical scroll view. The tab panel
 * lifts the content node out of the layout, makes it the scroll view's container and gives it to
 * the content class, which does the filling. Its refresh reads two computed attribute tables and
 * the hero's own JSON, writes plain labels directly and sends the six coloured lines through
 * setLine. The hero copy it keeps serves the tag button, whose tip is shown while the button is
 * held.
 */
#include "game/gamelogic/hero/kqHeroDetailWnd_Detail.hpp"

#include <cmath>
#include <utility>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroHelper.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/widgets/tip/kqTipHeroTagWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// What values 2 to 15 show; value 1 is the attack of the hero's kind.
constexpr const char* kValueKeys[] = {"PhysicDefend",  "MagicDefend",   "HP",     "PierceDamage",       "Block",
                                      "MagicResistPercent", "ResistPercent", "Violent", "Tough", "Hit",
                                      "Dodge",         "MagicResist",   "Resist", "ViolentPercent"};

// `key` is looked up in both attribute tables and `base` in the hero's JSON; the difference
// between them becomes the bonus in refresh. `name` is a string table id.
struct MainLine {
    const char* key;
    const char* base;
    int name;
};
// Force, intelligence, tili: the table key, the hero's own base value, the line's name.
constexpr MainLine kMainLines[] = {
    {"Force", "HeroForce", 400489}, {"Intelligence", "HeroIntelligence", 400491}, {"Tili", "HeroTili", 400490}};
// The growth lines' names and keys, in the same order.
constexpr std::pair<int, const char*> kGrowthLines[] = {
    {400753, "ForceGrowth"}, {400755, "IntelligenceGrowth"}, {400754, "TiliGrowth"}};

// A missing or non-numeric entry counts as 0, so an incomplete hero still gives a line of text.
double field(const nlohmann::ordered_json& hero, const char* key) {
    auto it = hero.find(key);
    return it != hero.end() && it->is_number() ? it->get<double>() : 0;
}

// Looks up without inserting, as the tables are const; an absent attribute reads as 0.
double tableValue(const kqHeroHelper::AttributeTable& table, const char* key) {
    auto it = table.find(key);
    return it != table.end() ? it->second : 0;
}

}  // namespace

// ---- the content ---------------------------------------------------------------------------

kqHeroDetailWnd_Detail_Sub::kqHeroDetailWnd_Detail_Sub(engine::Node* node) : m_node(node) {
    for (int k = 0; k < 5; ++k) m_icons[k] = child<engine::Sprite>(node, kTagIcon + k);
    m_desc = child<engine::Label>(node, kTagDesc);
    m_desc2 = child<engine::Label>(node, kTagDesc2);
    // Entries 0 to 2 are the growth lines and 3 to 5 the main ones, the same numbering setLine
    // uses. These labels stay hidden for good and serve as patterns for the place, size, font and
    // z-order of the rich labels.
    for (int k = 0; k < 3; ++k) {
        m_lineTemplates[k] = child<engine::Label>(node, kTagGrowth + k);
        m_lineTemplates[3 + k] = child<engine::Label>(node, kTagMain + k);
    }
    for (engine::Label* hidden : m_lineTemplates) setShown(hidden, false);
    m_attackName = child<engine::Label>(node, kTagAttackName);
    for (int n = 1; n <= kValues; ++n) m_values[n - 1] = child<engine::Label>(node, kTagValue + n);
    m_btnTag = child<engine::ControlButton>(node, kTagTagButton);
    if (m_btnTag) {
        // The tip follows the hold: pressing shows it, and releasing hides it whether the finger
        // is still on the button or has left it.
        m_btnTag->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                             [this](engine::Control*, engine::ControlEvent) { onHeroTagTouchDown(); });
        m_btnTag->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside) |
                                 engine::eventMask(engine::ControlEvent::TouchUpOutside),
                             [this](engine::Control*, engine::ControlEvent) { onHeroTagTouchEnd(); });
    }
    m_btnExplain = child<engine::ControlButton>(node, kTagExplain);
    kqNodeKit::onClick(m_btnExplain, [this] { onSkillDes(); });
}

void kqHeroDetailWnd_Detail_Sub::setLine(int line, const std::string& text) {
    // Each refresh replaces the line's rich label, so two refreshes never stack two of them.
    if (m_richLines[line]) m_richLines[line]->removeFromParentAndCleanup(true);
    // Cleared before the early returns below, so that no pointer to the removed label remains when
    // no new one is made.
    m_richLines[line] = nullptr;
    m_lineTexts[line] = text;
    engine::Label* hidden = m_lineTemplates[line];
    if (!hidden || !m_node) return;
    const engine::Size size = hidden->getContentSize();
    // The rich label is wider than its pattern by kRichExtraWidth, which leaves room for longer
    // text, and sits half the pattern's height lower.
    auto rich = RichLabelTTF::create(size.width + kRichExtraWidth, size.height, hidden->getFontSize(),
                                     hidden->getFontName(), engine::Color3B::white());
    if (!rich) return;
    rich->setPosition({hidden->getPosition().x, hidden->getPosition().y - size.height / 2});
    rich->setRichString(text);
    m_node->addChild(rich.get(), hidden->getLocalZOrder());
    m_richLines[line] = rich.get();
}

// Null or anything but an object drops the stored hero and leaves the labels alone. An unknown
// template id is logged after the copy is stored, and the old texts stay.
void kqHeroDetailWnd_Detail_Sub::refresh(const Json* hero) {
    if (!hero || !hero->is_object()) {
        m_hero = Json();
        return;
    }
    m_hero = *hero;
    const int templateId = kqRecord::intNumber(*hero, "TemplateId", 0);
    const rvHeroRecord* record = kqHeroKit::record(templateId);
    if (!record) {
        echo("error hero template id: " + std::to_string(templateId));
        return;
    }
    // All icons are hidden first, because the previous hero may have had more tags. Tags beyond
    // the available icons are left out, and an icon whose texture does not load stays hidden.
    for (engine::Sprite* icon : m_icons) setShown(icon, false);
    const std::vector<std::string> icons = kqTables::get<kqHeroTable>().getHeroTagIconList(templateId, true);
    for (size_t k = 0; k < icons.size() && k < m_icons.size(); ++k)
        if (m_icons[k] && m_icons[k]->setTexture(icons[k])) m_icons[k]->setVisible(true);

    setText(m_desc, record->description);
    if (m_desc) m_desc->setTextColor(FONT_COLOR_WHITE);
    setText(m_desc2, record->description2);

    const kqHeroHelper::AttributeTable table = kqHeroHelper::getHeroAttributeTable(*hero);
    const kqHeroHelper::AttributeTable extra = kqHeroHelper::getHeroAttributeExTable(*hero);
    for (int k = 0; k < 3; ++k)
        setLine(k, getStringTable(kGrowthLines[k].first) + kqNumberText(tableValue(table, kGrowthLines[k].second)));

    // The kind decides which attack is named and shown as value 1. For any other kind both labels
    // keep their earlier text.
    const int attack = kqHeroKit::number(record->attackType);
    const char* attackKey = nullptr;
    if (attack == E_AttackType::E_MagicAttack) {
        attackKey = "MagicAttack";
        setText(m_attackName, getStringTable(kStrMagicAttack));
    } else if (attack == E_AttackType::E_PhysicAttack) {
        attackKey = "PhysicAttack";
        setText(m_attackName, getStringTable(kStrPhysicAttack));
    }
    if (attackKey) setText(m_values[0], kqNumberText(tableValue(table, attackKey)));
    // Value n reads key n - 2: value 2 is the physical defence at index 0, value 15 the last key
    // at index 13. kValues must therefore not exceed 15 unless keys are added.
    for (int n = 2; n <= kValues; ++n) setText(m_values[n - 1], kqNumberText(tableValue(table, kValueKeys[n - 2])));
    for (engine::Label* label : m_values)
        if (label) label->setTextColor(FONT_COLOR_WHITE);
    if (m_attackName) m_attackName->setTextColor(FONT_COLOR_WHITE);

    // The white number is the rounded base, the green one what both tables add above it. A base of
    // 120 with 150 in the first table and 30 in the second gives "120 +60". A bonus of 0 or less
    // is left out.
    for (int k = 0; k < 3; ++k) {
        const MainLine& line = kMainLines[k];
        const double base = std::round(field(*hero, line.base));
        const double bonus = tableValue(table, line.key) + tableValue(extra, line.key) - base;
        std::string text = kqUtil::getRichColorString(getStringTable(line.name), HEX_FONT_COLOR_ORANGE) + kqNumberText(base);
        if (bonus > 0) text += kqUtil::getRichColorString(" +" + kqNumberText(bonus), HEX_FONT_COLOR_GREEN);
        setLine(3 + k, text);
    }
}

void kqHeroDetailWnd_Detail_Sub::onSkillDes() {
    onWndStack([](kqWndStack& stack) { kqWnd::showAttrExplainWnd(stack); });
}

// Climbs to the topmost ancestor because the content itself moves with the scroll view, so its own
// space would give a shifted point. The tip is looked up after it has been opened, as only then
// can it be placed.
void kqHeroDetailWnd_Detail_Sub::onHeroTagTouchDown() {
    m_tagTouch = kqHeroKit::touchPoint();
    if (!m_hero.is_object() || !m_node || !kqTables::find<kqHeroTable>()) return;
    // The tip lives on the scene's root: the point goes into the space of the content's
    // topmost ancestor.
    engine::Node* top = m_node;
    while (top->getParent()) top = top->getParent();
    const engine::Vec2 point = top->convertToNodeSpace(m_tagTouch);
    const int templateId = kqRecord::intNumber(m_hero, "TemplateId", 0);
    onWndStack([&](kqWndStack& stack) {
        kqWnd::showHeroTagTip(stack, kqTables::get<kqHeroTable>().getHeroTagIconDescList(templateId, true));
        if (auto* tip = stack.getWnd<kqTipHeroTagWnd>(kqWnd::HeroTagTip)) tip->refreshPos(point);
    });
}

// Looks the tip up again instead of keeping a pointer, so a tip already closed, or never opened,
// is simply not found.
void kqHeroDetailWnd_Detail_Sub::onHeroTagTouchEnd() {
    if (auto* tip = kqWndStack::runningWnd<kqTipHeroTagWnd>(kqWnd::HeroTagTip)) tip->hideTips();
}

// ---- the tab panel -------------------------------------------------------------------------

kqHeroDetailWnd_Detail::kqHeroDetailWnd_Detail(engine::Node* layer) {
    // Without the detail node neither the scroll view nor the content is made, and refresh then
    // does nothing.
    engine::Node* detail = layer ? layer->getChildByTag(kTagDetail) : nullptr;
    if (!detail) return;
    // Removing the node from the layer drops the layer's reference; this one keeps it alive until
    // the scroll view holds it. Position and z-order are read before the removal, and cleanup is
    // off so that its actions and handlers survive the move.
    engine::RefPtr<engine::Node> keep(detail);
    detail->setOpacity(0);
    const engine::Vec2 at = detail->getPosition();
    const int z = detail->getLocalZOrder();
    detail->removeFromParentAndCleanup(false);
    m_scrollView = engine::ScrollView::create(layer->getContentSize());
    m_scrollView->setContainer(detail);
    m_scrollView->setDirection(engine::ScrollDirection::Vertical);
    m_scrollView->setAnchorPoint({0, 0});
    m_scrollView->setPosition(at);
    m_scrollView->setBounceable(false);
    // The scroll view takes over the tag, so a lookup for the detail node on the layer now finds
    // the scroll view.
    layer->addChild(m_scrollView.get(), z, kTagDetail);
    // The offset moves the container, so it can be set only once the container is in place.
    m_scrollView->setContentOffset({0, kStartOffset});
    m_content = std::make_unique<kqHeroDetailWnd_Detail_Sub>(detail);
}

kqHeroDetailWnd_Detail::~kqHeroDetailWnd_Detail() = default;

// Passes null on as well, which makes the content forget its hero.
void kqHeroDetailWnd_Detail::refresh(const nlohmann::ordered_json* hero) {
    if (m_content) m_content->refresh(hero);
}
