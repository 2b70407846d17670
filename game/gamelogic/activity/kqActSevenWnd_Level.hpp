#pragma once
// The seven-day window's level page: a line for each level target of the server's list, with
// the level, three awards and a claim button while the target is not claimed (normal once the
// player's level reaches it, grey before), or the claimed stamp. Lines are made again only when
// the number of targets changes; the list scrolls to the first target not claimed.
#include <array>

#include "engine/Node.hpp"
#include "game/gamelogic/activity/kqActSevenCells.hpp"
#include "game/gamelogic/activity/kqActSevenPage.hpp"
#include "game/gamelogic/activity/kqActivityCommPage.hpp"

namespace engine {
class LabelAtlas;
}

// A level line over "tb_signaccum" with its level decoration.
class kqActSevLevelLine : public engine::Node {
public:
    static engine::RefPtr<kqActSevLevelLine> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqActSevLevelLine"; }

    // A level entry {Level, State, AwardItemList}; none hides the line.
    void refresh(const nlohmann::ordered_json* entry);
    // Sends the claim only while the player's level reaches the target and it is not claimed.
    void onGet();

    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::Node* spriteGeted() const { return m_spriteGeted; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    kqActSevLevelItem* cell(int k) const;

private:
    int m_level = 0;
    int m_state = 0;
    bool m_hasEntry = false;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::Node* m_spriteGeted = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    engine::Node* m_accumTitle = nullptr;
    engine::Node* m_levelTitle = nullptr;
    std::array<engine::RefPtr<kqActSevLevelItem>, 3> m_cells;
};

class kqActSevenWnd_Level : public kqActSevenPage {
public:
    // In the tab layer: the title image (1), two texts (2, 3) and the list area (4).
    static constexpr int kTagTitle = 1, kTagText1 = 2, kTagText2 = 3, kTagList = 4;

    static engine::RefPtr<kqActSevenWnd_Level> create(engine::Node* layer, engine::ControlButton* priorityButton);
    void refresh() override;
    void free() override;

    const std::vector<engine::RefPtr<kqActSevLevelLine>>& lines() const { return m_list.lines(); }
    engine::ScrollView* tableView() const { return m_list.view(); }

private:
    void confirmCreateView();
    void refreshItems();

    engine::ControlButton* m_btnPriority = nullptr;
    engine::Node* m_listArea = nullptr;
    kqActivityComm::LineList<kqActSevLevelLine> m_list;
};
