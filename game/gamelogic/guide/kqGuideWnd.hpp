#pragma once
// The modal overlay through which every guide talks to the player: a pointing finger over an
// invisible tap target, a halo under the finger, a dark spotlight that closes in on the target
// when the player taps elsewhere, an adviser on the left or the right whose bubble pages through
// texts, a second finger that shows a drag, and a short success effect. The window knows nothing
// of guides: they (and the manager's battle operations) drive it through the operations below.
//
// Made once by the main scene's showGuide and then only shown and hidden. Every passage from
// hidden to shown resets it (resetWnd); the reset never clears the tap-target function, so a
// guide clears it itself when it stops, and showing it again without a hide keeps everything of
// the previous user.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqUIAnimation.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LayerColor;
class ShadowLayer;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class kqGuideWnd : public kqBaseWnd {
public:
    using Function = std::function<void()>;

    static constexpr const char* kLayoutName = "ccbi/guide.ccbi";
    static constexpr const char* kHaloSkeleton = "effect/spine/ui_tishiguangquan/ui_tishiguangquan.json";
    static constexpr const char* kHaloAtlas = "effect/spine/ui_tishiguangquan/ui_tishiguangquan.atlas";
    static constexpr const char* kSuccessEffect = "ui_chouren_huali";
    // A touch moves once it has gone this far (a squared distance in points).
    static constexpr float MOVE_TEST_DELTA = 2500;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqGuideWnd> create();
    const char* kindName() const override { return "kqGuideWnd"; }

    // --- what guides call -------------------------------------------------------------------
    void setTouchFunction(Function f) { m_touchFunction = std::move(f); }
    void setTouchBgFunction(Function f) { m_touchDownBgFunc = std::move(f); }
    // True: the next tap on the overlay hides it (after the background function); the finger
    // hides. False changes nothing.
    void setTouchCanHide(bool flag);
    void playEffect();
    void setNpcDlgVisible(bool flag);
    // Finger layer, halo and finger sprite; nothing while a list shown without its finger holds
    // them (endShowFinger false).
    void setFingerVisible(bool flag);
    // The finger and the halo alone; the tap target stays as it is.
    void setFingerSpriteVisible(bool finger, bool halo);
    void setNpcShowDir(bool left) { m_leftShow = left; }
    // The finger at a point of the design space, the tap target width x height (at least 100
    // high) under it, the adviser on the side away from it and the spotlight aimed at it. The
    // fourth argument is not read.
    void setFingerPosition(engine::Vec2 point, float width, float height, bool flag = false);
    void setTouchSoundName(std::string sound) { m_playOnceSoundName = std::move(sound); }
    // One text: no page left, so the next tap goes to the background function.
    void setDialogContent(const std::string& text);
    // Texts shown page by page; the finger waits for the last page. With a finger flag, the
    // finger and halo follow it until the next reset (false: the target works undrawn).
    void setDialogContentList(std::vector<std::string> texts, std::optional<bool> fingerFlag = std::nullopt);
    // The drag functions; the tap target hides while a down function is set.
    void setBtnDownMoveEndFunc(Function down, Function move, Function end);
    // The drag shown by the second finger, from a point to another; none stops it.
    void startFingerAnimation(std::optional<engine::Vec2> from, engine::Vec2 to = {}, float speedFactor = 1);
    // Turns the city to a building (smoothly over the turn time, else at once), plays the success
    // effect there when the building shows at the player's level and the flag asks, then lets
    // the adviser say the texts and shows the finger. Runs on the finger layer, so a guide's own
    // sequence there replaces it and the reverse.
    void playBuildingEffect(int buildingType, std::vector<std::string> texts, bool smooth, double turnTime = 0.6,
                            bool effect = true);
    void setTouchDownDrag(bool on) { m_touchDownDrag = on; }
    // Set by a drag guide once it carries a hero figure; a tap or the end of the drag clears it.
    void setAnimationDraging(bool on) { m_animationDraging = on; }
    void setBlackVisible(bool on);

    // --- touches (the layout's buttons call them) ---------------------------------------------
    void onTouchFunction();
    void onTouchDown();
    void onTouchMove();
    void onTouchEnd();
    // Where a tap counts as one on the target: anywhere on the control the finger stands on,
    // and, when that control reaches under the ring's centre too, nowhere else; with no control
    // under the finger, or one the ring passes beside, within the ring's box as well. Never
    // while the target hides (a drag guide's turn).
    bool isOnTarget(engine::Vec2 world) const;
    // The control drawn on top under the fingertip, the overlay's own and the windows'
    // screen-wide catchers aside; none when there is none.
    const engine::ControlButton* controlUnderFinger() const;
    // Whether a picture drawn over a point of the world hides what lies under it there: an
    // upright picture by its box, a turned one by its own quad.
    static bool pictureHides(const engine::Node& picture, engine::Vec2 world);
    // The middle of the tap ring under the finger, in the world.
    engine::Vec2 ringCentre() const;
    // Where the finger is drawn as it taps, in the world.
    engine::Rect fingerArea() const;
    // Pages the dialogue; false when no page is left.
    bool onNextDialog();
    void onFrameUpdate(double dt) override;

