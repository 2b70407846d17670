#pragma once
// The equipment catalogue: every piece the game lets players see, owned or not, in six tabs by
// slot, best quality first, six a row. A tap opens the piece's tip beside the touch. It holds
// nothing of the player: its lists are fixed data, built on a tab's first selection and kept.
#include <array>
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

struct rvItemRecord;
class Scrollbar;
class kqTableViewHelper;
class kqEquipShowList;
namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

// The quality frame of a catalogue cell and of the tip's icon; "" outside 1 to 6.
std::string equipShowFrame(int quality);

// One cell over a copy of layout "tb_equip_forge_gem": the frame of the quality, the icon and
// the name in the quality's colour.
class kqEquipShowItem : public engine::Node {
public:
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagName = 3, kTagButton = 4;
    // The hole cell's name box is one short line; a piece's name takes two under its frame.
    static constexpr float kNameWidth = 118, kNameHeight = 40, kNameY = -22, kNameSize = 13;

    static engine::RefPtr<kqEquipShowItem> create(engine::Node* layoutNode, int equipType, kqEquipShowList* list);
    const char* kindName() const override { return "kqEquipShowItem"; }

    void refresh(const rvItemRecord* record);
    void onTouch();

    const rvItemRecord* record() const { return m_record; }
    engine::Sprite* frame() const { return m_frame; }
    engine::Sprite* icon() const { return m_icon; }
    engine::Label* lbName() const { return m_lbName; }
    engine::ControlButton* button() const { return m_btn; }

private:
    int m_equipType = 0;
    const rvItemRecord* m_record = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::ControlButton* m_btn = nullptr;
};

// The list of one tab; its scroll bar steers the one bar node the tabs share.
class kqEquipShowList : public engine::Ref {
public:
    static constexpr int kPerRow = 6;
    // A cell's pitch and a row's height.
    static constexpr float EquipCard_WidthSel = 125, EquipCard_HeightSel = 150;
    static constexpr float kFirstX = 20, kRowWidth = 750, kCellY = 42, kBarLength = 420;

    kqEquipShowList(engine::Node* tabLayer, int equipType, engine::Node* scrollBarNode, engine::ControlButton* tabButton);
    // Built on the first call; later calls only reload the view.
    void refresh();
    // The shared bar follows this list.
    void frame();

    int equipType() const { return m_equipType; }
    bool built() const { return m_firstRefresh; }
    const std::vector<const rvItemRecord*>& equipList() const { return m_equipList; }
    size_t equipCount() const { return m_equipCount; }
    size_t rowCount() const { return m_lines.size(); }
    kqEquipShowItem* item(size_t i) const { return i < m_items.size() ? m_items[i].get() : nullptr; }
    engine::ScrollView* tableView() const { return m_tableView; }

private:
    engine::Node* m_layer = nullptr;
    int m_equipType = 0;
    engine::Node* m_scrollNode = nullptr;
    engine::ControlButton* m_touchPriority = nullptr;
    bool m_firstRefresh = false;
    std::vector<const rvItemRecord*> m_equipList;
    size_t m_equipCount = 0;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqEquipShowItem>> m_items;
    engine::RefPtr<kqTableViewHelper> m_helper;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<Scrollbar> m_scrollBar;
};

class kqEquipShowWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "equip_show";
    static constexpr int kTagTabButton = 11, kTagTabLayer = 21, kTagScrollBar = 30, kTagClose = 31;
    static constexpr int kTabs = 6;

    static engine::RefPtr<kqEquipShowWnd> create();
    const char* kindName() const override { return "kqEquipShowWnd"; }

    // Nothing: the catalogue's content never changes.
    void refresh() {}
    void doSelectTab() override;
    void onFrameUpdate(double dt) override;

    kqEquipShowList* list(int tab) const { return tab >= 1 && tab <= kTabs ? m_module[tab - 1].get() : nullptr; }
    engine::Node* scrollNode() const { return m_scrollNode; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::RefPtr<kqEquipShowList>, kTabs> m_module;
    engine::Node* m_scrollNode = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
