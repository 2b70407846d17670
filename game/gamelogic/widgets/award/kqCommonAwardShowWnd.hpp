#pragma once
// The rewards-received toast: up to five award cells over a band, with the critical multiple
// when the gain was multiplied. It shows over everything, takes no input, and closes itself
// 1.2 s after each refresh. Made once by its opener in the main scene and reused.
#include <optional>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqForceAwardItem;
namespace engine {
class LabelAtlas;
}

class kqCommonAwardShowWnd : public kqBaseWnd {
public:
    static constexpr int kCellCount = 5;

    // Null (logged by the loader) when a layout is missing.
    static engine::RefPtr<kqCommonAwardShowWnd> create();
    const char* kindName() const override { return "kqCommonAwardShowWnd"; }

    // Fills the cells (no tips), shows the multiple above 1, plays the award sound and
    // restarts the timeline. Callers show the toast (show) before or after; an empty list
    // hides it at once.
    void refresh(const kqAwardGetList& list, std::optional<double> critRate = std::nullopt);

    engine::Node* layerContent = nullptr;
    engine::Node* spriteBg = nullptr;
    engine::Node* nodeCrit = nullptr;
    engine::LabelAtlas* lbCrit = nullptr;
    std::vector<kqForceAwardItem*> cells;
    engine::Vec2 initPos;
    float rowCentre = 0;

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
};
