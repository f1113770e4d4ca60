#pragma once

#include <string>

#include "platform/DisplayObject.h"

namespace corvana {

// The loading screen shown from launch until the host replaces it. Drawn at
// its artwork's design size, it fills the display height and is centred
// horizontally: a preloader wider than the display is cut equally on both
// sides, a narrower one stands in the middle.
class ClientPreloader {
public:
    ClientPreloader(int displayWidth, int displayHeight);

    DisplayObject& view() const { return *view_; }
    const DisplayPtr& viewPtr() const { return view_; }

    // Fits the preloader to a display of that size again.
    void layout(int displayWidth, int displayHeight);

    // A line for the player under the spinner (for example why start-up
    // cannot go on); the empty text clears it.
    void showStatus(const std::string& text);
    std::string status() const;

    // Where a preloader of the design size stands on a display of that size.
    struct Placement {
        int width = 0;
        int height = 0;
        double x = 0;
        double y = 0;
        double scale = 1;
    };
    static Placement place(double designWidth, double designHeight, int displayWidth,
                           int displayHeight);

    static constexpr const char* kClassName = "ClientPreloader";
    static constexpr const char* kStatusField = "status_txt";

private:
    DisplayPtr view_;
};

}  // namespace corvana
