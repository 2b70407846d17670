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
};

inline kqNewFuncOpen* g_NewFuncOpen = nullptr;
