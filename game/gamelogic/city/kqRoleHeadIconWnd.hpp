#pragma once
// The head-icon chooser, opened from the role window: the two lord icons and the avatar of
// every hero, four to a row, the heroes by stars and then quality, both descending. The
// current icon is marked and cannot be chosen again; a hero below 3 stars cannot be chosen.
// Choosing sends the change and hides the chooser at once (the role window comes back and
// refreshes when the answer arrives).
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

// One cell: a lord icon or a hero's avatar.
class kqRoleHeadIconItem : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    // Loads the cell's layout; nothing when it cannot be read.
    static engine::RefPtr<kqRoleHeadIconItem> create();
    const char* kindName() const override { return "kqRoleHeadIconItem"; }

    // A lord icon: its head, no stars.
    void refresh(int lordAvatarId);
    // A hero: its record's avatar and its stars. A template without a hero record logs
    // "error hero template id: <id>" and leaves the cell as it was.
    void refresh(const Json& heroEntry);
    // Below 3 stars: toast 500207; otherwise the change is sent and the chooser hides.
    void onTouch();

    const std::optional<Json>& hero() const { return m_hero; }
    int HeadIconId() const { return m_HeadIconId; }
    engine::ControlButton* button() const { return m_button; }
    engine::Node* selectMark() const { return m_selectMark; }
    engine::Node* stars() const { return m_stars; }


    static constexpr const char* kLayout = "tb_headicon_line4";
    static constexpr int kTagContent = 1, kTagButton = 2, kTagFrame = 3, kTagHead = 4, kTagMark = 5, kTagStars = 6;
    // The fewest stars a hero's avatar needs.
    static constexpr int kMinStars = 3;

private:
    // Shows the offered avatar's head, the mark of the current icon, and the stars.
    void show(int stars);
    engine::RefPtr<engine::LayoutReader> m_reader;
    // The hero entry offered (none for a lord icon) and the avatar id offered.
    std::optional<Json> m_hero;
    int m_HeadIconId = 0;
    engine::Node* m_content = nullptr;
    engine::ControlButton* m_button = nullptr;
    engine::Sprite* m_spriteFrame = nullptr;
    engine::Sprite* m_spriteHead = nullptr;
    engine::Node* m_selectMark = nullptr;
    engine::Node* m_stars = nullptr;
};

// One row of four cells.
class kqRoleHeadIconList : public engine::Node {
public:
    static engine::RefPtr<kqRoleHeadIconList> create();
    const char* kindName() const override { return "kqRoleHeadIconList"; }
    // Row 1: the two lord icons, then heroes 1 and 2; row i (from 2): heroes 4i - 5 to 4i - 2.
    // A cell without a hero hides.
    void refresh(int rowNumber, const std::vector<nlohmann::ordered_json>& heros);

    const engine::RefPtr<kqRoleHeadIconItem>& items(int cell) const { return m_items[cell]; }

    static constexpr const char* kLayout = "tb_head_icon";
    static constexpr int kLordIcons[2] = {112211, 112212};

private:
    engine::RefPtr<kqRoleHeadIconItem> m_items[4];
    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_index = 0;
};

class kqRoleHeadIconWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqRoleHeadIconWnd> create();
    const char* kindName() const override { return "kqRoleHeadIconWnd"; }

    // Loads the layout, wires the close button and the tap outside, darkens the city keeping
    // its head panel and money bar. False without the layout.
    bool init();
    // Rebuilds the list from the player's heroes; row objects are made once and reused.
    void refresh();
    // Every hero of the player, stars descending, then quality descending.
    static std::vector<nlohmann::ordered_json> getSortedHerosByType();
    // ceil((heroes + 2) / 4).
    static int rowCount(size_t heroes) { return static_cast<int>((heroes + 2 + 3) / 4); }

    const std::vector<nlohmann::ordered_json>& heros() const { return m_heros; }
    const std::vector<engine::RefPtr<kqRoleHeadIconList>>& items() const { return m_items; }
    const engine::RefPtr<engine::ScrollView>& listView() const { return m_listView; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

    static constexpr const char* kLayout = "head_icon";
    static constexpr int kTagListArea = 2;
    static constexpr float kRowHeight = 138;

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::vector<nlohmann::ordered_json> m_heros;
    std::vector<engine::RefPtr<kqRoleHeadIconList>> m_items;
    engine::RefPtr<engine::ScrollView> m_listView;
    engine::Node* m_panel = nullptr;
    engine::Node* m_listArea = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
