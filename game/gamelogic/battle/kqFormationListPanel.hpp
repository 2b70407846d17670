#pragma once
// The formation list of the formation editor: the learnt formations (by learnt level, then id),
// two to a row of a vertical list, each holding its pattern up on the grid while pressed. The
// list does not choose the lineup's formation: that follows from where the fighters stand.
#include <vector>

#include "engine/Node.hpp"

class kqFormationWnd;
struct kqTechRecord;
class kqTableViewHelper;
namespace engine {
class ControlButton;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqFormationItem : public engine::Node {
public:
    static engine::RefPtr<kqFormationItem> create(engine::Node* node, kqFormationWnd* window);
    const char* kindName() const override { return "kqFormationItem"; }
    // Visible only for a learnt science; its small image, name image and learnt level.
    void refresh(const kqTechRecord* record);
    void onTouchDown();
    void onTouchEnd();
    // The button a press on the item shows the formation's tip by.
    engine::ControlButton* btnTouch() const { return m_btnTouch; }

    static constexpr const char* kLayout = "tb_formation2";
    static constexpr int kTagImage = 1, kTagName = 2, kTagLevel = 3, kTagButton = 4;

private:
    kqFormationWnd* m_wnd = nullptr;
    const kqTechRecord* m_techRecord = nullptr;
    engine::Sprite* m_spriteFormation = nullptr;
    engine::Sprite* m_spriteFont = nullptr;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};

class kqFormationListPanel {
public:
    kqFormationListPanel(engine::Node* node, kqFormationWnd* window);
    ~kqFormationListPanel();
    void refresh();
    // The toggle button: the list opens or closes.
    void onTouch();

    bool showFlag = false;
    std::vector<const kqTechRecord*> sortedFormationRecords;
    const std::vector<engine::RefPtr<kqFormationItem>>& items() const { return m_items; }
    engine::Node* layerList = nullptr;
    engine::Node* spriteBg = nullptr;
    engine::ControlButton* btnTouch = nullptr;

    static constexpr int kTagButton = 1, kTagList = 2, kTagBg = 3;
    static constexpr int kRows = 4, kItems = 8;
    // The list opens from this player level.
    static constexpr int kOpenLevel = 15;

private:
    kqFormationWnd* m_wnd = nullptr;
    engine::RefPtr<kqTableViewHelper> m_builder;
    std::vector<engine::RefPtr<kqFormationItem>> m_items;
};
