#pragma once
// Role creation: the window a role without a name opens in the city after the opening story.
// The player picks one of two figures, keeps or rerolls a random name, confirms, and the
// window sends the name, the figure and its head icon (FirstRoleInfoSet_Req). On the accepted
// answer (Event_FirstRoleInfoSet_Ack) the role takes the name that was sent and the city
// opens: at once without the tutorial, through the tutorial's role-creation step with it.
// A refused name leaves the window open with the name, ready for another try.
//
// Opening (doShow), 2.8 s: the eye opens behind the black covers while the dimming fades;
// then the covers go and the name box, the random button and the create button show.
#include <optional>
#include <string>

#include "engine/EditBox.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/login/kqRoleCreateItem.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqRoleCreateWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqRoleCreateWnd> create();
    const char* kindName() const override { return "kqRoleCreateWnd"; }
    ~kqRoleCreateWnd() override;

    // Loads the layout, makes the figures, the name box and the buttons, registers the show
    // and hide callbacks and the creation answer. False when the layout cannot be read.
    bool init();
    // Selects selectIndex again and fills in a new random name.
    void refresh();
    // The opening sequence.
    void doShow();
    // Frees both figures.
    void doHide();
    void doDestroy() override;

    // The chosen role's button plays its figure's show animation; the other role's selects it
    // and fills in a new name.
    void btnAvatar(int role);
    void onSelect(int index);
    // A new random name in the box.
    void onRandomName();
    // The random button: a new name, the button's spin, then its other picture.
    void onRandomNameCall();
    // Checks the name (blank: bubble 400693; a listed word: bubble 500206 and an empty box) and
    // asks for confirmation; yes sends the request.
    void onCreateReq();
    // The accepted answer: the role takes the name that was sent and enters the city.
    void onCreateSuccess();

    // The head icon a role sends: its figure's avatar id; 0 without a role record.
    static int headIconOf(int role);

    // The name the last confirmed request carried, until its answer (the role it carried is
    // kept beside it).
    const std::optional<std::string>& sentName() const { return m_sentName; }

    // --- parts ------------------------------------------------------------------------------
    static constexpr int Count = 2;
    int selectIndex() const { return m_selectIndex; }
    int randomCount() const { return m_randomCount; }
    const engine::RefPtr<engine::EditBox>& inputName() const { return m_inputName; }
    engine::ControlButton* btnRandom() const { return m_btnRandom; }
    engine::ControlButton* btnCreate() const { return m_btnCreate; }
    engine::Node* layerDim() const { return m_layerDim; }
    engine::Node* spriteEye() const { return m_spriteEye; }
    // By role number (index 0 unused).
    const engine::RefPtr<kqRoleCreateItem>& avatarItems(int role) const { return m_avatarItems[role]; }
    engine::ControlButton* avatarBtn(int role) const { return m_avatarBtn[role]; }
    engine::Node* blackCovers(int k) const { return m_blackCovers[k]; }

    // --- the layout "role_create" -----------------------------------------------------------
    static constexpr const char* kLayout = "role_create";
    static constexpr int kTagRoleSlot1 = 2, kTagRoleSlot2 = 3, kTagSlotButton = 1;
    static constexpr int kTagLeftArrow = 4, kTagLeftButton = 5, kTagRightArrow = 6, kTagRightButton = 7;
    static constexpr int kTagBottom = 10, kTagBottomButton = 1, kTagNameSlot = 2, kTagRandom = 3, kTagCreate = 4;
    static constexpr int kTagDim = 20, kTagEye = 21, kTagBlackFirst = 22;
    // The figure's base in its slot.
    static constexpr float kFigureBaseY = 40;

    static constexpr int kMaxNameChars = 12;
    static constexpr const char* kRandomImage1 = "image/rolecreate/random1.png";
    static constexpr const char* kRandomImage2 = "image/rolecreate/random2.png";
    static constexpr const char* kNameBoxBackground = "image/common/button_transparent.png";
    // Over the modal layer the window sits in; each later one is asked first.
    static constexpr int kPriorityBottom = -600, kPriorityRandom = -601, kPriorityCreate = -602,
                         kPriorityName = -603;
    // The opening and the random button's spin.
    static constexpr float kOpeningSeconds = 2.8f;
    static constexpr float kDimFadeSeconds = 2.5f;
    static constexpr int kDimOpacity = 120;
    static constexpr float kSpinSeconds = 0.4f;
    static constexpr float kSpinDegrees = 1440;

private:
    engine::Node* m_blackCovers[4] = {};
    engine::Node* m_avatarSlot[Count + 1] = {};
    engine::ControlButton* m_avatarBtn[Count + 1] = {};
    engine::RefPtr<kqRoleCreateItem> m_avatarItems[Count + 1];
    void makeItems();
    void freeItems();
    void showControls(bool visible);

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::optional<std::string> m_sentName;
    int m_sentRole = 1;
    int m_selectIndex = 1;
    int m_randomCount = 0;
    engine::RefPtr<engine::EditBox> m_inputName;
    engine::ControlButton* m_btnRandom = nullptr;
    engine::ControlButton* m_btnCreate = nullptr;
    engine::ControlButton* m_btnBottom = nullptr;
    engine::Node* m_layerDim = nullptr;
    engine::Node* m_spriteEye = nullptr;
};
