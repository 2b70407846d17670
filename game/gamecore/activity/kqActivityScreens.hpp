#pragma once
// The screens of the activities, tasks and daily rewards that the model asks for
// (kqScreens::show). Each window is made on first use and refreshed.

// The seven-day activity window.
struct kqShowActSeven {
    static constexpr const char* kName = "kqShowActSeven";
};

// The common activity window.
struct kqShowActivityComm {
    static constexpr const char* kName = "kqShowActivityComm";
};

// The task window.
struct kqShowTask {
    static constexpr const char* kName = "kqShowTask";
};

// The activeness window.
struct kqShowActiveness {
    static constexpr const char* kName = "kqShowActiveness";
};

// Answers whether the activeness window exists and shows.
struct kqIsActivenessShowing {
    static constexpr const char* kName = "kqIsActivenessShowing";
    using Answer = bool;
};

// The daily reward window.
struct kqShowDailyReward {
    static constexpr const char* kName = "kqShowDailyReward";
};

// Answers whether the daily reward window exists and shows.
struct kqIsDailyRewardShowing {
    static constexpr const char* kName = "kqIsDailyRewardShowing";
    using Answer = bool;
};
