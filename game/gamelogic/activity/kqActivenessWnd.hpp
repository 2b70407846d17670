#pragma once
// The daily activeness window: the day's tasks as a horizontal list of rows (kqActivenessItem,
// layout "tb_activenessitem"), the day's points filling a bar, and four award boxes on the bar
// at its quarter points (kqActivenessGiftItem, layout "tb_activenessgiftitem"). It shows the
// player's ActiveTask record and never writes it: a row claims a task's points, a box its
// award, through the activeness requests; the answers' events redraw it, shown or hidden.
//
// Layout activeness: the main layer (tag 1) holds the bar's cover of its unfilled part (5),
// the total (6), the list area (7), the list's edge panels (8 left, 9 right, each with its
// arrow, tag 1), the close button (10) and the box places 11 to 14.
// Layout tb_activenessitem: the content (1) holds the frame (1), the picture (2), the title
// (3), the description (4), the points (5), the progress (6), the award picture (7) and count
// (8), the finished mark (9), the go button (10), the claim button (11) and the whole-row
// touch area (12).
// Layout tb_activenessgiftitem: the content (1) holds the small box (1), the large box (2),
// the taken mark (3), the award count (4), the threshold (5) and an unused claim button (6).
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "native/kqTableViewHelper.hpp"

class kqCsvRecord;
class kqMoneyPanel;

class kqActivenessItem : public engine::Node {
public:
    static constexpr float ActivenessItem_Width = 232, ActivenessItem_Height = 330;
    static constexpr const char* kLayout = "tb_activenessitem";
    static constexpr const char* kExpIcon = "image/common/icon_exp_player.png";

    static engine::RefPtr<kqActivenessItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqActivenessItem"; }

    // Draws a task entry of ActiveTaskList; a null or non-object entry changes nothing.
    void refresh(const nlohmann::ordered_json& entry);
    // The go button and the row's touch area: says why the task cannot be done now, or opens
    // the place where it is done.
    void onLink();
    // The claim button: a task done and not taken asks for its points.
    void onGetAward();

    const nlohmann::ordered_json& activityItem() const { return m_entry; }
    double activeExp() const { return m_activeExp; }
    bool isGrey() const { return m_grey; }
    engine::Sprite* spriteIcon() const { return m_spriteIcon; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbDesc() const { return m_lbDesc; }
    engine::LabelAtlas* lbPerActive() const { return m_lbPerActive; }
    engine::LabelAtlas* lbFinishCount() const { return m_lbFinishCount; }
    engine::LabelAtlas* lbExp() const { return m_lbExp; }
    engine::Sprite* spriteAward() const { return m_spriteAward; }
    engine::Sprite* spriteFinished() const { return m_spriteFinished; }
    engine::ControlButton* btnLink() const { return m_btnLink; }
    engine::ControlButton* btnGetAward() const { return m_btnGetAward; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }

private:
    void setGrey(bool grey);
    engine::Node* m_content = nullptr;
    nlohmann::ordered_json m_entry;
    const kqCsvRecord* m_record = nullptr;
    double m_activeExp = 0;
    bool m_grey = false;
    engine::Node* m_scale9Bg = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::LabelAtlas* m_lbPerActive = nullptr;
    engine::LabelAtlas* m_lbFinishCount = nullptr;
    engine::LabelAtlas* m_lbExp = nullptr;
    engine::Sprite* m_spriteAward = nullptr;
    engine::Sprite* m_spriteFinished = nullptr;
    engine::ControlButton* m_btnLink = nullptr;
    engine::ControlButton* m_btnGetAward = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};

class kqActivenessGiftItem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_activenessgiftitem";
    static constexpr const char* kGlowSkeleton = "effect/spine/ui_tishiguangquan/ui_tishiguangquan.json";
    static constexpr const char* kGlowAtlas = "effect/spine/ui_tishiguangquan/ui_tishiguangquan.atlas";
    static constexpr const char* kSmallPressed = "image/taskday/gold1.png";
    static constexpr const char* kLargePressed = "image/taskday/gold2.png";

