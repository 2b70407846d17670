#pragma once
// One mail, opened from its row in the mail box: a mail with attachments on the award page
// (title, text, sender, up to three reward cells and Take), any other on the text page (title,
// text, sender and OK). Each page's texts scroll and open at the title. Taking the attachments
// removes the mail, which closes this window and brings the mail box back without it.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqForceAwardItem;
namespace engine {
class Label;
class ScrollView;
}  // namespace engine

// The texts of a page: title, body and sender stacked from the bottom in a scrolling view.
class kqMailPage : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagDetail = 10, kTagTitle = 11, kTagBody = 12, kTagSender = 13;
    static constexpr float kTextBlockWidth = 540, kTextWidth = 520, kTextWidthAndroid = 480, kGap = 20;

    // Shows the page and fills its texts.
    void fillTexts(const Json& mail);
    void doHide();

    engine::Node* layerContent() const { return m_layerContent; }
    engine::Node* detailLayer() const { return m_detailLayer.get(); }
    engine::ScrollView* scrollView() const { return m_scrollView.get(); }
    engine::Label* lbText1() const { return m_lbText1; }
    engine::Label* lbText2() const { return m_lbText2; }
    engine::Label* lbText3() const { return m_lbText3; }

protected:
    // Takes the page's text block into a scrolling view of the block's size and `viewHeight`.
    void initPage(engine::Node* page, float viewHeight);

private:
    engine::Node* m_layerContent = nullptr;
    engine::RefPtr<engine::Node> m_detailLayer;
    engine::RefPtr<engine::ScrollView> m_scrollView;
    engine::Label* m_lbText1 = nullptr;
    engine::Label* m_lbText2 = nullptr;
    engine::Label* m_lbText3 = nullptr;
    float m_viewHeight = 0;
};

class kqMailWnd_System : public kqMailPage {
public:
    static constexpr float kViewHeight = 330;
    static engine::RefPtr<kqMailWnd_System> createSystemMail(engine::Node* page);
    void refreshTxtCase(const Json& mail) { fillTexts(mail); }
};

class kqMailWnd_Award : public kqMailPage {
public:
    static constexpr float kViewHeight = 220;
    static constexpr int kCells = 3;
    static constexpr float kCellScale = 0.7f;
    static engine::RefPtr<kqMailWnd_Award> createAwardMail(engine::Node* page);
    // The texts, then the first three attachments in their cells; the other cells hidden.
    void refreshAwardCase(const Json& mail);
    const std::vector<kqForceAwardItem*>& mailItems() const { return m_mailItems; }
    const Json& mailInfo() const { return m_mailInfo; }

private:
    std::vector<kqForceAwardItem*> m_mailItems;
    Json m_mailInfo;
};

class kqMailContentWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "mail_content";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagTitle = 2, kTagSystem = 3, kTagAward = 4, kTagGet = 5,
                         kTagOk = 6, kTagClose = 31;

    static engine::RefPtr<kqMailContentWnd> create();
    ~kqMailContentWnd() override;
    const char* kindName() const override { return "kqMailContentWnd"; }

    // Shows the mail on its page; without a mail both pages stay hidden.
    void refresh(const Json& mail);
    // Take: asks for the attachments; a mail without any just closes.
    void onGetAward();
    void doDestroy() override;

    // --- state ------------------------------------------------------------------------------
    const Json& mailInfo() const { return m_mailInfo; }
    kqMailWnd_System* layerSystem() const { return m_layerSystem.get(); }
    kqMailWnd_Award* layerAward() const { return m_layerAward.get(); }
    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::ControlButton* btnOk() const { return m_btnOk; }

private:
    bool init();
    void unregisterEvents();
    engine::RefPtr<engine::LayoutReader> m_reader;
    Json m_mailInfo;
    engine::RefPtr<kqMailWnd_System> m_layerSystem;
    engine::RefPtr<kqMailWnd_Award> m_layerAward;
    engine::ControlButton* m_btnGet = nullptr;
    engine::ControlButton* m_btnOk = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
