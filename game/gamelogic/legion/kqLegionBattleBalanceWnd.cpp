/*
 * Builds the result window of a legion battle, fills it from the result answer and leads the
 * player back to the fight window. init prepares the title, the score digits and the hidden reward
 * cells once, and refreshResultData can then fill them again for each battle. The rewards shown
 * are not read from the answer directly: its wealth goes through kqAwardGet, and the cells draw
 * the award list that g_Self holds afterwards. onReturn closes the window, ends the combat and
 * reopens the fight window, in that order.
 */
#include "game/gamelogic/legion/kqLegionBattleBalanceWnd.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
namespace looks = kqLegionBattleLooks;

engine::RefPtr<kqLegionBattleBalanceWnd> kqLegionBattleBalanceWnd::create() {
    auto wnd = engine::make<kqLegionBattleBalanceWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Only a missing layout or panel makes this fail. A missing title, score, button or cell leaves
// its pointer null, which the later code checks before use.
bool kqLegionBattleBalanceWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    m_title = child<engine::Sprite>(panel, kTagTitle);
    // The title's background is drawn under its mask.
    if (auto* back = child<engine::Sprite>(panel, kTagTitleBack)) {
        if (auto mask = engine::Director::getInstance()->getTextureCache()->addImage(kTitleMask))
            back->setMaskTexture(mask.get());
    }
    m_score = looks::digitsInPlace(child<engine::Label>(panel, kTagScore), kScoreScale);
    m_btnReturn = child<engine::ControlButton>(panel, kTagReturn);
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    // The shift applies at exactly this size: a button at x 900 moves to 820, and on other frames
    // it stays where the layout put it.
    if (m_btnReturn && frame.width == 960 && frame.height == 640)
        m_btnReturn->setPositionX(m_btnReturn->getPositionX() - kNarrowShift);
    for (int k = 0; k < kCells; ++k) {
        engine::Node* place = panel->getChildByTag(kTagFirstCell + k);
        if (!place) continue;
        // Each cell loads its own copy of the layout. A place or cell that can't be made leaves
        // its slot null, and the remaining slots are still filled.
        LayoutLoadResult layout = LayoutLoader(kCellLayout, engine::LayoutReader::create().get(), true, "", true, true);
        engine::RefPtr<kqRewardSingleItem> cell = layout ? kqRewardSingleItem::create(layout.root.get()) : nullptr;
        if (!cell) continue;
        const engine::Size size = cell->getContentSize();
        cell->setScale(kCellScale);
        // Centres the scaled cell in its place. With a place 100 wide and a cell 90 wide, x is 50
        // - 90 * 0.8 / 2 = 14.
        cell->setPosition({place->getContentSize().width / 2 - size.width * kCellScale / 2,
                           place->getContentSize().height / 2 - size.height * kCellScale / 2});
        cell->setVisible(false);
        place->addChild(cell.get());
        m_cells[static_cast<size_t>(k)] = cell;
    }
    onClick(m_btnReturn, [this] { onReturn(); });
    // Only the battlefield stays behind the result.
    setShowCallback([] { kqScreens::show(kqHideCombatUI{}); });
    setHideCallback([] {
        onWndStack([](kqWndStack& stack) { stack.exitFightState(); });
    });
    return true;
}

// Cells count from 1 here, though the array starts at 0; a number outside 1 to kCells gives
// nullptr.
kqRewardSingleItem* kqLegionBattleBalanceWnd::cell(int n) const {
    return n >= 1 && n <= kCells ? m_cells[static_cast<size_t>(n - 1)].get() : nullptr;
}

void kqLegionBattleBalanceWnd::refreshResultData(const Json& answer, double scoreChange) {
    if (!answer.is_object()) return;
    // An answer without a Result counts as a loss, because the default is the fail value and a win
    // must be greater than it.
    const bool won = kqRecord::number(answer, "Result", EBattleResult::EBattleResult_fail) > EBattleResult::EBattleResult_fail;
    if (m_title) m_title->setTexture(won ? kWinTitle : kLoseTitle);
    // What grew is collected, shown here alone, never in the common award popup.
    kqAwardGet::beginAwardGet();
    // The collection must be open before the wealth goes in, since the award list read below is
    // what it gathers.
    kqAwardGet::collectWealth(kqRecord::at(answer, "Wealth"));
    if (m_score) m_score->setString(looks::wholeNumber(std::max(0.0, scoreChange)));
    // The window is reused, so cells filled by an earlier battle are hidden before the new awards
    // are drawn.
    for (const auto& c : m_cells)
        if (c) c->setVisible(false);
    if (!g_Self) return;
    size_t k = 0;
    for (const kqAwardGetEntry& entry : g_Self->awardListGet()) {
        if (k >= m_cells.size()) break;
        // k advances even when a slot is null, so each award keeps its own slot. With cell 2
        // missing, the third award still lands in cell 3. Awards past the fifth are not drawn.
        if (const auto& c = m_cells[k++]) {
            c->refresh(entry.awardType, static_cast<int>(entry.awardId), static_cast<double>(entry.awardNum));
            c->setVisible(true);
        }
    }
}

void kqLegionBattleBalanceWnd::onReturn() {
    // The extra reference keeps the window alive until this method ends, whatever hide() lets go
    // of.
    engine::RefPtr<kqLegionBattleBalanceWnd> keep(this);
    hide();
    if (g_CombatSystem) g_CombatSystem->finish();
    onWndStack([](kqWndStack& stack) {
        if (kqBaseWnd* screen = stack.getWnd(kqWnd::Combat); screen && screen->isShow()) screen->hide();
    });
    if (kqLegionBattleHandler* h = looks::handler()) h->openLegionBattleFight();
}
