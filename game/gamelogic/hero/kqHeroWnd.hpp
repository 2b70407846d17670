#pragma once
// The hero roster: every hero that matters to the player (owned, held as fragments, or always
// shown as collectable) in four tabs by hero kind, a grid of cards three to a row, loaded five
// rows at a time. A card leads on: an owned hero to the detail window, fragments that suffice
// to the compose window, any other fragment card to the hero's where-to-obtain window.
//
// A tab's list is rebuilt when its tab is selected while its flag is set, or when a hero update
// arrives while the roster is open and visible; every show returns to the All tab and rebuilds
// it. A rebuild keeps the rows and cards made before and only puts them back and redraws them.
#include <array>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class kqHeroList_FormationList;
class kqMoneyPanel;
class kqTableViewHelper;
class Scrollbar;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ProgressTimer;
class ScrollView;
class Sprite;
}  // namespace engine

// One slot of a hero grid.
struct kqHeroDesc {
    int heroTemplateId = -1;
    bool isSpeartor = false;   // carries the separator bar
    bool isSpeartor2 = false;  // one of the separator's two blank companions
    bool isEmpty = false;      // a filler, drawn as nothing
    bool isFrag = false;       // fragments of a hero the player does not own
    int heroLevel = -1;
    double fragCount = -1;
    double fragNeedCount = -1;

    static kqHeroDesc create() { return {}; }
};

// The grid's slots: the fragments that can recruit (in the fragment list's order), the owned
// heroes (already sorted), padding to whole rows, the separator row, the other fragments, and
// padding again. `need` gives the fragments a template needs to be recruited. The separator's
// row number (from 1) goes to `separatorRow`.
std::vector<kqHeroDesc> buildHeroDescList(const std::vector<nlohmann::ordered_json>& frags,
                                          const std::vector<nlohmann::ordered_json>& owned,
                                          const std::function<double(int)>& need, int* separatorRow = nullptr);

// How many rows are loaded after a rebuild (`rebuild`) or a pull for more, of `rows` in all;
// true when the count changed.
bool heroListLoadRule(int& loaded, int rows, bool rebuild);

// The fill of a fragment card's bar, in per cent: the count over the need, rounded up, at most
// 100; 0 for a template whose star cost is empty or 0.
double heroFragBarPercent(double count, double need);

// What the hero cards and lists share. The bar of a card ("image/herodetail/exp_pre.png",
// filling from the left) in place of its layout's placeholder `place`, which hides; nullptr
// without a place.
engine::ProgressTimer* heroCardBarAtPlace(engine::Node* parent, engine::Node* place);
// The shown stars of a card's star row (children 1 to 5) centred on the third's place.
void heroCardCentreStars(engine::Node* stars);
// Takes a list's lines out of its table view (they are kept for the next build) and removes
// the view.
void detachHeroListView(const std::vector<engine::RefPtr<engine::Node>>& lines, engine::ScrollView*& tableView,
                        kqTableViewHelper* helper);

// One card of the roster, over the layout "tb_herocard7".
class kqHeroCard : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_herocard7";
    static constexpr float HeroCard_Width = 310, HeroCard_Height = 144;
    static constexpr float HeroCard_Line_Width = 750, HeroCard_Line_Height = 50;
    // Tags of the layout: the content layer, and in it the background, the quality frame (with
    // the head, the level and the stars), the name, the two kind icons, the fight plate (with
    // the fight number's place), the fragment icon (with the bar's place and the count), the
    // tip, the red dot's place and the touch button; beside it the separator layer.
    static constexpr int kTagContent = 1, kTagSeparator = 2;
    static constexpr int kTagBackground = 10, kTagFrame = 11, kTagName = 12, kTagHeroKind = 13, kTagAttackKind = 14,
                         kTagFightPlate = 15, kTagFrag = 16, kTagTip = 17, kTagDot = 18, kTagButton = 19;
    static constexpr int kTagHead = 1, kTagLevel = 2, kTagStars = 3;  // in the frame
    static constexpr int kTagFight = 1;                                // in the fight plate
    static constexpr int kTagBar = 1, kTagCount = 2;                   // in the fragment icon

    static engine::RefPtr<kqHeroCard> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqHeroCard"; }

    void refresh(const kqHeroDesc& desc);
    void onTouch();
    engine::Sprite* background() const { return m_background; }
    engine::ControlButton* button() const { return m_button; }
    engine::Node* fightPlate() const { return m_fightPlate; }
    engine::ProgressTimer* fragBar() const { return m_fragBar; }
    engine::Label* fragCount() const { return m_fragCount; }
    engine::Node* fragIcon() const { return m_fragIcon; }
    const kqHeroDesc& heroDesc() const { return m_heroDesc; }
    engine::Label* level() const { return m_level; }
    engine::Sprite* redDot() const { return m_redDot; }
    engine::Sprite* tip() const { return m_tip; }

