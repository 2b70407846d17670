#pragma once
// What the formation editor's parts share: the touch in progress, a hero's table
// record, and the wiring of a control event to an action.
#include <functional>
#include <optional>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

namespace kqFormationKit {

// Where the touch in progress is, in world points.
inline engine::Vec2 touchPoint() {
    return engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().location;
}

inline const rvHeroRecord* heroRecord(int templateId) {
    return templateId > 0 && kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId)
                                                                        : nullptr;
}

// A whole-number column of a record, 0 when absent.
inline int numberOf(const std::optional<double>& v) { return v ? static_cast<int>(*v) : 0; }

// Runs `action` on that event of the control; nothing without a control.
inline void on(engine::Control* control, engine::ControlEvent event, std::function<void()> action) {
    if (!control) return;
    control->addHandler(engine::eventMask(event),
                        [action = std::move(action)](engine::Control*, engine::ControlEvent) { action(); });
}

}  // namespace kqFormationKit
