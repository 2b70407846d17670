#pragma once
// The hero picker: the player's heroes as cards, two to a line, in four tabs by hero kind, for
// one use (E_HEROSELWND_USEFOR) at a time. The use decides who is offered and what a pick does:
// feeding the bag's experience item to the hero (the picker stays open for the next feed),
// giving the hero all equipment of the hero the detail window showed, or putting the hero into
// the rebirth window.
//
// Every opening first returns to the All tab when a hero changed while the picker was hidden
// (or on its first opening), else rebuilds the tab last used; the opener then names the use.
// While shown, the current tab follows every hero change.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class Scrollbar;
class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class ProgressTimer;
class ScrollView;
class Sprite;
}  // namespace engine

// The entries of a tab of kind `heroType` (EHeroType_All for every hero) for a use: the heroes
// sorted by quality descending, then template id, that the use admits, padded with one empty
// entry to whole lines of two. For E_SWAP_EQUIP `source` is the hero whose equipment moves
// (none, or one without a template record: no entries).
std::vector<kqHeroDesc> heroSelectDescList(int useFor, int heroType, std::optional<int> source);

// The experience bar of a card, in per cent: the experience over the level's need, rounded up,
// at most 100.
double heroSelectExpPercent(double exp, double need);

// One card of the picker, over the layout "tb_herocard5".
class kqHeroSelectCard : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_herocard5";
    static constexpr float HeroCard_WidthSel = 340, HeroCard_HeightSel = 140;
    // Tags of the layout: the content layer, and in it the background, the quality frame (with
    // the head), the kind icon, the name, the level, the stars, the experience bar's place, the
    // experience text and the touch button.
    static constexpr int kTagContent = 1;
    static constexpr int kTagBackground = 10, kTagFrame = 11, kTagKind = 12, kTagName = 13, kTagLevel = 14,
                         kTagStars = 15, kTagExpBar = 16, kTagExpText = 17, kTagButton = 19;
    static constexpr int kTagHead = 1;  // in the frame

    static engine::RefPtr<kqHeroSelectCard> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqHeroSelectCard"; }

    void refresh(const kqHeroDesc& heroDesc);
    // The pick, for the picker's current use.
    void onTouch();

    const kqHeroDesc& heroDesc() const { return m_heroDesc; }
    engine::ControlButton* button() const { return m_button; }
    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::Label* expText() const { return m_expText; }
    engine::ProgressTimer* expBar() const { return m_expBar; }
    engine::Sprite* kindIcon() const { return m_kind; }
    engine::Node* stars() const { return m_stars; }

private:
    kqHeroDesc m_heroDesc;
    engine::Node* m_content = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Sprite* m_kind = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Node* m_stars = nullptr;
    engine::ProgressTimer* m_expBar = nullptr;
    engine::Label* m_expText = nullptr;
    engine::ControlButton* m_button = nullptr;
};

class kqHeroSelectWnd;

// One tab's list of the picker.
class kqHeroListSelect {
public:
    static constexpr float kScrollTrack = 400;

    kqHeroListSelect(kqHeroSelectWnd& wnd, engine::Node* layer, int heroType, engine::Node* scrollNode);
    ~kqHeroListSelect();

    // A full rebuild: the lines kept from before go back, missing ones are made.
    void refresh();
    // The entries again: refilled in place while their count holds (and is not 0), else rebuilt.
    void refreshData();
    std::vector<kqHeroDesc> getHeroDescList() const;
    void frame();

    const std::vector<kqHeroDesc>& heroList() const { return m_heroList; }
    int heroCount() const { return m_heroCount; }
    const std::vector<engine::RefPtr<kqHeroSelectCard>>& items() const { return m_items; }
    const std::vector<engine::RefPtr<engine::Node>>& lines() const { return m_lines; }
    engine::ScrollView* tableView() const { return m_tableView; }

private:
    void fillCards();

    kqHeroSelectWnd& m_wnd;
    engine::Node* m_layer = nullptr;
    int m_heroType = 0;
    engine::Node* m_scrollNode = nullptr;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqHeroSelectCard>> m_items;
    std::vector<kqHeroDesc> m_heroList;
    int m_heroCount = 0;
    engine::RefPtr<Scrollbar> m_scrollBar;
};

class kqHeroSelectWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "hero_listSelect";
    static constexpr int kTagTabButton = 1, kTagTabLayer = 11, kTagClose = 31, kTagScroll = 401;

    static engine::RefPtr<kqHeroSelectWnd> create();
    ~kqHeroSelectWnd() override;
    const char* kindName() const override { return "kqHeroSelectWnd"; }

    bool init();
    // While hidden only marks a full refresh for the next opening; else takes the use and
    // refreshes the current tab's entries.
    void refresh(int usefor);
    void onShowCallback();
    void doSelectTab() override;
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    int usefor() const { return m_usefor; }
    bool refreshTag() const { return m_refreshTag; }
    kqHeroListSelect* list(int tab) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    int m_usefor = -1;
    bool m_refreshTag = true;
    std::array<std::unique_ptr<kqHeroListSelect>, 4> m_module;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<engine::LayoutReader> m_reader;
};
