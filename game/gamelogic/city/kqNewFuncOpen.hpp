#pragma once
// The new-function and new-chapter banner tracker (g_NewFuncOpen).
class kqNewFuncOpen {
public:
    static kqNewFuncOpen* create() { return new kqNewFuncOpen(); }
    virtual ~kqNewFuncOpen() = default;
    virtual void initMember() {}
};
