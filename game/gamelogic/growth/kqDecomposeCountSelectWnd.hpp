#pragma once
// The count pickers of decomposition: how many of a stacked equipment piece, a stack of
// equipment fragments (kqDecomposeCountSelectWnd) or a hero's fragments
// (kqDecomposeHeroCountSelectWnd) to decompose, from 1 to the owned count. The pick is the
// caller's, shared with it; every change of the count is written into it, and the confirm (the
// sure and the close button alike) calls the caller back without arguments and hides the
// picker. A tap outside the panel dismisses it without calling back. Minus and plus repeat once
// a frame while held past 0.3 s.
//
// Layout decomposecountselect: the full-screen button (tag 0), the panel (1) with the title
// (2), the item node (3: its frame button 1 and icon 2), the name (4), the owned count (5), the
// buttons min (6), minus (7), plus (8) and max (9), the bar background (10), the count (11), the
// sure button (12) and the close button (31).
#include <functional>
#include <memory>
#include <string>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"

namespace engine {
class ControlButton;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class kqDecomposeCountSelectWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "decomposecountselect";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagItem = 3, kTagName = 4, kTagOwned = 5,
                         kTagMin = 6, kTagDec = 7, kTagAdd = 8, kTagMax = 9, kTagBarBg = 10, kTagSelNum = 11,
                         kTagSure = 12, kTagClose = 31;
    // In the item node.
    static constexpr int kTagFrame = 1, kTagIcon = 2;
    static constexpr const char* kBarImage = "image/herodetail/xilian_progress_pre.png";
    // How long a press waits before it repeats, and the least time between two steps.
    static constexpr float kHoldDelay = 0.3f;
    static constexpr double kStepInterval = 0.02;

    static engine::RefPtr<kqDecomposeCountSelectWnd> create();
    ~kqDecomposeCountSelectWnd() override;
    const char* kindName() const override { return "kqDecomposeCountSelectWnd"; }

    // Shows the pick at 1 of its owned count; hides the picker at once for a pick without
    // record or an owned count of 0. Nothing changes without a pick.
    void refresh(std::shared_ptr<kqDecomposePick> pick, std::function<void()> onConfirm);
    void refreshNum();
    void onMin();
    void onDec();
    void onAdd();
    void onMax();
    // The confirm: calls the held callback, drops it and hides; nothing without one.
    void onClose();
    void onTouchDownDec();
    void onTouchDownAdd();
    void onTouchMoveDec(float x, float y);
    void onTouchMoveAdd(float x, float y);
    void onTouchEnd();
    void onFrameUpdate(double dt) override;

    int numSel() const { return m_numSel; }
    int numAll() const { return m_numAll; }
    bool holdingDec() const { return m_touchDecDown; }
    bool holdingAdd() const { return m_touchAddDown; }
    bool holdsCallback() const { return static_cast<bool>(m_callback); }
    engine::Label* nameLabel() const { return m_name; }
    engine::Label* ownedLabel() const { return m_owned; }
    engine::Label* countLabel() const { return m_selNum; }
    engine::ProgressTimer* bar() const { return m_bar; }
    engine::ControlButton* minButton() const { return m_btnMin; }
    engine::ControlButton* decButton() const { return m_btnDec; }
    engine::ControlButton* addButton() const { return m_btnAdd; }
    engine::ControlButton* maxButton() const { return m_btnMax; }
    engine::ControlButton* sureButton() const { return m_btnSure; }
    engine::ControlButton* closeButton() const { return m_btnClose; }
    engine::ControlButton* frameButton() const { return m_frame; }
    engine::Sprite* icon() const { return m_icon; }

protected:
    struct Look {
        std::string name, frame, icon;
        bool fragMask = false;
    };
    bool init();
    // The record's name, frame and icon of the pick; nothing for a pick without record.
    virtual std::optional<Look> lookOf(const kqDecomposePick& pick) const;

private:
    void startHold(bool add);
    void setCount(int n);

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::shared_ptr<kqDecomposePick> m_data;
    std::function<void()> m_callback;
    int m_numSel = 1;
    int m_numAll = 1;
    bool m_touchDecDown = false;
    bool m_touchAddDown = false;
    double m_lastStep = 0;
    engine::ControlButton* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_owned = nullptr;
    engine::ControlButton* m_btnMin = nullptr;
    engine::ControlButton* m_btnDec = nullptr;
    engine::ControlButton* m_btnAdd = nullptr;
    engine::ControlButton* m_btnMax = nullptr;
    engine::ProgressTimer* m_bar = nullptr;
    engine::Label* m_selNum = nullptr;
    engine::ControlButton* m_btnSure = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};

// The twin for hero fragments: the hero's record, always the hero fragment frame and mask.
class kqDecomposeHeroCountSelectWnd : public kqDecomposeCountSelectWnd {
public:
    static engine::RefPtr<kqDecomposeHeroCountSelectWnd> create();
    const char* kindName() const override { return "kqDecomposeHeroCountSelectWnd"; }

protected:
    std::optional<Look> lookOf(const kqDecomposePick& pick) const override;
};
