#pragma once
// The new-function and new-chapter banner tracker (g_NewFuncOpen).
#include <string>

class kqNewFuncOpen {
public:
    static kqNewFuncOpen* create() { return new kqNewFuncOpen(); }
    virtual ~kqNewFuncOpen() = default;
    virtual void initMember() {}
    // Sees every sent game event; opens the functions of a new player level on the end of the
    // level-up display (Event_Update_BaseLevelOpenAck). Does nothing until it is powered on.
    virtual void performNewFunc(const std::string& name) {}
    // After a won battle: opens the banner of a newly opened campaign chapter and answers true
    // when it did (it then opens the result window itself when its banners close).
    virtual bool performNewForceOpen(int result) { return false; }
    // A function opens at the player's level now (the win window then opens no stage dialog).
    virtual bool isHaveNewFuncOpen() const { return false; }

    // Whether it may show banners.
    bool powerOn = false;
};

inline kqNewFuncOpen* g_NewFuncOpen = nullptr;
