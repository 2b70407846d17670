/*
 * Controls a popup layer that belongs to the map's layout and is only pointed to here. Showing it
 * places it at the area's anchor, pops it in and writes the price; a tap on the button compares
 * that price with the player's food, then sends the request or shows a toast, and hides the popup
 * either way. The area and record are kept as plain pointers, so both must outlive their use here.
 */
#include "game/gamelogic/world/kqWorldDlgOpenAreaNode.hpp"

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldAreaMgr.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

namespace {
constexpr int kPopupTagOpen = 1, kPopupTagCost = 3, kPopupArrowA = 4, kPopupArrowB = 5;
constexpr int kStrFoodShort = 400715;

// Without game data the food counts as 0, so a positive cost is out of reach.
double popupPlayerFood() {
    return g_GameData ? kqRecord::number(kqRecord::at(kqRecord::at(*g_GameData, "BaseInfo"), "Wealth"), "Food") : 0;
}
}  // namespace

kqWorldDlgOpenAreaNode::kqWorldDlgOpenAreaNode(engine::Node* layer) : m_layer(layer) {
    m_open = kqNodeKit::child<engine::ControlButton>(layer, kPopupTagOpen);
    m_cost = kqNodeKit::child<engine::Label>(layer, kPopupTagCost);
    if (m_cost) ui::setTTFStroke(m_cost);
    for (int tag : {kPopupArrowA, kPopupArrowB}) kqNodeKit::setShown(layer ? layer->getChildByTag(tag) : nullptr, false);
    kqNodeKit::onClick(m_open, [this] { onOpenArea(); });
    hide();
}

void kqWorldDlgOpenAreaNode::show(kqWorldArea& area, const rvWorldAreaRecord& record) {
    if (!m_layer) return;
    m_area = &area;
    m_isShow = true;
    m_layer->setVisible(true);
    m_layer->setPosition(area.popupAnchor());
    // An earlier pop-in may still be running; it is stopped so that only the new one drives the
    // scale from 0 to 1.
    m_layer->stopAllActions();
    m_layer->setScale(0);
    m_layer->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kInfoActionTime, 1)).get());
    refreshCost(record);
}

void kqWorldDlgOpenAreaNode::hide() {
    if (m_layer) {
        m_layer->stopAllActions();
        m_layer->setVisible(false);
    }
    m_isShow = false;
    m_costInfo = nullptr;
}

void kqWorldDlgOpenAreaNode::refreshCost(const rvWorldAreaRecord& record) {
    m_costInfo = &record;
    if (!m_cost) return;
    m_cost->setString(std::to_string(static_cast<long long>(record.unlockCost)));
    // Having exactly the cost is enough, the same test as in onOpenArea.
    m_cost->setColor(record.unlockCost <= popupPlayerFood() ? engine::Color3B{255, 255, 255} : engine::Color3B{255, 0, 0});
}

void kqWorldDlgOpenAreaNode::onOpenArea() {
    if (m_area && m_cost) {
        // The price is read back from the label, so the number compared is the one on screen:
        // "1500" becomes 1500. Any change to the label's format must stay readable for atof.
        const double cost = std::atof(m_cost->getString().c_str());
        if (cost <= popupPlayerFood())
            kqNetMsgWorld::OpenArea_Req(m_area->areaId());
        else
            showToast(kStrFoodShort);
    }
    hide();
}

bool kqWorldDlgOpenAreaNode::isTouchOnUI(float x, float y) {
    if (!m_isShow) return false;
    if (kqUtil::PointInCtrl(m_layer, x, y)) return true;
    hide();
    return false;
}
