#pragma once
// The result of a battle against another player's city (the main scene's wndOccupyResult): the
// win picture under its turning glow with the win node, or the lose picture with the lose node.
// Showing it ends the battle and hides the battle screen, since no other result window follows
// a city battle; a won city is told to the map, which marks it the lord's. Either return button
// hides it.
#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class kqOccupyResultWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "ccbi/occupy_result.ccbi";
    static constexpr const char* kWinPicture = "image/balance/win.png";
    static constexpr const char* kLosePicture = "image/balance/lose.png";
    static constexpr const char* kTitleMask = "image/balance/title_mask.jpg";
    static constexpr int kTagPanel = 10, kTagGlow = 1, kTagTitleBack = 2, kTagPicture = 3, kTagWin = 4, kTagLose = 5,
                         kTagReturn = 1;
    // One turn of the glow.
    static constexpr float kGlowTurnSeconds = 5;

    static engine::RefPtr<kqOccupyResultWnd> create();
    const char* kindName() const override { return "kqOccupyResultWnd"; }

    // The answer of the city battle's result (Result), or nothing: the outcome shown, the battle
    // ended.
    void refresh(const nlohmann::ordered_json* data);
    void onReturn();

    // --- what the window shows -----------------------------------------------------------
    engine::Sprite* glow() const { return m_glow; }
    engine::Sprite* picture() const { return m_picture; }
    engine::Node* winNode() const { return m_win; }
    engine::Node* loseNode() const { return m_lose; }
    engine::ControlButton* btnWinReturn() const { return m_btnWinReturn; }
    engine::ControlButton* btnLoseReturn() const { return m_btnLoseReturn; }
    const nlohmann::ordered_json& data() const { return m_data; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    nlohmann::ordered_json m_data;
    engine::Sprite* m_glow = nullptr;
    engine::Sprite* m_picture = nullptr;
    engine::Node* m_win = nullptr;
    engine::Node* m_lose = nullptr;
    engine::ControlButton* m_btnWinReturn = nullptr;
    engine::ControlButton* m_btnLoseReturn = nullptr;
};
