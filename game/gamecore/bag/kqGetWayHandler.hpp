#pragma once
// The where-to-obtain handler of the player object (g_Self->kGetWayHandler): the lists the
// where-to-obtain windows show. For an item or hero template, the places where it drops or is
// sold, from the get-way item table the data tables fill while they load; for the three
// currencies gold, diamonds and food, a fixed list of sources with a picture and a jump link.
// Its one state is the campaign level of the last campaign line the player followed, which
// the campaign force window marks.
#include <string>
#include <vector>

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/kqHandler.hpp"

// One currency source: the card's title, its picture path prefix (the window appends "1.jpg"
// for the picture and "2.jpg" for its mask) and the EQuickLinkType link it jumps to.
struct kqMoneyGetWay {
    std::string title;
    std::string icon;
    std::string link;
    bool operator==(const kqMoneyGetWay&) const = default;
};

// A campaign level: its mode (ELevelMode), force and level ids; all 0 for none.
struct kqCampaignLevel {
    int levelMode = 0;
    int forceId = 0;
    int levelId = 0;
    bool operator==(const kqCampaignLevel&) const = default;
};

class kqGetWayHandler : public kqHandler {
public:
    // The template's ways, sorted by wayType, then forceId, levelId and levelMode, all
    // ascending. The stored list is sorted in place, so every later reader of the table sees
    // that order. A template without ways (or no data configuration) gives an empty record
    // that is not stored.
    kqItemWays getWays(int templateId) const;
    // A new list of the sources of EAwardType_Gold, EAwardType_Diamond or EAwardType_Food, in
    // card order; empty for any other award type.
    std::vector<kqMoneyGetWay> getMoneyGetWays(int awardType) const;

    // A campaign line of a where-to-obtain window was followed to that level.
    void followCampaignLevel(const kqCampaignLevel& level) { m_followedLevel = level; }
    // The level of the last campaign line followed; none before the first.
    const kqCampaignLevel& followedCampaignLevel() const { return m_followedLevel; }

private:
    kqCampaignLevel m_followedLevel;
};
