/*
 * The toast's nodes are looked up once in init; each refresh then undoes what the previous run
 * left behind, shows at most one panel and starts the timed exit. Which panel it is follows from
 * the node type, from whether an answer came at all and from the answer's Result. Amounts for the
 * gain panels are read from the player's award-get list at that moment, so the list has to be
 * filled before refresh is called. The exit animation ends by hiding the window, which is kept for
 * the next result.
 */
#include "game/gamelogic/world/kqWorldDlgOccupyResult.hpp"

#include <string>

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {
constexpr int kToastLayer = 1, kToastLine = 1, kToastIcon = 1, kToastCount = 2;
constexpr int kStrTook = 400720, kStrOutput = 400721, kStrPrestige = 400722;
constexpr int kStrDiamond = 400041, kStrGold = 400043, kStrFood = 400045;
// The taken node's line: its type size and the room its panel leaves it (the panel is 780 wide).
constexpr float kNodeLineSize = 20, kNodeLineRoom = 740;

// Diamond and gold are told apart; each other award type gets the food icon.
const char* toastIcon(int awardType) {
    if (awardType == EAwardType_Diamond) return "image/common/diamond.png";
    if (awardType == EAwardType_Gold) return "image/common/money_gold.png";
    return "image/common/money_food.png";
}
}  // namespace

// Returns null when the layout or its layer is missing, since refresh uses m_layer without testing
// it.
engine::RefPtr<kqWorldDlgOccupyResult> kqWorldDlgOccupyResult::create() {
    auto wnd = engine::make<kqWorldDlgOccupyResult>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWorldDlgOccupyResult::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    m_layer = root ? root->getChildByTag(kToastLayer) : nullptr;
    if (!m_layer) return false;
    // The exit moves the layer up by 50, so its resting place is kept here for refresh to put it
    // back.
    m_start = m_layer->getPosition();
    // The panels' tags follow the Panel enum plus one: NodeSuccess is 1 and has tag 2. Reordering
    // the enum means retagging the layout.
    for (int p = 0; p < kPanels; ++p) m_panels[p] = m_layer->getChildByTag(p + 1);
    m_nodeLine = child<engine::Label>(m_panels[NodeSuccess], kToastLine);
    setLocalZOrder(ZORDER_TOP - 1);
    return true;
}

engine::Node* kqWorldDlgOccupyResult::row(Panel p, int i) const {
    return m_panels[p] ? m_panels[p]->getChildByTag(i + 1) : nullptr;
}

// Row i shows gain i: with two gains, rows 0 and 1 are filled and row 2 is hidden. Gains beyond
// kRows are not shown, and without a player all rows are hidden.
void kqWorldDlgOccupyResult::fillGains(Panel p) {
    const kqAwardGetList empty;
    const kqAwardGetList& gains = g_Self ? g_Self->awardListGet() : empty;
    for (int i = 0; i < kRows; ++i) {
        engine::Node* r = row(p, i);
        if (!r) continue;
        if (i >= static_cast<int>(gains.size())) {
            r->setVisible(false);
            continue;
        }
        r->setVisible(true);
        if (auto* icon = child<engine::Sprite>(r, kToastIcon)) icon->setTexture(toastIcon(gains[i].awardType));
        kqNodeKit::setText(child<engine::Label>(r, kToastCount), std::to_string(gains[i].awardNum));
    }
}

void kqWorldDlgOccupyResult::refresh(int type, const Json* info, const rvWorldNodeRecord* record) {
    for (engine::Node* p : m_panels) setShown(p, false);
    // A result can arrive while the last toast is still rising. Stopping its actions also drops
    // the pending hide, which would otherwise cut the new message short, and the position and
    // opacity go back to their starting values.
    m_layer->stopAllActions();
    m_layer->setPosition(m_start);
    m_layer->setOpacity(255);
    // Only a rob has a meaning without an answer: it was given up. For the other types there is
    // nothing to tell.
    if (!info && type != E_WORLD_NODE_TYPE::E_ROB) {
        hide();
        return;
    }
    if (info) {
        // A missing result counts as a success.
        const bool failed = kqRecord::hasNumber(*info, "Result") &&
                            kqRecord::number(*info, "Result") == EBattleResult::EBattleResult_fail;
        if (!failed) {
            if (type == E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES || type == E_WORLD_NODE_TYPE::E_EMPTY) {
                setShown(m_panels[NodeSuccess], true);
                if (record) {
                    // The unit of the output depends on the node's subtype; 0 means none of the
                    // four, and then no line is composed.
                    const int unit = record->nodeSubType == EAwardType_Diamond ? kStrDiamond
                                     : record->nodeSubType == EAwardType_Gold  ? kStrGold
                                     : record->nodeSubType == EAwardType_Food  ? kStrFood
                                     : record->nodeSubType == EAwardType_WeiWang ? kStrPrestige
                                                                               : 0;
                    if (unit && m_nodeLine) {
                        kqNodeKit::setText(m_nodeLine, getStringTable(kStrTook) + record->name + getStringTable(kStrOutput) +
                                                           std::to_string(static_cast<long long>(record->resOut)) +
                                                           getStringTable(unit));
                        // A longer name than the panel was drawn for shrinks, short of its edges.
                        ui::fitLabelWidth(m_nodeLine, kNodeLineRoom, kNodeLineSize, kNodeLineSize - 4);
                    }
                }
            } else if (type == E_WORLD_NODE_TYPE::E_PLAYER_OCCUPY_RES) {
                setShown(m_panels[ResSuccess], true);
                fillGains(ResSuccess);
            } else if (type == E_WORLD_NODE_TYPE::E_ROB) {
                setShown(m_panels[RobSuccess], true);
                fillGains(RobSuccess);
            }
        } else {
            // A lost player resource shares NodeFail with the other node types; only a rob has a
            // panel of its own for defeat.
            setShown(m_panels[type == E_WORLD_NODE_TYPE::E_ROB ? RobFail : NodeFail], true);
        }
    } else {
        setShown(m_panels[RobGiveUp], true);
    }
    m_layer->setVisible(true);
    // Rise and fade run together after the wait, so the callback comes 2.3 s after the start.
    m_layer->runAction(engine::Sequence::create({engine::DelayTime::create(1.5f),
                                                 engine::Spawn::create({engine::MoveBy::create(0.8f, {0, 50}),
                                                                        engine::FadeOut::create(0.8f)}),
                                                 engine::CallFunc::create([this] {
                                                     // Keeps the window alive until the callback returns,
                                                     // even if hide() lets go of the last other
                                                     // reference.
                                                     engine::RefPtr<kqWorldDlgOccupyResult> hold(this);
                                                     hide();
                                                 })})
                           .get());
}
