#pragma once
// The stage guides that teach the formation editor by hand: instead of the one-key finger, the
// hero insertion offers the player's heroes one by one, the finger on a hero's card in the
// editor's hero list and its animation showing the way to a battle cell; the player drags the
// hero there (the overlay carries the hero's figure under the touch and lights the slot the drop
// would fill: the offered cell where the finger shows, else the slot under the touch), the drop
// puts the hero into that slot, and the next hero outside the battle cells is offered, until none is left or the cells hold as many heroes as a lineup takes. Then the
// overlay hides and the player closes the editor, which asks closeGuideFormation first.
//
// States: offer (finger on a card) -> carry (a drag of more than 5 points from the card: the
// figure under the touch, the finger on the target cell) -> offer again on the release, with or
// without a placement -> over (overlay hidden, close hook set).
#include <array>
#include <optional>
#include <vector>

#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

class kqGuideWarPathInsertion : public kqGuideWarPathBase {
public:
    // The battle cells 1 to 9 on the editor, in the design space.
    using CellPoints = std::array<engine::Vec2, 9>;

    // The editor opened under the overlay, the adviser's text 600044 until the first press on
    // the card, then startingFormation.
    void showGuideFormation() override;
    // Rebuilds the hero list from the player's heroes (sorted as the hero handler sorts them);
    // with every owned hero in a battle cell the insertion is over at once, else the first hero
    // outside is offered.
    void startingFormation();
    // Offers the first hero of the list outside the battle cells, towards the first empty cell of
    // 5 to 9 (else cell 1); over when none is left or the cells hold 5 heroes.
    void startFormationHero();
    // The drop at the last move point (dropSlotAt) takes the hero and the lineup is stored; then
    // the next offer. A release with no hero carried, or where no slot takes it, places nothing.
    void insertHero(int templateId);
    // The slot a carried hero dropped at a point of the world goes to: the offered cell on the
    // finger's target, else the editor's slot under the point, but not a partner slot that is
    // not open (as in the editor's own drag); none elsewhere.
    std::optional<int> dropSlotAt(engine::Vec2 world) const;

    // --- reading --------------------------------------------------------------------------
    const std::vector<int>& herolist() const { return m_herolist; }
    int heroIndex() const { return m_heroIndex; }
    int heroPosIndex() const { return m_heroPosIndex; }
    bool isInsertionOver() const { return m_insertionOver; }
    engine::Vec2 cellPoint(int cell) const { return m_cells.at(static_cast<size_t>(cell - 1)); }
    // The hero's card in the editor's hero list, by its place in the list (1 first).
    static engine::Vec2 cardPoint(int heroIndex) { return {kFirstCard.x + (heroIndex - 1) * kCardStep, kFirstCard.y}; }

    static constexpr engine::Vec2 kFirstCard{210, 130};
    static constexpr float kCardStep = 118, kCardTap = 110, kCellTap = 100;
    // The finger on a carried hero's cell stands this far left of the cell; its animation ends
    // this far above the finger.
    static constexpr float kCellFingerX = 50, kAnimationRise = 20, kAnimationSlowness = 2;
    // A drag begins beyond this squared distance from the press.
    static constexpr float kDragSquared = 25;
    static constexpr int kEditorTalk = 600044;
    // The cells the finger leads to: 5 to 9.
    static constexpr std::array<int, 9> kFillPattern{0, 0, 0, 0, 1, 1, 1, 1, 1};

protected:
    kqGuideWarPathInsertion(Values values, const CellPoints& cells) : kqGuideWarPathBase(std::move(values)), m_cells(cells) {}
    void initMy() override;

private:
    void endInsertion();
    void onPress();
    void onMove(int templateId);
    // Only that slot's tip shows (none: every tip hidden).
    static void lightSlot(std::optional<int> index);

    CellPoints m_cells;
    std::vector<int> m_herolist;
    int m_heroIndex = 1;
    int m_heroPosIndex = 1;
    // A figure was picked up since the last press: only then does a release drop a hero.
    bool m_carrying = false;
    bool m_insertionOver = false;
};
