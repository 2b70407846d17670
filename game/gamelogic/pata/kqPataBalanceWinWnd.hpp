#pragma once
// The tower's result window (the main scene's wndPataBalanceWin), for a floor won in battle or
// swept: the grade as stars, then three face-down cards. The first card turned is free, each
// further one costs the next price of the tower's card prices in diamonds; the server draws
// what each card gives. The way back shows once a card is turned, so a battle's result always
// takes the free card. Leaving a battle's result ends the battle and goes back to the tower
// through the lineup window; a sweep's result closes onto the tower beneath. Every hide leaves
// the fight state.
#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine
class kqRewardSingleItem;

class kqPataBalanceWinWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "patabalance_win";
    static constexpr int kCards = 3, kStars = 3;
    static constexpr const char* kStarSound = "sound/ui_xingji.mp3";

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqPataBalanceWinWnd> create();
    const char* kindName() const override { return "kqPataBalanceWinWnd"; }

    // A result with a Result grade shows that many stars, its grade's title and the damage
    // button; one without (a sweep's) shows three stars and the sweep title, whatever isSweep
    // says. The cards lie face down again.
    void refreshResultData(const nlohmann::ordered_json& result, bool isSweep);
    // Asks for a card (1 to 3), or the buy-diamond prompt when its price is beyond the
    // player's diamonds.
    void onGet(int card);
    void onReturn();
    void onDamageStat();
    void doDestroy() override;

    // The price of the next card with n cards taken; nothing once the prices run out.
    static std::optional<int> priceAfter(size_t taken);

    // --- what the window shows ---------------------------------------------------------------
    int shownStars() const;
    bool sweep() const { return m_sweep; }
    const std::vector<int>& takenCards() const { return m_getIndex; }
    int selectedCard() const { return m_selIndex; }
    engine::Sprite* title() const { return m_title; }
    engine::ControlButton* btnReturn() const { return m_btnReturn; }
    engine::ControlButton* btnDamage() const { return m_btnDamage; }
    engine::ControlButton* btnPick(int card) const { return cardAt(card).btnPick; }
    engine::Node* freeBadge(int card) const { return cardAt(card).free; }
    engine::Node* question(int card) const { return cardAt(card).question; }
    engine::Node* priceNode(int card) const { return cardAt(card).priceNode; }
    engine::Label* priceLabel(int card) const { return cardAt(card).price; }
    kqRewardSingleItem* rewardCell(int card) const { return cardAt(card).cell.get(); }

private:
    struct Card {
        engine::Node* node = nullptr;
        engine::ControlButton* btnPick = nullptr;
        engine::Node* free = nullptr;
        engine::Node* question = nullptr;
        engine::Node* priceNode = nullptr;
        engine::Label* price = nullptr;
        engine::RefPtr<kqRewardSingleItem> cell;
    };

    bool init();
    void animEffect();
    void refreshAward();
    // A card was turned (Event_PataRandAward): the answer's card shows what it gave.
    void refreshAwardIndex();
    const Card& cardAt(int card) const;

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::Sprite*, kStars> m_spriteStars{};
    std::array<Card, kCards> m_cards{};
    engine::Sprite* m_title = nullptr;
    engine::Node* m_effect = nullptr;
    engine::ControlButton* m_btnReturn = nullptr;
    engine::ControlButton* m_btnDamage = nullptr;
    std::vector<int> m_getIndex;
    int m_selIndex = 0;
    int m_starsShown = 0;
    bool m_sweep = false;
};
