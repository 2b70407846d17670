#pragma once
// The gem picker of gem composition: the bag's gems of level 5 or lower, five to a row, each
// card counting what is left of its stack after the picks; once something is picked, the gems
// of another level are grey and cannot be tapped. A tap appends the gem to the selection and
// hands it back to the composition window at once: one gem per opening. Built once and kept.
//
// Layout gems_decompose_mat (its nodes named): the title, the list layer layerFrag, the scroll
// bar scrollNode and the close button btnClose. Card layout gemsSelCard: the touch button (1),
// the head (2: frame 1, icon 2), the count (3) and the name (4).
#include <memory>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/growth/kqGemsDecomposeWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class Scrollbar;
class kqGemsDecomposeSelectWnd;
class kqTableViewHelper;
class kqWndStack;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class kqGemsDecomposeCard {
public:
    static constexpr const char* kLayout = "gemsSelCard";
    static constexpr int kTagTouch = 1, kTagHead = 2, kTagCount = 3, kTagName = 4, kTagFrame = 1, kTagIcon = 2;
    static constexpr float kNameWidth = 108, kNameFontSize = 15, kNameSmallestFontSize = 11;

    static std::unique_ptr<kqGemsDecomposeCard> create(engine::Node* node, kqGemsDecomposeSelectWnd* picker);
    // A missing stack hides the card.
    void refresh(const nlohmann::ordered_json* gem);
    void setGrayAndEnabled(bool flag);
    // The level of the picker's first pick, or -1.
    int bCanSelsubClass() const;
    void btnTouchCallback();

    bool visible() const;
    bool enabled() const;
    engine::ControlButton* button() const { return m_btn; }
    engine::Label* countLabel() const { return m_count; }
    const nlohmann::ordered_json& gem() const { return m_equip; }

private:
    kqGemsDecomposeSelectWnd* m_picker = nullptr;
    engine::Node* m_node = nullptr;
    engine::ControlButton* m_btn = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_count = nullptr;
    engine::Label* m_name = nullptr;
    nlohmann::ordered_json m_equip;
};

class kqGemsDecomposeList {
public:
    static constexpr int kPerRow = 5;
    static constexpr float kPitch = 140, kRowWidth = 700, kRowHeight = 135, kBarLength = 390;

    void createGemsList(engine::Node* layer, engine::Node* barNode, kqGemsDecomposeSelectWnd* picker);
    void refresh();
    void frame();
    void free();
    kqGemList removeNum0gems(const kqGemList& gems) const;

    size_t cardCount() const { return m_items.size(); }
    kqGemsDecomposeCard* card(size_t k) const { return k < m_items.size() ? m_items[k].get() : nullptr; }
    size_t rowCount() const { return m_shownRows; }

private:
    engine::Node* m_layer = nullptr;
    engine::Node* m_scrollNode = nullptr;
    kqGemsDecomposeSelectWnd* m_picker = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::RefPtr<kqTableViewHelper> m_cards;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<Scrollbar> m_scrollBar;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<std::unique_ptr<kqGemsDecomposeCard>> m_items;
    size_t m_shownRows = 0;
};

class kqGemsDecomposeSelectWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "gems_decompose_mat";
    static constexpr int kMaxSelect = 3;

    static engine::RefPtr<kqGemsDecomposeSelectWnd> create();
    ~kqGemsDecomposeSelectWnd() override;
    const char* kindName() const override { return "kqGemsDecomposeSelectWnd"; }

    // The working list becomes a copy of the window's selection; the start place is only kept.
    void setSelectdList(const kqGemList& list, int placeIndex);
    // Appends unless three are held, then hands the selection back.
    void addEquipSelected(const nlohmann::ordered_json& gem);
    void onConfirm();
    int getSelGemsCount(const nlohmann::ordered_json& gem) const;
    size_t getEquipListNum() const { return m_selectIdList.size(); }
    const kqGemList& selection() const { return m_selectIdList; }
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    const kqGemsDecomposeList& list() const { return m_layerGems; }
    engine::ControlButton* closeButton() const { return m_btnClose; }
    int startIndex() const { return m_startIndex; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    kqGemsDecomposeList m_layerGems;
    kqGemList m_selectIdList;
    int m_startIndex = 0;
    engine::ControlButton* m_btnClose = nullptr;
};

namespace kqWnd {
// The picker over the window's selection (copied), opened from `placeIndex`; the picker, or nullptr.
kqBaseWnd* showGemsDecomposeSelect(kqWndStack& stack, const kqGemList& list, int placeIndex);
}  // namespace kqWnd
