#pragma once
// The city window's shortcut bar: the buttons of the daily bounty tasks and of the daily
// activeness, each with its opening level, red dot and looping glow; the welfare, recharge and
// timed activities buttons; the seven-day button through the first eight days of the server
// (GameEnvInfo.OpenServDay), and the first-recharge button until its gift is taken.
#include "engine/ControlButton.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"

class kqMainWnd_Shortcut : public engine::Ref {
public:
    static constexpr const char* kGlowSkeleton = "effect/spine/ui_anniukedianji/ui_anniukedianji.json";
    static constexpr const char* kGlowAtlas = "effect/spine/ui_anniukedianji/ui_anniukedianji.atlas";

    static engine::RefPtr<kqMainWnd_Shortcut> createMainWndShortcut(engine::Node* shortcutLayer);

    void init(engine::Node* shortcutLayer);
    void onFrameUpdate();
    // The point lies on a visible button.
    bool isContained(float x, float y) const;
    // The place of a button for the tutorial's pointer: bounty tasks (1), activities (2),
    // recharge (3), common activities (5), activeness (6); (0, 0) for any other index.
    engine::Vec2 getShortcutMenuPos(int index) const;

    void onXuanShang();
    void onDaily();
    // The welfare button.
    void onActivity();
    // The recharge button: the recharge window.
    void onRecharge();
    // The reward button: asks for the timed activities, whose answer opens
    // their window.
    void onReward();
    // The first-recharge button: the first-recharge gift window.
    void onFiRecharge();
    // The seven-day button: asks for the seven-day record, whose answer opens
    // its window.
    void onSeven();
    void setfxXuanShang(bool on);
    void setfxDaily(bool on);
    void setfxActivity(bool on);
    // The looping glow of a city button ("ui_anniukedianji" at scale 0.9): made on the button
    // the first time it is wanted, afterwards only shown or hidden. Without the skeleton's
    // files the button simply does not glow.
    static void setGlow(engine::RefPtr<engine::SkeletonAnimation>& fx, engine::ControlButton* button, bool on);

    engine::ControlButton* btnActivity() const { return m_btnActivity; }
    engine::ControlButton* btnDaily() const { return m_btnDaily; }
    // The welfare button's red dot and glow: some welfare award is ready (kqGiftHandler::hasGift).
    engine::Sprite* notifyActivity() const { return m_notifyActivity.get(); }
    engine::SkeletonAnimation* fxActivity() const { return m_fxActivity.get(); }

private:
    engine::Node* m_node = nullptr;
    engine::ControlButton* m_btnXuanShang = nullptr;
    engine::ControlButton* m_btnDaily = nullptr;
    engine::ControlButton* m_btnActivity = nullptr;
    engine::ControlButton* m_btnRecharge = nullptr;
    engine::ControlButton* m_btnReward = nullptr;
    engine::ControlButton* m_btnSeven = nullptr;
    engine::ControlButton* m_btnFiRecharge = nullptr;
    engine::RefPtr<engine::Sprite> m_notifyXuanShang;
    engine::RefPtr<engine::Sprite> m_notifyDaily;
    // The reward button's: some timed activity has an award ready (kqGiftHandler::hasCommGift).
    engine::RefPtr<engine::Sprite> m_notifyReward;
    engine::RefPtr<engine::Sprite> m_notifyActivity;
    // The seven-day button's: a seven-day target is ready (kqGiftHandler::hasSevenGift).
    engine::RefPtr<engine::Sprite> m_notifySeven;
    engine::RefPtr<engine::SkeletonAnimation> m_fxXuanShang;
    engine::RefPtr<engine::SkeletonAnimation> m_fxDaily;
    engine::RefPtr<engine::SkeletonAnimation> m_fxActivity;
};