    static engine::RefPtr<kqActivenessGiftItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqActivenessGiftItem"; }

    // Stores the box's index (1 to 4) and puts it at its quarter of the bar.
    void setGiftIndex(int index);
    // Draws the box of a reward row; a row without a held box leaves it as it was.
    void refresh(const kqCsvRecord* rewardRow);
    // Shakes a box held and not taken.
    void refreshBoxAnimation();
    // Either box button: claims a reached box, else says why not.
    void onTouch();
    // Makes the glow ring, once.
    void doCreate();
    void free();

    int index() const { return m_index; }
    const nlohmann::ordered_json& activityItem() const { return m_entry; }
    engine::ControlButton* btnGift() const { return m_btnGift; }
    engine::ControlButton* btnGift1_3() const { return m_btnGift1_3; }
    engine::ControlButton* btnGift4() const { return m_btnGift4; }
    engine::Sprite* spriteHaveGet() const { return m_spriteHaveGet; }
    engine::LabelAtlas* lbAward() const { return m_lbAward; }
    engine::Label* lbActiveRequire() const { return m_lbActiveRequire; }
    engine::SkeletonAnimation* uiEffect() const { return m_uiEffect.get(); }
    bool isGrey() const { return m_grey; }

private:
    engine::Node* m_content = nullptr;
    int m_index = 0;
    const kqCsvRecord* m_rewardRecord = nullptr;
    nlohmann::ordered_json m_entry;
    bool m_grey = false;
    engine::ControlButton* m_btnGift = nullptr;
    engine::ControlButton* m_btnGift1_3 = nullptr;
    engine::ControlButton* m_btnGift4 = nullptr;
    engine::Sprite* m_spriteHaveGet = nullptr;
    engine::LabelAtlas* m_lbAward = nullptr;
    engine::Label* m_lbActiveRequire = nullptr;
    engine::RefPtr<engine::SkeletonAnimation> m_uiEffect;
};

class kqActivenessWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "activeness";
    static constexpr float ProgressBarPosx = 74, ProgressBarWitdth = 696;
    static constexpr int kBoxCount = 4;

    static engine::RefPtr<kqActivenessWnd> create();
    const char* kindName() const override { return "kqActivenessWnd"; }

    // Rebuilds the list when the number of listed tasks changed, then redraws rows and bar.
    void onRefreshPercent();
    // Redraws and shakes the four boxes.
    void onRefreshAward();
    // The show callback: shakes every box not yet taken.
    void onRefreshAwardAnimation();
    // The tasks the window lists: in list order, those with a row opened at the player's
    // level; the elite-dungeon task only once its opening stage has a star.
    nlohmann::ordered_json getActiveTaskList() const;
    void confirmCreateView();
    void refreshItems();
    void refreshProgress();
    void doDestroy() override;

    const std::vector<engine::RefPtr<kqActivenessItem>>& activeItems() const { return m_activeItems; }
    const std::vector<engine::RefPtr<kqActivenessGiftItem>>& giftItems() const { return m_giftItems; }
    engine::Sprite* spriteProgressMask() const { return m_spriteProgressMask; }
    engine::LabelAtlas* lbActivy() const { return m_lbActivy; }
    engine::ScrollView* tableView() const { return m_tableView; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::Node* layer() const { return m_layer; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layer = nullptr;
    engine::Node* m_layerContent = nullptr;
    engine::Node* m_maskPanelLeft = nullptr;
    engine::Node* m_maskPanelRight = nullptr;
    engine::Sprite* m_spriteProgressMask = nullptr;
    engine::LabelAtlas* m_lbActivy = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    std::vector<engine::RefPtr<kqActivenessItem>> m_activeItems;
    std::vector<engine::RefPtr<kqActivenessGiftItem>> m_giftItems;
    nlohmann::ordered_json m_listTask = nlohmann::ordered_json::array();
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};
