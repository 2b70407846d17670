#pragma once
// The link dispatcher (g_QuickLink): turns a link name (an EQuickLinkType member, or the
// linkUrl of a data row) into the opening of a window, or into turning the city to a building
// and opening it, within the level that opens the feature. It holds no state; the main state
// makes it on entry and frees it on exit, so callers outside the city find none.
#include <string>

class kqQuickLink {
public:
    static kqQuickLink* create() { return new kqQuickLink(); }
    virtual ~kqQuickLink() = default;
    void init() {}
    virtual void free() {}
    // true when it opened something (the caller may then close its own window). false while
    // the player's buildings are not known, for a feature below its opening level (after the
    // toast "400193 + level + the feature's text"), and, without a toast, for a name it does
    // not know. A feature's own opener may still refuse with its own toast: that is true.
    virtual bool execLink(const std::string& link);
};

inline kqQuickLink* g_QuickLink = nullptr;