private:
    kqHeroDesc m_heroDesc;
    engine::Node* m_layerContent = nullptr;
    engine::Node* m_layerSeparator = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_level = nullptr;
    engine::Node* m_stars = nullptr;
    engine::Label* m_name = nullptr;
    engine::Sprite* m_heroKind = nullptr;
    engine::Sprite* m_attackKind = nullptr;
    engine::Node* m_fightPlate = nullptr;
    engine::LabelAtlas* m_fight = nullptr;
    engine::Node* m_fragIcon = nullptr;
    engine::ProgressTimer* m_fragBar = nullptr;
    engine::Label* m_fragCount = nullptr;
    engine::Sprite* m_tip = nullptr;
    engine::Sprite* m_redDot = nullptr;
    engine::ControlButton* m_button = nullptr;
};

// One tab's list.
class kqHeroList {
public:
    static constexpr int kTagScroll = 401, kTagShadeTop = 21, kTagShadeBottom = 22;
    static constexpr int kRowsPerLoad = 5;
    static constexpr float kRowWidth = 930, kScrollTrack = 470;

    kqHeroList(engine::Node* layer, int heroType, engine::ControlButton* priorityButton);
    ~kqHeroList();

    void refresh();
    std::vector<kqHeroDesc> getHeroDescList();
    bool refreshLoadItems(bool rebuild);
    void loadViewItems();
    void frame();
    int haveLoadTaskNum() const { return m_haveLoadTaskNum; }
    const std::vector<kqHeroDesc>& heroDescList() const { return m_heroDescList; }
    const std::vector<engine::RefPtr<kqHeroCard>>& items() const { return m_items; }
    int lineSperatorIndex() const { return m_lineSperatorIndex; }
    const std::vector<engine::RefPtr<engine::Node>>& lines() const { return m_lines; }

private:
    int m_heroType = 0;
    engine::Node* m_layerContent = nullptr;
    engine::Node* m_scrollNode = nullptr;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqHeroCard>> m_items;
    std::vector<kqHeroDesc> m_heroDescList;
    int m_lineSperatorIndex = 0;
    int m_haveLoadTaskNum = 0;
    engine::RefPtr<Scrollbar> m_scrollBar;

    int rowCount() const { return static_cast<int>((m_heroDescList.size() + 2) / 3); }
    void makeRows(int upTo);
    void addRows(int from, int to);
    void drawCards(int from, int to);

    engine::ControlButton* m_priorityButton = nullptr;
};

class kqHeroWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "hero_list";
    static constexpr int kTagTabButton = 1, kTagTabLayer = 11, kTagClose = 31;
    // After the four kinds' tabs, the player's lineups.
    static constexpr int kTabFormation = 5;

    static engine::RefPtr<kqHeroWnd> create();
    ~kqHeroWnd() override;
    const char* kindName() const override { return "kqHeroWnd"; }

    bool init();
    void refresh();
    void refreshNew();
    void doShow();
    void doSelectTab() override;
    void onFrameUpdate(double dt) override;
    void doDestroy() override;
    bool isAllHeroPanelShow() const;
    kqHeroList* list(int tab) const;
    kqHeroList_FormationList* formationList() const { return m_formationList.get(); }
    engine::ControlButton* tabButton(int tab) const {
        return tab >= 1 && tab <= static_cast<int>(m_tabButtons.size()) ? m_tabButtons[tab - 1].get() : nullptr;
    }
    const std::array<bool, 4>& refreshTag() const { return m_refreshTag; }

private:
    std::array<std::unique_ptr<kqHeroList>, 4> m_module;
    std::unique_ptr<kqHeroList_FormationList> m_formationList;
    std::array<bool, 4> m_refreshTag{true, true, true, true};
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;

    engine::RefPtr<engine::LayoutReader> m_reader;
};
