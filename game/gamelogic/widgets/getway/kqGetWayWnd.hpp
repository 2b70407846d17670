#pragma once
// The where-to-obtain window of an item template: the detail panel with the item and its
// sources. Opened by kqWnd::showItemGetWay(scene, templateId), modal, and kept by the main scene.
// The close button or a tap outside the panel hides it.
//
// Layout fraggetway: a full-screen button (tag 0) under the panel frame (tag 1), which holds
// the close button (31) and the detail panel's node (2).
#include <string>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/widgets/getway/kqGetWay_Sub.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqGetWayWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "fraggetway";
    static constexpr int kTouchTestTag = 0, kFrameTag = 1, kCloseTag = 31, kPanelTag = 2;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqGetWayWnd> create();
    const char* kindName() const override { return "kqGetWayWnd"; }

    void refreshEquipWay(int templateId);
    void refreshHeroWay(int templateId);
    // A tap outside the panel hides the window, but not while a jump has made it invisible:
    // the tap that made the jump ends on the full-screen button too, after the line's button.
    void onTouchTest() override;

    const engine::RefPtr<kqGetWay_Sub>& wayDetail() const { return m_wayDetail; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

protected:
    // Loads the layout and wires the close button and the tap outside the panel.
    bool initLayout(const std::string& layoutName);

    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_templateId = -1;
    engine::RefPtr<kqGetWay_Sub> m_wayDetail;
    engine::ControlButton* m_btnClose = nullptr;
    engine::Node* m_layerTouchTest = nullptr;
    engine::Node* m_layoutRoot = nullptr;
};
