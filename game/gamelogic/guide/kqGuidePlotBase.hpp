#pragma once
// What the two story windows share: the plot record they play, the actors standing in a battle
// scene on either side, the two panel figures, and the rule that puts the player's name and
// avatar in place of the placeholder speaker. The dialogue window (kqGuidePlotDialogWnd) adds
// bubbles, fades and the gift; the talk window (kqGuidePlotWnd) only pages its panels.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqCombatScene;
class kqUIAnimation2;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class kqGuidePlotBase : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    using Callback = std::function<void()>;

    // Layout tags: the window's children and each panel's.
    static constexpr int kTagLeftBottom = 0, kTagBlack = 1, kTagLeft = 2, kTagRight = 3, kTagTouch = 4;
    static constexpr int kTagPanelBg = 2, kTagPanelName = 3, kTagPanelText = 4, kTagPanelFigure = 5, kTagPanelArrow = 10;
    // The battle scene the actors stand in.
    static constexpr int kSceneId = 7;
    static constexpr float kFigureScale = 1.85f;
    // The avatar a right-side panel shows when its step names none.
    static constexpr int kDefaultRightAvatar = 100000;
    // The newcomer who stands beside the player in the opening scene.
    static constexpr int kNewcomerAvatar = 5;

    // Plays the plot from its first step; the callback (may be empty) runs when it ends.
    virtual void start(int plotId, Callback overCallback) = 0;
    // Shows a step: true when shown, false when there is none (the window has then closed).
    virtual std::optional<bool> gotoStep(int step) = 0;
    std::optional<bool> nextStep() { return gotoStep(m_curStep + 1); }
    virtual void onTouch() = 0;
    // Takes every actor off the scene, hides the window and runs the callback once.
    virtual void execHideCallback();

    kqUIAnimation2* getLeft(int avatarId) const;
    kqUIAnimation2* getRight(int avatarId) const;

    // The player's name for the placeholder speaker (texts 400130, 400131), else the name.
    static std::string checkName(const std::string& name);
    // The player's avatar for the placeholder speaker, else the avatar given.
    static int checkAvatarId(const std::string& name, int avatarId);
    // desc0, the player-checked desc1 and desc when desc0 is present; else desc.
    static std::string stepText(const Json& step);
    // Faces a figure right (rotation 180 about the vertical axis) or left (0).
    static void setRotationY(engine::Node* figure, float degrees);
    static bool facesRight(const engine::Node* figure);
    // A number or a text of a record; the fallback or "" when absent or of another kind.
    static int stepInt(const Json& record, const char* key, int fallback = 0);
    static std::string stepString(const Json& record, const char* key);

    // --- reading ----------------------------------------------------------------------------
    int curStep() const { return m_curStep; }
    const Json& talkData() const { return m_talkData; }
    const std::map<int, engine::RefPtr<kqUIAnimation2>>& leftHetoList() const { return m_leftHetoList; }
    const std::map<int, engine::RefPtr<kqUIAnimation2>>& rightHetoList() const { return m_rightHetoList; }
    kqUIAnimation2* leftMan() const { return m_leftMan.get(); }
    kqUIAnimation2* rightMan() const { return m_rightMan.get(); }
    kqCombatScene* layerScene() const { return m_layerScene.get(); }
    engine::Node* layerLeft() const { return m_layerLeft; }
    engine::Node* layerRight() const { return m_layerRight; }
    engine::Node* layerBlack() const { return m_layerBlack; }
    engine::Node* leftBottom() const { return m_leftBottom; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    engine::Label* panelName(bool left) const;
    engine::Label* panelText(bool left) const;

protected:
    // Loads the layout and finds the shared children; false (logged) when any is missing.
    bool initLayout(const char* layoutName, const char* className);
    // The figures in the panels' anchors and the battle scene beneath the layout, when missing.
    void buildFiguresAndScene();
    // The actors of a list (FormationIndex, avatarId) in their battle cells; withShadows adds
    // the breathing shadow and starts the left actors' "idle".
    void initAvatar(const Json& list, bool isLeft, bool withShadows);
    void removeActors();
    // The step record of that number (1-based), or nullptr.
    const Json* stepOf(int step) const;
    // Makes `step` the current one and gives its record; past the last step (or without one)
    // the story is over: the hide callback runs and the result is nullptr.
    const Json* enterStep(int step);
    int stepCount() const;
    // A panel's background, name, text, figure and arrow shown or hidden together.
    static void setPanelPartsVisible(engine::Node* panel, bool on, bool withName);

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_root = nullptr;
    engine::Node* m_leftBottom = nullptr;
    engine::Node* m_layerBlack = nullptr;
    engine::Node* m_layerLeft = nullptr;
    engine::Node* m_layerRight = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;

    Json m_talkData;
    int m_curStep = 0;
    std::map<int, engine::RefPtr<kqUIAnimation2>> m_leftHetoList, m_rightHetoList;
    engine::RefPtr<kqUIAnimation2> m_leftMan, m_rightMan;
    engine::RefPtr<kqCombatScene> m_layerScene;
    Callback m_talkOverCallback;
};
