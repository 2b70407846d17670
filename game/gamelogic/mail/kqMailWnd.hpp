#pragma once
// The mail box: every mail the mail handler holds, newest first, one row each with its icon
// (its first attachment's, or the text-mail picture), sender, title and send date, the number
// of mails against 100, and a button that takes every mail's attachments. A tap on a row opens
// the mail over the hidden box. The window keeps no copy of the mails: it rebuilds its list
// from the handler whenever a list answer comes or a mail leaves.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class Scrollbar;
class kqTableViewHelper;
namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

// What the mail windows read of a mail record.
namespace kqMailRecord {
// A text field, "" when it is not a text.
std::string text(const nlohmann::ordered_json& mail, const char* key);
// Attachments decide the take buttons, the row's icon and the red dot.
bool hasAwards(const nlohmann::ordered_json& mail);
}  // namespace kqMailRecord

// A row of the mail box, on a node of the layout "mail_list_item".
class kqMail_List_Item : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "mail_list_item";
    static constexpr const char* kTextMailIcon = "image/mail/textmail.jpg";
    static constexpr int kTagIcon = 1, kTagSender = 2, kTagTitle = 3, kTagDate = 4, kTagDetail = 5;

    static engine::RefPtr<kqMail_List_Item> create(engine::RefPtr<engine::Node> node);
    void refresh(const Json& mail);
    // A tap on the row: the mail opens over the hidden mail box.
    void onSelectedMail();

    engine::Node* node() const { return m_node.get(); }
    const Json& mailInfo() const { return m_mailInfo; }
    engine::Sprite* icon() const { return m_icon; }
    engine::Label* lbSender() const { return m_lbSender; }
    engine::Label* lbTitle() const { return m_lbTitle; }
    engine::Label* lbDate() const { return m_lbDate; }
    engine::ControlButton* btnDetail() const { return m_btnDetail; }

private:
    engine::RefPtr<engine::Node> m_node;
    Json m_mailInfo;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_lbSender = nullptr;
    engine::Label* m_lbTitle = nullptr;
    engine::Label* m_lbDate = nullptr;
    engine::ControlButton* m_btnDetail = nullptr;
};

class kqMailWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "maillist";
    static constexpr int kTagPanel = 1, kTagNoMail = 2, kTagCount = 3, kTagGetAll = 4, kTagList = 5, kTagScroll = 6,
                         kTagClose = 31;
    // What the count is shown against; nothing is refused past it.
    static constexpr int kMailLimit = 100;
    static constexpr float MailItem_Height = 90;
    static constexpr float kScrollLength = 360;

    static engine::RefPtr<kqMailWnd> create();
    ~kqMailWnd() override;
    const char* kindName() const override { return "kqMailWnd"; }

    // Rebuilds the list from the handler; the empty-box text waits for the first answer.
    void refresh(bool firstBuild = false);
    // Take all: asks the server while some mail holds attachments.
    void getAllMail();
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    // --- state ------------------------------------------------------------------------------
    const std::vector<engine::RefPtr<kqMail_List_Item>>& items() const { return m_items; }
    int mailCount() const { return m_mailCount; }
    int haveAwardMail() const { return m_haveAwardMail; }
    engine::Node* spriteNoMail() const { return m_spriteNoMail; }
    engine::Label* lbMailCount() const { return m_lbMailCount; }
    engine::ControlButton* btnGetAll() const { return m_btnGetAll; }
    engine::ScrollView* tableView() const;

private:
    bool init();
    void unregisterEvents();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::vector<engine::RefPtr<kqMail_List_Item>> m_items;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::RefPtr<kqTableViewHelper> m_rowTemplate;
    engine::RefPtr<Scrollbar> m_scrollBar;
    int m_mailCount = 0;
    int m_haveAwardMail = 0;
    engine::Node* m_listArea = nullptr;
    engine::Node* m_scrollNode = nullptr;
    engine::Node* m_spriteNoMail = nullptr;
    engine::Label* m_lbMailCount = nullptr;
    engine::ControlButton* m_btnGetAll = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
