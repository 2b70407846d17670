#pragma once
// The hero picker of a training room: the player's heroes not yet in a room of that kind, in
// four tabs by hero kind, as cards three to a row, and below them the three training modes
// with their price and the confirm button that starts the training. One picker serves the
// personal rooms (skill points) and the legion's (experience); each opening names the room
// and the kind.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class Scrollbar;
class kqMoneyPanel;
class kqTableViewHelper;
class kqHeroTrainSelectWnd;
namespace engine {
class ControlButton;
class Label;
class ProgressTimer;
class ScrollView;
class Sprite;
}  // namespace engine

// The fill of a card's bar in per cent: the amount over its full, rounded up, at most 100; a
// full below 1 counts as 1.
double heroTrainBarPercent(double amount, double full);

// One hero card of the picker, over the layout "tb_herotrain".
class kqHeroTrainCard : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_herotrain";
    static constexpr float HeroTrainListCard_Width = 160, HeroTrainListCard_Height = 165;
    // Tags of the layout: the frame (with the head), the level, the stars, the check mark, the
    // bar's background and the place of its two bars, the bar's text and the touch button.
    static constexpr int kTagFrame = 1, kTagLevel = 2, kTagStars = 3, kTagCheck = 4, kTagBarBack = 5, kTagBar = 6,
                         kTagBarText = 7, kTagButton = 8;
    static constexpr int kTagHead = 1;  // in the frame

    static engine::RefPtr<kqHeroTrainCard> create(engine::Node* node, kqHeroTrainSelectWnd* picker);
    const char* kindName() const override { return "kqHeroTrainCard"; }

    // Fills the card with a hero record for a room kind; a hero without template record logs
    // and stays unfilled.
    void refresh(const nlohmann::ordered_json& hero, int position, int trainType);
    void onTouch();
    void setSelecteState(int templateId);

    int templateId() const { return m_templateId; }
    engine::ControlButton* button() const { return m_button; }
    engine::Sprite* checkMark() const { return m_check; }
    engine::ProgressTimer* bar() const { return m_bar; }
    engine::Label* barText() const { return m_barText; }

private:
    kqHeroTrainSelectWnd* m_picker = nullptr;
    int m_templateId = 0;
    int m_position = 0;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_level = nullptr;
    engine::Node* m_stars = nullptr;
    engine::Sprite* m_check = nullptr;
    engine::ProgressTimer* m_bar = nullptr;
    engine::ProgressTimer* m_barSecond = nullptr;
    engine::Label* m_barText = nullptr;
    engine::ControlButton* m_button = nullptr;
};

// One tab's list: rows of three cards in a vertical table view, rows and cards kept for the
// next rebuild.
class kqHeroTrainListSelect {
public:
    static constexpr float kScrollTrack = 420;

    kqHeroTrainListSelect(kqHeroTrainSelectWnd& picker, engine::Node* layer, int heroType, engine::Node* scrollNode);
    ~kqHeroTrainListSelect();

    void refresh(int trainType);
    void setSelectCard(int templateId);
    void frame();

    // The cards in row order; those after the last hero are hidden.
    const std::vector<engine::RefPtr<kqHeroTrainCard>>& items() const { return m_items; }
    int heroCount() const { return m_heroCount; }
    int rowCount() const { return m_rowsShown; }

private:
    kqHeroTrainSelectWnd& m_picker;
    engine::Node* m_layer = nullptr;
    int m_heroType = 0;
    engine::Node* m_scrollNode = nullptr;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqHeroTrainCard>> m_items;
    int m_heroCount = 0;
    int m_rowsShown = 0;
    engine::RefPtr<Scrollbar> m_scrollBar;
};

class kqHeroTrainSelectWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "hero_trainSelect";
    static constexpr int kModes = 3;
    // Tags of the layout: the two titles, the tab buttons (11 to 14) and layers (21 to 24), the
    // scroll-bar node, the close button and the train area.
    static constexpr int kTagLeftTitle = 1, kTagRightTitle = 2, kTagTabButton = 11, kTagTabLayer = 21, kTagScroll = 30,
                         kTagClose = 31, kTagTrain = 40;
    // In the train area: the modes (1 to 3, each a button, its check mark and its label), the
    // price's icon and amount and the confirm button.
    static constexpr int kTagMode = 1, kTagModeButton = 1, kTagModeCheck = 2, kTagModeLabel = 3;
    static constexpr int kTagCostIcon = 4, kTagCost = 5, kTagConfirm = 6;

    static engine::RefPtr<kqHeroTrainSelectWnd> create();
    ~kqHeroTrainSelectWnd() override;
    const char* kindName() const override { return "kqHeroTrainSelectWnd"; }

    bool init();
    // Binds the room and its kind; while hidden only notes them for the next showing.
    void refresh(int index, int trainType);
    void selectCard(int templateId);
    void onTouch(int mode);
    void onAddHeroTrain();
    void doSelectTab() override;
    void onShowCallback();
    void onHideCallback();
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    int trainType() const { return m_trainType; }
    int index() const { return m_index; }
    int curTemplateId() const { return m_curTemplateId; }
    // The mode whose check mark shows, 0 for none.
    int checkedMode() const;
    kqHeroTrainListSelect* list(int tab) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::ControlButton* tabButton(int tab) const;
    engine::ControlButton* modeButton(int mode) const;
    engine::Label* modeLabel(int mode) const;
    engine::Node* trainArea() const { return m_trainArea; }
    engine::Label* costLabel() const { return m_cost; }
    engine::ControlButton* confirmButton() const { return m_btnConfirm; }

private:
    struct Mode {
        engine::ControlButton* button = nullptr;
        engine::Sprite* check = nullptr;
        engine::Label* label = nullptr;
    };
    // The mode table of the bound kind: skillTrain.trainMode of the common configuration for
    // a personal room, the legion game configuration's trainMode for a legion one.
    const nlohmann::ordered_json& modeRow(int mode) const;
    void labelModes();

    int m_trainType = ETrainType::HeroTrain;
    int m_index = 0;
    int m_curTemplateId = 0;
    bool m_refreshTag = true;
    std::array<Mode, kModes> m_modes;
    std::array<std::unique_ptr<kqHeroTrainListSelect>, 4> m_module;
    engine::Node* m_trainArea = nullptr;
    engine::Sprite* m_costIcon = nullptr;
    engine::Label* m_cost = nullptr;
    engine::ControlButton* m_btnConfirm = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::RefPtr<engine::LayoutReader> m_reader;
};
