#pragma once
// The friend picker of a city's defence: the friends the server offers to help, less those who
// already help in another of the lord's cities, each with the friendship level, head, level,
// VIP level, fight value and name; a choice lends the friend's help to the city being edited, a
// tap on the cell shows the friend's profile, and holding the bonus button lists the help each
// friendship level gives.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class kqTableViewHelper;

class kqSelFriendsListCell : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "ccbi/tb_friendlist_cell2.ccbi";
    static constexpr float kWidth = 720, kHeight = 152;
    static engine::RefPtr<kqSelFriendsListCell> create(engine::Node* node);
    const char* kindName() const override { return "kqSelFriendsListCell"; }

    void refresh(const Json& entry);
    // The choose button: the friend's help for the city, and the picker closes.
    void onSel();
    // A tap on the cell: the friend's arena profile.
    void onDetail();

    const Json& friendsInfo() const { return m_friendsInfo; }
    engine::Label* nameLabel() const { return m_name; }
    engine::Label* levelLabel() const { return m_level; }
    engine::LabelAtlas* vipDigits() const { return m_vip.get(); }
    engine::LabelAtlas* fightDigits() const { return m_fight.get(); }
    engine::ControlButton* btnSel() const { return m_btnSel; }
    engine::ControlButton* btnDetail() const { return m_btnDetail; }

private:
    Json m_friendsInfo;
    engine::Sprite* m_intimacy = nullptr;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_level = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_vip;
    engine::RefPtr<engine::LabelAtlas> m_fight;
    engine::Label* m_name = nullptr;
    engine::ControlButton* m_btnSel = nullptr;
    engine::ControlButton* m_btnDetail = nullptr;
};

class kqSelFriendsList {
public:
    using Json = nlohmann::ordered_json;
    explicit kqSelFriendsList(engine::Node* layer) : m_layer(layer) {}
    kqSelFriendsList(const kqSelFriendsList&) = delete;
    kqSelFriendsList& operator=(const kqSelFriendsList&) = delete;
    ~kqSelFriendsList();

    void refreshList(std::vector<Json> friends, int touchPriority);
    void refresh(int touchPriority);

    const std::vector<Json>& friends() const { return m_friends; }
    const std::vector<engine::RefPtr<kqSelFriendsListCell>>& items() const { return m_items; }

private:
    void clear();
    engine::Node* m_layer = nullptr;
    std::vector<Json> m_friends;
    std::vector<engine::RefPtr<kqSelFriendsListCell>> m_items;
    engine::RefPtr<kqTableViewHelper> m_list;
};

class kqSelFriendWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayoutName = "ccbi/selfriend.ccbi";
    static engine::RefPtr<kqSelFriendWnd> create();
    const char* kindName() const override { return "kqSelFriendWnd"; }
    void doDestroy() override;

    // The offered friends less those already helping another of the lord's cities.
    void refresh(const Json& friendsList);
    void onTouchDown();
    void onTouchEnd();
    void onArenaShowTipAck();

    const kqSelFriendsList* friendsPnl() const { return m_friendsPnl.get(); }
    engine::Node* bonusPanel() const { return m_nodeInfo; }
    const std::vector<engine::RefPtr<RichLabelTTF>>& bonusLines() const { return m_richTexts; }
    // The marked-up texts of the bonus lines now shown.
    const std::vector<std::string>& bonusTexts() const { return m_bonusTexts; }
    engine::ControlButton* btnInfo() const { return m_btnInfo; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::unique_ptr<kqSelFriendsList> m_friendsPnl;
    engine::Node* m_nodeInfo = nullptr;
    engine::Scale9Sprite* m_infoBg = nullptr;
    engine::Label* m_infoTemplate = nullptr;
    std::vector<engine::RefPtr<RichLabelTTF>> m_richTexts;
    std::vector<std::string> m_bonusTexts;
    engine::ControlButton* m_btnInfo = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
