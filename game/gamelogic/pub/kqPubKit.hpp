#pragma once
// What the tavern window and its result panel share: their elements found by name in the
// layout "pub", the tavern data, and the two answers of a draw the player cannot pay.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqPubKit {

inline constexpr int kStrGoldShort = 400211;

inline engine::Node* named(engine::Node* parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}
template <class T>
T* namedAs(engine::Node* parent, const char* name) {
    return dynamic_cast<T*>(named(parent, name));
}

// BarInfo of the game data: {Common, Advance, BarHero}.
inline const nlohmann::ordered_json& barInfo() {
    return g_GameData ? kqRecord::at(*g_GameData, "BarInfo") : kqRecord::none();
}

inline double diamondsHeld() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

inline void bubble(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

// Gold short: its bubble; diamonds short: the prompt to buy them.
inline void goldShort() { bubble(getStringTable(kStrGoldShort)); }
inline void diamondsShort() {
    onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
}

}  // namespace kqPubKit
