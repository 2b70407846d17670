#pragma once
// The player's eight training rooms: a strip of room cells (locked by lord level, openable for
// gold or diamonds, empty, training, finished), the stage with the focused room's hero and the
// detail panel with its progress, gain and collect button. The rooms are the hero handler's
// mirror of TrainRoomInfo; every training answer replaces it and refreshes the window.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqArenaHeroItem;
class kqHeroTrainNewWnd;
class kqTableViewHelper;
class kqUIAnimation2;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ProgressTimer;
class ScrollView;
class Sprite;
}  // namespace engine


// The hero icon of a room cell: the shared hero card; a tap focuses the cell's room, a press
// held shows the hero tip (the card's own).
class kqHeroTrainHeroItem : public engine::Node {
public:
    static engine::RefPtr<kqHeroTrainHeroItem> create(engine::Node* place, class kqHeroTrainNewItem* parent);
    const char* kindName() const override { return "kqHeroTrainHeroItem"; }
    // Shows the hero's icon, frame, level and stars; a null hero hides the card.
    void refresh(const nlohmann::ordered_json* hero);
    kqArenaHeroItem* card() const { return m_card.get(); }

private:
    class kqHeroTrainNewItem* m_parent = nullptr;
    engine::RefPtr<kqArenaHeroItem> m_card;
};

// One room cell over a copy of layout "tb_herotrain_Item".
class kqHeroTrainNewItem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_herotrain_Item";
    static constexpr float kWidth = 150, kHeight = 180;
    static constexpr int kTagNumber = 1, kTagLock = 2, kTagOpen = 3, kTagAdd = 4, kTagHero = 5;
    // In the lock layer.
    static constexpr int kTagLockText = 1;
    // In the open layer.
    static constexpr int kTagMoneyIcon = 1, kTagMoney = 2, kTagOpenButton = 3;
    // In the hero layer.
    static constexpr int kTagSeat = 1, kTagHeroPlace = 2, kTagModeTag = 3, kTagTime = 4, kTagFinished = 5,
                         kTagSwitch = 6;

    static engine::RefPtr<kqHeroTrainNewItem> create(engine::Node* node, kqHeroTrainNewWnd* parent);
    const char* kindName() const override { return "kqHeroTrainNewItem"; }

    void refreshHeroTrain(int n);
    // Legion room n: locked by the legion's level, empty, training or finished; no price.
    void refreshLegionTrain(int n);
    void onActive();
    void onAddHero();
    void onShow();
    // The per-second redraw of the time left, the finished mark and a closed room's price.
    void onFrameUpdate();
    void updateTime();
    void onFreshBg(int focusedIndex);

    int index() const { return m_index; }
    int templateId() const { return m_templateId; }
    const nlohmann::ordered_json& hero() const { return m_hero; }
    engine::Node* lockLayer() const { return m_lock; }
    engine::Node* openLayer() const { return m_openLayer; }
    engine::Node* heroLayer() const { return m_heroLayer; }
    engine::ControlButton* addButton() const { return m_btnAdd; }
    engine::ControlButton* openButton() const { return m_btnOpen; }
    engine::Label* lockText() const { return m_lockText; }
    // The room number in bitmap digits, in place of the layout's number label.
    engine::LabelAtlas* numberDigits() const { return m_numberDigits; }
    engine::Label* moneyLabel() const { return m_money; }
    engine::Sprite* moneyIcon() const { return m_moneyIcon; }
    engine::Label* timeLabel() const { return m_time; }
    engine::Sprite* finishedMark() const { return m_finished; }
    engine::Sprite* modeTag() const { return m_modeTag; }
    engine::Sprite* seat() const { return m_seat; }
    engine::Node* switchMark() const { return m_switch; }
    kqHeroTrainHeroItem* heroItem() const { return m_heroItem.get(); }

private:
    void showPrice();
    // Hides every state and stops the add button's pulse, taking the room's answer.
    void resetState(int n, int trainType, bool open, const nlohmann::ordered_json* entry);
    void showEmpty();
    void showHero();
    kqHeroTrainNewWnd* m_parent = nullptr;
    int m_index = 0;
    int m_trainType = ETrainType::HeroTrain;
    bool m_open = false;
    nlohmann::ordered_json m_data;  // the room's entry, null for a free or closed room
    nlohmann::ordered_json m_hero;
    int m_templateId = 0;
    engine::Label* m_number = nullptr;
    engine::LabelAtlas* m_numberDigits = nullptr;
    engine::Node* m_lock = nullptr;
    engine::Label* m_lockText = nullptr;
    engine::Node* m_openLayer = nullptr;
    engine::Sprite* m_moneyIcon = nullptr;
    engine::Label* m_money = nullptr;
    engine::ControlButton* m_btnOpen = nullptr;
    engine::ControlButton* m_btnAdd = nullptr;
    engine::Node* m_heroLayer = nullptr;
    engine::Sprite* m_seat = nullptr;
    engine::Sprite* m_modeTag = nullptr;
    engine::Label* m_time = nullptr;
    engine::Sprite* m_finished = nullptr;
    engine::Node* m_switch = nullptr;
    engine::RefPtr<kqHeroTrainHeroItem> m_heroItem;
};