    // --- reading --------------------------------------------------------------------------
    // Mouth movements after the first one for a text: its characters / 15, rounded up, 1 to 4.
    static int mouthRepeats(std::string_view text);
    bool leftShow() const { return m_leftShow; }
    bool isTouchCanHide() const { return m_bcanTouchHide; }
    int showIndex() const { return m_showIndex; }
    const std::vector<std::string>& texts() const { return m_strTable; }
    engine::Vec2 lastDownTouch() const { return m_lastDownTouch; }
    engine::Vec2 lastMoveTouch() const { return m_lastMoveTouch; }
    bool isTouchDownDrag() const { return m_touchDownDrag; }
    bool isAnimationDraging() const { return m_animationDraging; }
    // The hero figure a drag guide carries under the finger (mirrored, hidden until it is
    // picked up; the end of the drag hides it again).
    kqUIAnimation* editingAnimation() const { return m_editingAnimation.get(); }
    // Where the drag the second finger shows ends; none while it shows none.
    std::optional<engine::Vec2> fingerAnimationEnd() const { return m_fingerAnimationEnd; }
    engine::Vec2 aimCenterPos() const { return m_aimCenterPos; }
    float spotlightRadius() const { return m_lastR; }
    engine::Node* layer() const { return m_layer; }
    engine::Node* layerFinger() const { return m_layerFinger; }
    engine::Sprite* spriteFinger() const { return m_spriteFinger; }
    engine::Sprite* animFinger() const { return m_animFinger; }
    engine::ControlButton* btnTouchFunc() const { return m_btnTouchFunc; }
    engine::ControlButton* btnTouchTest() const { return m_btnTouchTest; }
    engine::Node* layerNpc(bool left) const { return left ? m_layerNpc : m_layerNpc2; }
    engine::Node* layerDlg(bool left) const { return left ? m_layerDlg : m_layerDlg2; }
    engine::Label* lbDlgContent(bool left) const { return left ? m_lbDlgContent : m_lbDlgContent2; }
    engine::Node* mouth(bool left) const { return left ? m_spriteMouth1 : m_spriteMouth2; }
    engine::ShadowLayer* layerShadow() const { return m_layerShadow; }
    engine::LayerColor* layerBlack() const { return m_layerBlack; }
    engine::SkeletonAnimation* uiEffect() const { return m_uiEffect.get(); }

private:
    bool init();
    void resetWnd();
    void onTouchDownGuide();
    void onTouchBgFunction();
    void adjustNpcPos(engine::Vec2 point);
    void performAnimationSay(bool blink, bool talk, const std::string* text);
    void showSpotlight();
    // Each speech bubble beside its adviser's head, or, where it would hide the control under
    // the finger or the finger, at the top of the screen, else at its foot, else at the height
    // between that hides them least; of the places that leave them in sight, the first that
    // hides the fewest titles, closes and money counters of the windows open beneath.
    void placeBubbles();
    // The world boxes of the buttons with a title that show beneath the overlay.
    std::vector<engine::Rect> titledButtonsBeneath() const;
    // The world boxes of what a player reads first in the windows open beneath the overlay (the
    // city's own layer aside): their titles (texts of kHeadingFontSize or more), their close
    // buttons and each part of their money bars.
    std::vector<engine::Rect> headingsBeneath() const;
    static constexpr float kHeadingFontSize = 24;

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_root = nullptr;
    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_btnTouchTest = nullptr;
    engine::Node* m_layerFinger = nullptr;
    engine::Sprite* m_spriteFinger = nullptr;
    engine::ControlButton* m_btnTouchFunc = nullptr;
    engine::Sprite* m_animFinger = nullptr;
    engine::Node* m_layerNpc = nullptr;
    engine::Node* m_spriteEye1 = nullptr;
    engine::Node* m_spriteMouth1 = nullptr;
    engine::Node* m_layerDlg = nullptr;
    engine::Label* m_lbDlgContent = nullptr;
    engine::Node* m_layerNpc2 = nullptr;
    engine::Node* m_spriteEye2 = nullptr;
    engine::Node* m_spriteMouth2 = nullptr;
    engine::Node* m_layerDlg2 = nullptr;
    engine::Label* m_lbDlgContent2 = nullptr;
    engine::ShadowLayer* m_layerShadow = nullptr;
    engine::LayerColor* m_layerBlack = nullptr;
    engine::RefPtr<engine::SkeletonAnimation> m_uiEffect;
    engine::RefPtr<kqUIAnimation> m_editingAnimation;
    engine::RefPtr<engine::Node> m_succesFxNode;
    engine::RefPtr<engine::AnimationManager> m_succesFxAnim;

    engine::Vec2 m_dlgPlace, m_dlgPlace2;
    std::vector<std::string> m_strTable;
    int m_showIndex = 1;
    bool m_leftShow = true;
    std::string m_playOnceSoundName;
    Function m_touchFunction;
    Function m_touchDownBgFunc;
    Function m_touchDownFunc, m_touchMoveFunc, m_touchEndFunc;
    bool m_bcanTouchHide = false;
    bool m_endShowFinger = true;
    bool m_touchDownDrag = false;
    bool m_animationDraging = false;
    engine::Vec2 m_lastDownTouch, m_lastMoveTouch;
    std::optional<engine::Vec2> m_fingerAnimationEnd;
    bool m_bShowCutLayer = true;
    engine::Vec2 m_aimCenterPos;
    float m_scaleLayer = 1;
    float m_lastR = 400;
    int m_frameCount = 0;
};
