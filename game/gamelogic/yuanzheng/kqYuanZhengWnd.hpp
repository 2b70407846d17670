#pragma once
// The expedition (the main scene's wndYuanZheng): the eight gates of the floor being climbed on
// their wheel, the floor strip of the gates known so far (from the clue tasks and the floors
// passed), the floor's chest, the floor and its score, today's score, and the buttons of the clue
// tasks, rules, shop, ranking, score awards and reset. It reads the expedition state the player
// model holds; a touched gate asks for its rival, whose answer opens the rival window, and the
// end of an expedition battle opens the result and then says what the gate was.
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class kqMoneyPanel;

// One gate of the wheel over its layout node: the back, the shadow, the gate button with the
// gate's picture and the clue arrow.
class kqYuanzhengItem {
public:
    // States of a gate on the floor shown.
    static constexpr int kOpen = 0, kChestWaiting = 1, kClosed = 2, kPassedEarlier = 3;

    kqYuanzhengItem() = default;
    kqYuanzhengItem(engine::Node* layoutNode, int index);

    // The picture of a gate (1 to 8); empty for another number.
    static const char* picture(int gate);

    void refreshLevelSeq(int state);
    void showArrow(bool shown);
    // One jump of the gate, as a step of the wheel's sequence.
    engine::ActionPtr generateAnimArray();

    int index() const { return m_index; }
    int state() const { return m_state; }
    engine::Node* node() const { return m_node; }
    engine::ControlButton* button() const { return m_button; }
    engine::Sprite* back() const { return m_back; }
    engine::Sprite* arrow() const { return m_arrow; }

private:
    void jump();

    int m_index = 0;
    int m_state = kOpen;
    engine::Node* m_node = nullptr;
    engine::Sprite* m_back = nullptr;
    engine::Sprite* m_shadow = nullptr;
    engine::ControlButton* m_button = nullptr;
    engine::Sprite* m_arrow = nullptr;
    engine::Vec2 m_buttonHome{}, m_arrowHome{};
};

class kqYuanZhengWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "yuanzheng";
    static constexpr int kGates = 8;
    // The wrong-gate hint stays this long.
    static constexpr float kHintSeconds = 3.5f;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqYuanZhengWnd> create();
    const char* kindName() const override { return "kqYuanZhengWnd"; }

    void refresh();
    // The reset answer starts the climb again from floor 1.
    void resetStep() { m_nCurStep = 1; }
    void doDestroy() override;

    // The controls' actions.
    void onGate(int gate);
    void onBtnAward();
    void onWorld();
    void onRule();
    void onShop();
    void onRank();
    void onJiFen();
    void onReset();
    // What a won expedition battle's result answer says of its gate (a bubble or the wrong-gate
    // hint), while the lineup window is in its expedition mode.
    void showBattleResult(const nlohmann::ordered_json& result);

    // The picture a floor mark shows: "unknow.png", "icon<gate>.png" or "cur<gate>.png" under
    // "image/icon/yuanzheng/".
    static std::string markPicture(const char* kind, int gate);

    // --- what the window shows -------------------------------------------------------------------
    int nCurStep() const { return m_nCurStep; }
    int nCurIndex() const { return m_nCurIndex; }
    const kqYuanzhengItem& gate(int gate) const { return m_gates[static_cast<size_t>(gate - 1)]; }
    engine::Sprite* mark(int floor) const { return m_marks[static_cast<size_t>(floor - 1)]; }
    engine::Node* wheel() const { return m_wheel; }
    engine::Node* completion() const { return m_completion; }
    engine::Node* wrongHint() const { return m_wrongHint; }
    engine::Sprite* chestLight() const { return m_chestLight; }
    engine::Node* chestIdle() const;
    engine::ControlButton* btnChest() const { return m_btnChest; }
    engine::ControlButton* btnReset() const { return m_btnReset; }
    engine::ControlButton* btnRank() const { return m_btnRank; }
    engine::ControlButton* btnJiFen() const { return m_btnJiFen; }
    engine::Label* lbReset() const { return m_lbReset; }
    engine::LabelAtlas* lbFloor() const { return m_lbFloor; }
    engine::Label* lbFloorScore() const { return m_lbFloorScore; }
    engine::Label* lbTodayScore() const { return m_lbTodayScore; }
    engine::Node* scoreNotify() const { return m_scoreNotify; }
    engine::Node* gateButton(int gate) const;

private:
    bool init();
    void refreshReset();
    void refreshGates(bool chestWaits);
    void refreshChest(bool chestWaits);
    void startJumps();
    void onBattleEnd();
    void onBalanceOverWin();
    void showWrongHint();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    std::array<kqYuanzhengItem, kGates> m_gates{};
    std::array<engine::Sprite*, kGates> m_marks{};
    engine::Node* m_wheel = nullptr;
    engine::Node* m_completion = nullptr;
    engine::Node* m_wrongHint = nullptr;
    engine::Sprite* m_chestLight = nullptr;
    engine::RefPtr<engine::SkeletonAnimation> m_chestIdle;
    engine::ControlButton* m_btnChest = nullptr;
    engine::ControlButton* m_btnWorld = nullptr;
    engine::ControlButton* m_btnRule = nullptr;
    engine::ControlButton* m_btnShop = nullptr;
    engine::ControlButton* m_btnRank = nullptr;
    engine::ControlButton* m_btnJiFen = nullptr;
    engine::ControlButton* m_btnReset = nullptr;
    engine::Label* m_lbReset = nullptr;
    engine::LabelAtlas* m_lbFloor = nullptr;
    engine::Label* m_lbFloorScore = nullptr;
    engine::Label* m_lbTodayScore = nullptr;
    engine::Node* m_scoreNotify = nullptr;
    int m_nCurStep = 1;
    int m_nCurIndex = 0;
    // The result answer of the last expedition battle, which the gate's message reads once its
    // win window has closed.
    std::optional<nlohmann::ordered_json> m_battleResult;
};
