#pragma once
// The rule of one energy ball, the energy a fallen hero leaves on the field, apart from its
// picture: the battle screen's ball (kqCombatEnergyBall) carries one, and the headless runner
// keeps its own, so a battle gathers its balls at the same steps in a window and headless.
//
// A ball arrives (kArriveSeconds), then waits. Once asked to gather (a tap, or automatically)
// it gives its energy as soon as it has been on the field kGatherAfterSeconds, and ends
// kVanishSeconds later. Its energy goes to a treasure (kqCombatTreasures::addBallEnergy): a
// ball of the viewer's side to the other side's treasure, a ball of the other side to the
// viewer's. The clock moves only through update, on the battle's fixed steps.
class kqEnergyBallState {
public:
    static constexpr double kArriveSeconds = 16.0 / 30;
    static constexpr double kGatherAfterSeconds = 40.0 / 30;
    static constexpr double kVanishSeconds = 16.0 / 30;

    kqEnergyBallState(int side, double energy) : m_side(side), m_energy(energy) {}

    enum class Event { None, Arrived, Gave, Ended };
    // One step of dt seconds; what the step brought (the screen switches the ball's picture).
    Event update(double dt);
    // Asks the ball to gather; nothing when it is already gathering.
    void gather() { m_gathering = true; }
    // Gives the energy now whatever the ball's age (the battle is over); false when it had
    // given it already.
    bool gatherImmediate();

    int side() const { return m_side; }
    double energy() const { return m_energy; }
    double age() const { return m_age; }
    bool isGathering() const { return m_gathering; }
    bool hasGiven() const { return m_given; }
    bool isEnded() const { return m_ended; }

    // A ball of that side gathers by itself this frame: never in the prologue nor while the
    // first battle's guide panel exists; always a ball of the viewer's side; one of the other
    // side in automatic battle.
    static bool autoGathers(int side, bool guidePanelShown);

private:
    void give();

    int m_side;
    double m_energy;
    double m_age = 0, m_givenAt = 0;
    bool m_arrived = false, m_gathering = false, m_given = false, m_ended = false;
};
