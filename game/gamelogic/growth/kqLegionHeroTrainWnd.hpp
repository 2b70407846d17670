#pragma once
// The legion's ten training rooms, which give experience: the twin of the personal rooms'
// window (kqHeroTrainNewWnd) over the legion handler's rooms, the legion game configuration
// and the legion's training events. A legion room has no price: it is open once the server
// lists it, which follows the legion's level.
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"

class kqLegionHeroTrainWnd : public kqHeroTrainNewWnd {
public:
    static constexpr const char* kLayout = "legionHeroTrain";
    static constexpr int kRooms = 10;

    kqLegionHeroTrainWnd() : kqHeroTrainNewWnd(ETrainType::LegionTrain) {}
    static engine::RefPtr<kqLegionHeroTrainWnd> create();
    const char* kindName() const override { return "kqLegionHeroTrainWnd"; }
};
