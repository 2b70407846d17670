#pragma once
// The screens of the bag that the model asks for (kqScreens::show).

// The use-item toast (kind: E_EATITEM_TYPE) of `count` items of a template, after `delay` s.
struct kqShowUseItemResult {
    static constexpr const char* kName = "kqShowUseItemResult";
    int kind = 0;
    int templateId = 0;
    double count = 0;
    double delay = 0;
};

// The bag window, made once and kept, shown modal; every opening after a bag change lands on
// its first tab.
struct kqShowBag {
    static constexpr const char* kName = "kqShowBag";
};

// The bag detail feeds one of the experience item whose use opened the hero picker to a hero
// (or bubbles that the detail no longer shows that item); nothing while the bag is not made.
struct kqBagUseExpOnHero {
    static constexpr const char* kName = "kqBagUseExpOnHero";
    int heroTemplateId = 0;
};
