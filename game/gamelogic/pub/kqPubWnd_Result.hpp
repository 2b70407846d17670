#pragma once
// The tavern's result panel, on the tavern's result layer: one card for a one-draw, ten for a
// ten-draw, flying in one after another. Each hero drawn is first revealed in the new-hero
// window; a hero the player already owned shows (on its card and there) as the fragments it
// became. When the cards are in place a bottom bar rises offering the same draw again, with the
// prices and the free state copied every frame from the tavern's panels and a hint about the
// next draws.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"

class kqPubWnd;
class RichLabelTTF;
namespace engine {
class ControlButton;
class Label;
class Node;
class Sprite;
}  // namespace engine

class kqPubWnd_Result : public engine::Ref {
public:
    static constexpr int kTenCards = 10;
    static constexpr float kStartX = 394, kStartY = 393, kBottomDrop = -151;

    // One card of the result.
    struct Card {
        engine::Node* root = nullptr;
        engine::ControlButton* frame = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* name = nullptr;
        engine::Node* effect = nullptr;
        engine::Node* heroFrag = nullptr;
        engine::Node* itemFrag = nullptr;
        engine::Vec2 place;
    };
    // A re-draw group of the bottom bar.
    struct Group {
        engine::Node* root = nullptr;
        engine::Label* freeCount = nullptr;
        engine::Label* title = nullptr;
        engine::Label* costFree = nullptr;
        engine::Sprite* costIcon = nullptr;
        engine::Label* costValue = nullptr;
        engine::Sprite* discount = nullptr;
        engine::ControlButton* buyBtn = nullptr;
    };

    kqPubWnd_Result(kqPubWnd* parentWnd, engine::Node* layer);

    void show(int kind);
    void hide();
    bool isVisible() const;
    void onFrameUpdate(double dt);
    void refreshCost();
    void refreshBarResult();
    void onGameResultForOne();
    void onGameResultForTen();
    // Fills a card; a hero the player is not meeting new becomes its fragments in `award`.
    void refreshAwardNode(kqAwardGetEntry& award, Card& card);
    void showBottomMenu();
    void hideBottomMenu();
    void refreshDetail();
    void onGameOneTime();
    void onGameTenTime();
    void onGameHero();

    // --- for tests ---------------------------------------------------------------------------
    int curOptType() const { return m_curOptType; }
    const Card& oneCard() const { return m_one; }
    const std::array<Card, kTenCards>& tenCards() const { return m_ten; }
    const std::vector<kqAwardGetEntry>& awards() const { return m_awards; }
    engine::Node* bottomOptLayer() const { return m_bottom; }
    const Group& retBuy1() const { return m_buy1; }
    const Group& retBuy10() const { return m_buy10; }
    const Group& retBuyHero() const { return m_buyHero; }
    // The hint labels of the last refresh.
    const std::vector<RichLabelTTF*>& richTexts() const { return m_richTexts; }
    // Of the hint of the last refresh, its marked text ("" for none).
    const std::string& hintText() const { return m_hintText; }

private:
    void tenStep(int k);
    void flyTen(int k);
    void flyOne();
    // Opens the new-hero window on the hero being filled, then runs `next`; at once without one.
    void revealThen(std::function<void()> next);
    void showTip(const Card& card, int index);
    void hideTips();
    kqPubWnd* m_parent = nullptr;
    engine::Node* m_layer = nullptr;
    int m_curOptType = 1;
    std::vector<std::pair<int, int>> m_heroList;  // {TemplateId, Star}, at most one
    std::vector<RichLabelTTF*> m_richTexts;
    std::string m_hintText;
    engine::Node* m_layerOne = nullptr;
    engine::Node* m_layerTen = nullptr;
    Card m_one;
    std::array<Card, kTenCards> m_ten;
    // The awards of the draw shown, changed in place where a hero became fragments.
    std::vector<kqAwardGetEntry> m_awards;
    engine::Node* m_bottom = nullptr;
    engine::Vec2 m_bottomPos;
    engine::Label* m_lblbottom = nullptr;
    Group m_buy1, m_buy10, m_buyHero;
    double m_heroPrice = 0;
    // Bumped at every show, so that a card sequence of an earlier result stops.
    int m_run = 0;
};

engine::RefPtr<kqPubWnd_Result> createPubWndResult(kqPubWnd* parentWnd, engine::Node* layer);
