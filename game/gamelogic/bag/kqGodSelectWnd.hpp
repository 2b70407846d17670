#pragma once
// The picker of the god equipment that fights beside a lineup: a strip of the six god
// equipment marking the chosen one, the owned ones and those not owned; a tap on an owned one
// makes it the chosen one of the lineup's kind (the arena defence's own for the arena defence,
// else the one of every other battle) and tells the lineup windows. It sends nothing. The
// embattle window opens it with type 0, the lineup editor with its edit type. Made once and
// kept for the main scene's life; closed by a tap on an owned one or a touch beside the strip.
//
// Layout embattle_godselect: the full-screen button (0), the strip (1) holding the six cells'
// places (1 to 6). Layout tb_embattle_godequip (a cell): the button (1), the icon (2), the
// level picture (3) and level (4), the name (5), the state mark (6) and a hero name that stays
// hidden (7).
#include <array>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

#include <nlohmann/json.hpp>

namespace engine {
class ControlButton;
}  // namespace engine

class kqGodSelectItem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_embattle_godequip";
    static constexpr int kTagButton = 1, kTagIcon = 2, kTagLevelImage = 3, kTagLevel = 4, kTagName = 5, kTagState = 6,
                         kTagHeroName = 7;
    static constexpr const char* kChosenMark = "image/embattle/god_equiped.png";
    static constexpr const char* kUnownedMark = "image/embattle/god_unactive.png";
    static constexpr int kStrNotOwned = 600169, kStrGetFirst = 500126;

    static engine::RefPtr<kqGodSelectItem> create(engine::Node* layoutNode, int godTemplateId);
    const char* kindName() const override { return "kqGodSelectItem"; }
    void refresh(int type);
    void onTouch();
    // The player's record of this god equipment, or null.
    const nlohmann::ordered_json* getGodEquipInfo() const;

    int godTemplateId() const { return m_godTemplateId; }
    engine::Sprite* stateMark() const { return m_state; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    engine::Label* lbName() const { return m_lbName; }
    engine::ControlButton* button() const { return m_button; }

private:
    int m_godTemplateId = 0;
    int m_type = 0;
    engine::ControlButton* m_button = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Node* m_levelImage = nullptr;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Sprite* m_state = nullptr;
};

class kqGodSelectWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "embattle_godselect";
    static constexpr int kTagTouch = 0, kTagStrip = 1, kCells = 6;
    // Each visible cell takes this much of the strip's width.
    static constexpr float kCellWidth = 140;

    static engine::RefPtr<kqGodSelectWnd> create();
    const char* kindName() const override { return "kqGodSelectWnd"; }
    bool init();

    void refresh(int type);
    // The current choice for a lineup type: the arena defence's for FormationType_Arena_Shield,
    // else the one of every other battle; 0 for none.
    static int currentId(int type);

    const std::array<engine::RefPtr<kqGodSelectItem>, kCells>& items() const { return m_items; }
    engine::Node* strip() const { return m_layerTouchTest; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::RefPtr<kqGodSelectItem>, kCells> m_items;
    engine::Node* m_layerTouchTest = nullptr;
    engine::ControlButton* m_btnTouchTest = nullptr;
    engine::Size m_touchSize;
};
