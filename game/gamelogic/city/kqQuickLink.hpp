#pragma once
// The link dispatcher (g_QuickLink).
#include <string>

class kqQuickLink {
public:
    static kqQuickLink* create() { return new kqQuickLink(); }
    virtual ~kqQuickLink() = default;
    virtual void free() {}
    // Follows an EQuickLinkType link: true when followed; false after a refusal bubble or
    // while the city is not ready. The city's own flow fills this in; until then every link is
    // refused, so the windows that offer links stay open.
    virtual bool execLink(const std::string& link) { return false; }
};

inline kqQuickLink* g_QuickLink = nullptr;
