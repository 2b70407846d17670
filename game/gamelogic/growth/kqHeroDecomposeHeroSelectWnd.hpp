#pragma once
// The fragment picker of the soul exchange: every owned hero fragment kind as a card, five to a
// row, the lowest quality first; a tap chooses a kind (through the hero count picker when more
// than one fragment is owned) or lets it go, at most five kinds; the selection bar shows the
// chosen kinds with their counts, and OK hands the selection back to the soul exchange window.
// Built once and kept; its list follows every change of the owned fragments.
//
// Layout hero_decompose_mat: the panel (tag 1) with the title (2), the list area (3), the
// selection count (4), the selection's five placeholders (5: tags 0 to 4), OK (6), the list's
// scroll bar (7: track 1, slider 2) and the close button (31). Row layout hero_decompose_hero_card: five card layers (1 to 5), each with the
// touch button and frame (1), the head icon (2), the name (3), the soul (4), the check mark (5)
// and the level badge (6).
#include <functional>
#include <memory>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"

class Scrollbar;
class kqHeroDecomposeHeroSelectWnd;
class kqHeroTrial_RewItem;
class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

using kqDecomposePickList = std::vector<std::shared_ptr<kqDecomposePick>>;

// One card over a card layer of a list row.
class kqHeroDecomposeHeroCard {
public:
    static constexpr int kTagButton = 1, kTagIcon = 2, kTagName = 3, kTagSoul = 4, kTagCheck = 5, kTagLevel = 6;
    static constexpr float kNameWidth = 140, kNameFontSize = 18, kNameSmallestFontSize = 11;

    static std::unique_ptr<kqHeroDecomposeHeroCard> createHeroDecomposeHeroCard(engine::Node* cardLayer,
                                                                                 kqHeroDecomposeHeroSelectWnd* parent);
    // A new pick of count 1 for the kind {templateId, owned fragments}; a template of -1 hides.
    void refresh(int templateId, double fragCount);
    void onTouchCallback();
    void onSelect(bool marked);
    void setVisible(bool visible);

    bool marked() const;
    bool visible() const;
    const std::shared_ptr<kqDecomposePick>& data() const { return m_data; }
    engine::ControlButton* button() const { return m_button; }
    engine::Label* nameLabel() const { return m_name; }
    engine::Label* soulLabel() const { return m_soul; }

private:
    kqHeroDecomposeHeroSelectWnd* m_parent = nullptr;
    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_button = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_soul = nullptr;
    engine::Node* m_check = nullptr;
    std::shared_ptr<kqDecomposePick> m_data;
};

class kqHeroDecomposeHeroSelectWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "hero_decompose_mat";
    static constexpr const char* kRowLayout = "hero_decompose_hero_card";
    static constexpr int kTagPanel = 1, kTagTitle = 2, kTagList = 3, kTagSelectNum = 4, kTagSelected = 5, kTagOk = 6,
                         kTagScroll = 7, kTagClose = 31;
    static constexpr int kMaxSelect = 5, kPerRow = 5;
    static constexpr float kRowHeight = 150;

    static engine::RefPtr<kqHeroDecomposeHeroSelectWnd> createHeroDecomposeHeroSelectWnd();
    static engine::RefPtr<kqHeroDecomposeHeroSelectWnd> create() { return createHeroDecomposeHeroSelectWnd(); }
    ~kqHeroDecomposeHeroSelectWnd() override;
    const char* kindName() const override { return "kqHeroDecomposeHeroSelectWnd"; }

    // The selection becomes a new list of the same picks; the cards follow.
    void setSelectdList(const kqDecomposePickList& list);
    void setCallback(std::function<void(const kqDecomposePickList&)> f) { m_selectCallback = std::move(f); }
    void refresh();
    void reBuild();
    void rebuildHeroCards();
    void refreshHeroCards();
    // Appends the pick unless five are held.
    void selectHero(const std::shared_ptr<kqDecomposePick>& pick);
    // Removes the first pick of the same kind.
    void unSelectHero(const kqDecomposePick& pick);
    bool isSelect(const kqDecomposePick& pick) const;
    void updateSelectHero();
    // OK: hides, then hands the selection to the callback.
    void onClose();
    // While shown, the scroll bar follows the list.
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    const kqDecomposePickList& selection() const { return m_selectHeroDescList; }
    size_t cardCount() const { return m_heroCardList.size(); }
    kqHeroDecomposeHeroCard* card(size_t k) const { return k < m_heroCardList.size() ? m_heroCardList[k].get() : nullptr; }
    // The kinds listed: {hero template, owned fragments}, in list order.
    const std::vector<std::pair<int, double>>& kinds() const { return m_heroDescList; }
    size_t rowCount() const { return m_rows.size(); }
    engine::Label* selectNumLabel() const { return m_selectNum; }
    kqHeroTrial_RewItem* selectedCell(size_t k) const { return k < m_selHero.size() ? m_selHero[k].get() : nullptr; }
    engine::ControlButton* okButton() const { return m_btnOk; }
    engine::ControlButton* closeButton() const { return m_btnClose; }
    engine::ScrollView* listView() const;
    Scrollbar* scrollBar() const { return m_scrollBar.get(); }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::RefPtr<kqTableViewHelper> m_rowReader;
    std::vector<engine::RefPtr<engine::Node>> m_rows;
    std::vector<std::pair<int, double>> m_heroDescList;
    std::vector<std::unique_ptr<kqHeroDecomposeHeroCard>> m_heroCardList;
    kqDecomposePickList m_selectHeroDescList;
    std::function<void(const kqDecomposePickList&)> m_selectCallback;
    std::vector<engine::RefPtr<kqHeroTrial_RewItem>> m_selHero;
    engine::RefPtr<Scrollbar> m_scrollBar;
    engine::Node* m_listArea = nullptr;
    engine::Label* m_selectNum = nullptr;
    engine::ControlButton* m_btnOk = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
