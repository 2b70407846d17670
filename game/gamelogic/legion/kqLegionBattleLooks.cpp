/*
 * Helper functions that the legion battle's windows call to load their popup frame, fill labels
 * and emblems, open one window over another, and read the battle's rules. They keep no state of
 * their own: widgets come in from the caller, and the rule lookups read the configuration table
 * through battleRules. The team check goes through handler() to the player's formations. Missing
 * nodes, tables or fields mostly end in nullptr, 0 or an empty text, so callers test the result
 * instead of catching an error.
 */
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/widgets/cell/kqLegionEmblem.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;

namespace kqLegionBattleLooks {

namespace {

// Walks the whole subtree depth first. Nodes that are neither kind of sprite are left as they are,
// but their children are still visited, so a picture nested under a plain node changes too.
void greyTree(engine::Node* node, bool grey) {
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(grey);
    if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(node)) slice->setGray(grey);
    for (const auto& c : node->getChildren()) greyTree(c.get(), grey);
}

// The static null value lets this return a reference that stays valid even when the table isn't
// loaded.
const Json& battleRules() {
    static const Json none;
    const Json* cfg = kqTables::json<kqLegionBattleCfg>();
    return cfg ? *cfg : none;
}

}  // namespace

engine::Node* loadPopup(kqBaseWnd& wnd, const char* layout, engine::RefPtr<engine::LayoutReader>& reader,
                        engine::ControlButton*& close) {
    // Cleared before anything can fail, so that both early returns leave the caller with nullptr
    // and not an older button.
    close = nullptr;
    engine::Node* root = LoadWndLayout(wnd, layout, reader);
    if (!root) return nullptr;
    engine::Node* panel = root->getChildByTag(kPopupPanel);
    if (!panel) return nullptr;
    close = kqNodeKit::child<engine::ControlButton>(panel, kPopupClose);
    // The handler holds the window by plain reference, which doesn't keep it alive; it may only
    // run while the window exists.
    kqNodeKit::onClick(close, [&wnd] { wnd.hide(); });
    wnd.bindTouchTest(kqNodeKit::child<engine::ControlButton>(root, kPopupTouch), panel, close);
    wnd.useBackground(false, false);
    return panel;
}

std::string emblemPath(const Json& legionIconId) { return kqLegionEmblem::path(legionIconId); }

bool setEmblem(engine::Sprite* sprite, const Json& legionIconId) { return kqLegionEmblem::set(sprite, legionIconId); }

// The pointer returned is not an owning one: the local reference ends with this function, and the
// label then lives through the parent it was put under. The strip's first glyph is '+', so by
// character code '-' is glyph 2 and '0' is glyph 5, which lets negative numbers be shown.
engine::LabelAtlas* digitsInPlace(engine::Label* place, float scale) {
    if (!place || !place->getParent()) return nullptr;
    auto digits = engine::LabelAtlas::create("0", kDigits, 31, 47, '+');
    if (!digits) return nullptr;
    digits->setScale(scale);
    ui::replaceCtrl(place, digits.get());
    return digits.get();
}

// Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3".
std::string wholeNumber(double value) { return std::to_string(std::llround(value)); }

std::string text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return wholeNumber(value.get<double>());
    return "";
}

// The window is looked up by id after `open` has run, and `under` is hidden only once another
// window is really there; if opening fails, the player still sees `under`. `keep` holds `under`
// through changes to the stack. The lambda captures locals by reference, so it has to run before
// this function returns.
void openOver(kqBaseWnd& under, kqWndId id, const std::function<void(kqWndStack&)>& open) {
    engine::RefPtr<kqBaseWnd> keep(&under);
    onWndStack([&](kqWndStack& stack) {
        open(stack);
        kqBaseWnd* opened = stack.getWnd(id);
        if (!opened || opened == &under) return;
        under.setVisibleWithBackGround(false);
        opened->setPrevWnd(&under);
    });
}

void openRule(kqBaseWnd& under) {
    openOver(under, kqWnd::RuleLegion, [](kqWndStack& stack) { kqWnd::showRuleLegionWnd(stack, RuleType_LegionBattle); });
}

const nlohmann::ordered_json& selfPart(const nlohmann::ordered_json& state) { return kqRecord::at(state, "LegionFightSelf"); }

engine::RefPtr<kqTbItem> awardCellInPlace(engine::Node* parent, int tag, float scale) {
    if (!parent) return nullptr;
    engine::Node* spot = parent->getChildByTag(tag);
    auto layout = engine::LayoutReader::create()->readNodeGraphFromFile("tb_item");
    engine::RefPtr<kqTbItem> cell = kqTbItem::create(layout ? layout.get() : nullptr);
    if (!cell) return nullptr;
    cell->setScale(scale);
    cell->setVisible(false);
    // The position is read before the place is removed, since removal may free it. Removing it
    // first also leaves the tag to the new cell alone. Without a place the cell is still added, at
    // its default position.
    if (spot) {
        cell->setPosition(spot->getPosition());
        spot->removeFromParent();
    }
    parent->addChild(cell.get(), 0, tag);
    return cell;
}

void greyButton(engine::ControlButton* button, bool grey) {
    if (!button) return;
    button->setEnabled(!grey);
    // Each state has its own background, so all three are changed; otherwise the look would switch
    // back when the button changes state.
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled})
        greyTree(button->getBackgroundForState(state), grey);
}

kqLegionBattleHandler* handler() { return g_Self ? g_Self->kLegionBattleHandler.get() : nullptr; }

bool anyTeamFields() {
    const kqLegionBattleHandler* h = handler();
    if (!h) return false;
    for (int team = 1; team <= 3; ++team) {
        const kqBaseFormation* lineup = h->fightFormation(team);
        if (!lineup) continue;
        // Slots from kCellCount on are not looked at, and 0 counts as an empty cell. A team
        // without a formation is skipped, not taken as the end of the search.
        for (int cell = 0; cell < kqBaseFormation::kCellCount; ++cell)
            if (lineup->slots[static_cast<size_t>(cell)] != 0) return true;
    }
    return false;
}

int rule(const char* key) { return kqUtil::wholeNumber<int>(kqRecord::number(battleRules(), key)); }

int boughtFightPrice(int n) {
    const Json& prices = kqRecord::at(battleRules(), "buyfightcountcost");
    // `n` counts from 1: with three prices, 1 reads index 0, 3 reads index 2, and 4 gives 0. The
    // lower bound must be tested before the cast below, where a negative index would turn into a
    // huge one.
    if (!prices.is_array() || n < 1 || n > static_cast<int>(prices.size())) return 0;
    const Json& price = prices[static_cast<size_t>(n - 1)];
    return price.is_number() ? static_cast<int>(price.get<double>()) : 0;
}

std::string dayText(int day) { return kqLegionBattleHandler::weekdayLabel(day); }

}  // namespace kqLegionBattleLooks
