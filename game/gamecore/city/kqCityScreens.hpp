#pragma once
// The screens of the city and its buildings that the model asks for (kqScreens::show).
#include <optional>
#include <string>

// Turns the city to an angle (degrees): at once, or over `duration` seconds (the city's default
// when absent).
struct kqRotateScene {
    static constexpr const char* kName = "kqRotateScene";
    double angle = 0;
    bool animated = false;
    std::optional<double> duration;
};

// The city map re-decides what a building shows (count-down, plates, badges, red dot) at once,
// not at its next frame.
struct kqRefreshBuilding {
    static constexpr const char* kName = "kqRefreshBuilding";
    int buildingType = 0;
};

// The event-complete tip with a text (a building finished rising).
struct kqPopupEventComplete {
    static constexpr const char* kName = "kqPopupEventComplete";
    std::string text;
};

// The science window, when it exists, redraws its detail panel for a science.
struct kqRefreshTechDetail {
    static constexpr const char* kName = "kqRefreshTechDetail";
    int scienceId = 0;
};
