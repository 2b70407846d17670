#pragma once
// The lineup drag that the hero and formation lessons share, in the formation editor over a
// lineup: the finger offers the player's heroes in roster order, one at a time, from the
// editor's hero cards (a row from (210, 130), 118 apart) to the lineup's first empty cell. A
// touch-down on the card and a move of more than 5 points pick the hero figure up on the
// overlay; it follows the touch, the slot under it shows its tip, and the drop puts the hero
// into the slot under the last move point (a drop beside every slot places nothing). Then the
// next hero is offered; once none is left or five work in the lineup, the finger goes to the
// editor's close button.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Geometry.hpp"

class kqBaseFormation;
class kqGuideWnd;

class kqGuideLineupDrag {
public:
    struct Lesson {
        // The lineup being edited (nullptr: none).
        std::function<kqBaseFormation*()> lineup;
        // The cells (1 to 9, value 1) a hero may go to: the finger aims at the first empty one
        // of them among 2 to 9, and a drop counts only there. None: any empty cell, any slot.
        std::optional<std::array<int, 9>> pattern;
        // Said when a drop misses the pattern's cells (0: nothing).
        int wrongDropText = 0;
        // Before each offer (a formation's tips shown again).
        std::function<void()> onOffer;
        // Where the close finger stands (a 70 x 100 tap area); none: the lesson gives up.
        std::function<std::optional<engine::Vec2>()> closePoint;
        // The close finger's tap.
        std::function<void()> onClose;
        // The lesson cannot go on (no overlay, no lineup).
        std::function<void()> giveUp;
        // Wraps every function the overlay keeps, so that it runs only while its guide lives.
        std::function<std::function<void()>(std::function<void()>)> guard;
    };

    explicit kqGuideLineupDrag(Lesson lesson) : m_lesson(std::move(lesson)) {}

    // The heroes in roster order; when every one of them already stands in the lineup, the close
    // finger at once, else the first offer.
    void startingFormation();
    // The next hero not in the lineup offered, or the close finger.
    void startFormationHero();
    // The drop.
    void insertHero();

    // The campaign lineup being edited (nullptr before entering the game).
    static kqBaseFormation* campaignLineup();
    // A lineup cell's point (cells 1 to 9) in the design space: cells 1 to 3 the front column.
    static engine::Vec2 cellPoint(int cell);
    const std::vector<int>& herolist() const { return m_herolist; }
    int heroIndex() const { return m_heroIndex; }
    int heroPosIndex() const { return m_heroPosIndex; }

private:
    void showCloseFinger();
    void onDragDown();
    void onDragMove();
    bool admits(int slot) const;

    Lesson m_lesson;
    std::vector<int> m_herolist;
    int m_heroIndex = 1;
    int m_heroPosIndex = 1;
};
