#pragma once
// The link dispatcher (g_QuickLink).
class kqQuickLink {
public:
    static kqQuickLink* create() { return new kqQuickLink(); }
    virtual ~kqQuickLink() = default;
    virtual void free() {}
};
