#pragma once
// The holder of one modal window. Put over a scene with doModel, it goes on top of
// everything shown before it, in z-order and in touch order (but below ZORDER_TOP, where
// toasts and tickers live); it swallows every touch that reaches it, while the controls of
// its own window, which sit under it as a touch group, are asked first and still work.
#include "engine/Scene.hpp"

class ModalLayer : public engine::Layer {
public:
    static engine::RefPtr<ModalLayer> create();
    ModalLayer();
    ~ModalLayer() override;
    const char* kindName() const override { return "ModalLayer"; }

    // The window becomes the layer's child.
    void bindChild(engine::Node* node);
    // On top of `scene` (the running scene when null), swallowing the touches below.
    void doModel(engine::Node* scene);
    // Off the scene; the content stays bound, its actions kept.
    void exitModel();
    bool isModel() const { return m_active; }

    // The z-orders and touch priorities modal layers take: each new one above the last
    // shown one, so a dialog opened from a dialog is on top.
    static constexpr int kFirstZOrder = 100000;
    static constexpr int kTopZOrder = 999999;  // ZORDER_TOP (1000000) stays above
    static constexpr int kFirstPriority = -1000;
    // Each new layer's priority this far before the last one's: a window's controls are asked at
    // its layer's priority less one, and its lists and their cells (which must hear a touch before
    // the window's buttons) up to two less again; the next dialog's layer comes before them all.
    static constexpr int kPriorityStep = 4;

protected:
    bool onTouchBegan(engine::Touch& t) override { return true; }

private:
    bool m_active = false;
};
