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