// The rooms' window; the legion's rooms (kqLegionHeroTrainWnd) are its twin of the other kind.
class kqHeroTrainNewWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "hero_Train_New";
    static constexpr int kRooms = 8;
    static constexpr int kTagMain = 1, kTagStrip = 3, kTagStage = 6, kTagDetail = 7, kTagOpenHint = 8,
                         kTagFinishHint = 9, kTagRule = 10, kTagClose = 11, kTagHintLeft = 4, kTagHintRight = 5;
    // In the detail panel.
    static constexpr int kTagDetailNumber = 1, kTagTypeIcon = 2, kTagName = 3, kTagBar = 5, kTagGainIcon = 6,
                         kTagGain = 7, kTagCollect = 8, kTagSkillPoint = 9;
    // In the stage.
    static constexpr int kTagHeroName = 1, kTagHeroPlace = 2;
    // The stage's show: the hero's attack and three skills, each once and back to idle, each
    // followed by this pause, over and over.
    static constexpr float kShowPause = 1.5f, kShowMix = 0.2f;

    // The kind of rooms chooses the layout, the rooms, the configuration, the events and the
    // requests.
    explicit kqHeroTrainNewWnd(int trainType = ETrainType::HeroTrain);
    static engine::RefPtr<kqHeroTrainNewWnd> create();
    ~kqHeroTrainNewWnd() override;
    const char* kindName() const override { return "kqHeroTrainNewWnd"; }

    bool init();
    void refresh();
    void setWndVisible(bool visible);
    void initHero();
    void refreshHero();
    void onFreshBg();
    void onGetReward();
    void onOpenRule();
    void playOpenEffect();
    void startTrain();
    void getRewardEvent();
    void onFrameUpdate(double dt) override;
    void doDestroy() override;
    // A room cell's hero was tapped: that room takes the focus.
    void focusRoom(int index, int templateId);

    int index() const { return m_index; }
    int focusedTemplateId() const { return m_templateId; }
    int trainType() const { return m_trainType; }
    // The entry of room n of this window's kind, null for a free or closed room.
    const nlohmann::ordered_json* trainingEntry(int n) const;
    kqHeroTrainNewItem* item(int n) const;
    engine::ScrollView* strip() const { return m_strip; }
    // The two pulsing hints at the strip's ends, shown while more rooms lie beyond.
    engine::Node* hintLeft() const { return m_hintLeft; }
    engine::Node* hintRight() const { return m_hintRight; }
    // The focused room's hero on the stage.
    kqUIAnimation2* stageHero() const { return m_stageHero.get(); }
    engine::LabelAtlas* detailDigits() const { return m_detailDigits; }
    engine::Node* detail() const { return m_detail; }
    engine::Node* stage() const { return m_stage; }
    engine::ControlButton* collectButton() const { return m_btnCollect; }
    engine::Sprite* gainIcon() const { return m_gainIcon; }
    engine::Label* gainLabel() const { return m_gain; }
    engine::Label* skillPointLabel() const { return m_skillPoint; }
    engine::ProgressTimer* bar() const { return m_bar; }
    engine::Label* openHint() const { return m_openHint; }
    engine::Label* finishHint() const { return m_finishHint; }
    engine::Node* mainLayer() const { return m_main; }

protected:
    bool legion() const { return m_trainType == ETrainType::LegionTrain; }
    int roomCount() const;
    // The training mode's row of this window's kind.
    const nlohmann::ordered_json& modeRow(int mode) const;

private:
    // The focused room's progress, gain and collect button (the detail's step on the entry).
    void refreshProgress();
    void showHint(engine::Label* hint, const std::string& text, float delay, float stay);
    // The focused hero's skeleton, idle, with its show repeated forever.
    void showStageHero();
    int m_trainType = ETrainType::HeroTrain;
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::vector<engine::RefPtr<kqHeroTrainNewItem>> m_trainItems;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    int m_index = 0;
    int m_templateId = 0;
    int m_lastTemplateId = 0;
    double m_lastSkill = 0;
    double m_curSkill = 0;
    double m_lastUpdate = -1;
    engine::Node* m_main = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::ScrollView* m_strip = nullptr;
    engine::Node* m_hintLeft = nullptr;
    engine::Node* m_hintRight = nullptr;
    engine::Node* m_stage = nullptr;
    engine::RefPtr<kqUIAnimation2> m_stageHero;
    engine::LabelAtlas* m_detailDigits = nullptr;
    engine::Label* m_stageName = nullptr;
    engine::Node* m_detail = nullptr;
    engine::Label* m_detailNumber = nullptr;
    engine::Sprite* m_typeIcon = nullptr;
    engine::Label* m_name = nullptr;
    engine::ProgressTimer* m_bar = nullptr;
    engine::Sprite* m_gainIcon = nullptr;
    engine::Label* m_gain = nullptr;
    engine::ControlButton* m_btnCollect = nullptr;
    engine::Label* m_skillPoint = nullptr;
    engine::Label* m_openHint = nullptr;
    engine::Label* m_finishHint = nullptr;
};
