/*
 * Creates the preloader element, scales and centres it with the arithmetic in place(), and writes
 * status text into a field looked up by name on each call. Without an asset registry the view is a
 * bare element, and sizing and status fall back to debug lines.
 */
#include "shell/ClientPreloader.h"

#include <cmath>

#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/Platform.h"

namespace corvana {

ClientPreloader::ClientPreloader(int displayWidth, int displayHeight) {
    AssetRegistry* assets = Platform::current().assets;
    view_ = assets ? assets->create(kClassName, "preloader_mc")
                   : std::make_shared<DisplayObject>("preloader_mc");
    layout(displayWidth, displayHeight);
}

ClientPreloader::Placement ClientPreloader::place(double designWidth, double designHeight,
                                                  int displayWidth, int displayHeight) {
    Placement p;
    if (designWidth <= 0 || designHeight <= 0 || displayHeight <= 0) return p;
    // A 1024x768 design on a 1920x1080 display gives width 1440, x 240 and scale 1.40625; on a
    // 1200x1080 display x is -120, cutting 120 from each side.
    p.width = static_cast<int>(std::floor(displayHeight * designWidth / designHeight));
    p.height = displayHeight;
    p.x = -std::round((p.width - displayWidth) / 2.0);
    p.y = 0;
    p.scale = displayHeight / designHeight;
    return p;
}

void ClientPreloader::layout(int displayWidth, int displayHeight) {
    const Placement p = place(view_->boxWidth(), view_->boxHeight(), displayWidth, displayHeight);
    // Height stays 0 when place() refuses its input, and the view then keeps its present scale and
    // position.
    if (p.height == 0) {
        debug::line("ClientPreloader->layout: the preloader artwork has no size");
        return;
    }
    view_->setScale(p.scale);
    view_->setPosition(p.x, p.y);
}

void ClientPreloader::showStatus(const std::string& text) {
    if (DisplayObject* field = view_->findDeep(kStatusField)) {
        field->setText(text);
    } else {
        debug::line("ClientPreloader->showStatus: no status field; status: " + text);
    }
}

std::string ClientPreloader::status() const {
    const DisplayObject* field = view_->findDeep(kStatusField);
    return field ? field->text() : std::string();
}

}  // namespace corvana
