#pragma once
// The story dialogue window: a plot played over a battle scene where the player stands with a
// newcomer on the left and the plot's actors on the right. A step speaks in the two-sided panel
// or in a bubble above an actor; actors step forward, run in, turn away or walk off; one step
// turns the screen black for a subtitle, one hands the player a god equipment. The window waits
// half a second on each step (1.2 s on the closing one) and closes by itself after the last;
// taps are lost while a fade, an entry, a step forward or the gift plays.
#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuidePlotBase.hpp"

class kqGuidePlotDialogWnd : public kqGuidePlotBase {
public:
    static constexpr const char* kLayoutName = "ccbi/combat_talkdialog.ccbi";
    static constexpr int kTagHead = 5, kTagShadow = 6, kTagLegend = 8;
    static constexpr int kTagHeadBg = 1, kTagHeadDesc = 2, kTagHeadArrow = 3;
    static constexpr int kTagLegendFrame = 1, kTagLegendIcon = 2, kTagLegendButton = 3;
    static constexpr const char* kLegendFill = "image/combat/battleui/legend/progress_fg.png";
    static constexpr const char* kLegendHalo = "effect/spine/ui_shenbing1/ui_shenbing1.json";
    static constexpr const char* kLegendHaloAtlas = "effect/spine/ui_shenbing1/ui_shenbing1.atlas";
    // The god equipment the opening's sage hands over.
    static constexpr int kGiftGodEquip = 1;
    static constexpr float kStepWait = 0.5f, kOverWait = 1.2f;

    // Null (logged) when the layout is missing.
    static engine::RefPtr<kqGuidePlotDialogWnd> create();
    const char* kindName() const override { return "kqGuidePlotDialogWnd"; }

    void start(int plotId, Callback overCallback) override;
    // True when shown, false when no step has the number (closed), nothing for a black screen.
    std::optional<bool> gotoStep(int step) override;
    void onTouch() override;
    void execHideCallback() override;
    void setStepDirData(const Json& step);
    void stepEndCallback();
    void onLegendTouch();

    bool blackIng() const { return m_blackIng; }
    engine::Node* layerHead() const { return m_layerHead; }
    engine::Label* headDesc() const { return m_headDesc; }
    engine::Node* layerShadow() const { return m_layerShadow; }
    engine::Node* layerUILegend() const { return m_layerUILegend; }
    kqUIAnimation2* avatarRole() const { return m_avatarRole; }
    kqUIAnimation2* avatarHuaXiong() const { return m_avatarHuaXiong; }
    kqUIAnimation2* avatarNanhua() const { return m_avatarNanhua; }
    engine::Vec2 posHuaXiong() const { return m_posHuaXiong; }

private:
    bool init();
    void showBubbleStep(const Json& step);
    void showBubbleAt(engine::Node* actor, float dx, const std::string* text);
    void showGod(const Json& step);
    // The step's wait, replacing any earlier one.
    void waitStep(bool over);

    engine::Node* m_layerHead = nullptr;
    engine::Label* m_headDesc = nullptr;
    engine::Node* m_layerShadow = nullptr;
    engine::Node* m_layerUILegend = nullptr;
    engine::RefPtr<engine::Node> m_legendFill;
    engine::RefPtr<engine::Node> m_legendHalo;
    // Runs the step waits, so that a new one replaces the last.
    engine::RefPtr<engine::Node> m_waiter;

    bool m_blackIng = false;
    kqUIAnimation2* m_avatarRole = nullptr;
    kqUIAnimation2* m_avatarHuaXiong = nullptr;
    kqUIAnimation2* m_avatarNanhua = nullptr;
    engine::Vec2 m_posHuaXiong;
};
