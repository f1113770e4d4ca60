/*
 * Builds one lobby button from the registry's artwork, sets its picture and ribbon, and wires a
 * click to the start callback unless the game is coming soon.
 */
#include "lobby/GameSelectorBtn.h"

#include <memory>
#include <string>

#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"

namespace corvana {

GameSelectorBtn::GameSelectorBtn(int id, int tile, bool soon, std::function<void(int)> onStart)
    : gameId(id), comingSoon(soon) {
    const std::string name = "game_btn_" + std::to_string(id);
    AssetRegistry* assets = Platform::current().assets;
    // Without an asset registry the button gets a plain display object of the same name.
    view_ =
        assets ? assets->create("GameSelectorBtn", name) : std::make_shared<DisplayObject>(name);
    view_->gotoAndStop(kStateNormal);
    // The picture artwork holds one state per tile; no tile shows its first state (blank).
    artElement(*view_, "game_image_mc").gotoAndStop(tile > 0 ? tile : 1);
    artElement(*view_, "coming_soon_mc").setVisible(comingSoon);
    if (comingSoon) {
        view_->setMouseEnabled(false);
        return;
    }
    view_->setHandCursor(true);
    // The handler reads gameId through this, so the view must leave the display tree before the
    // button is destroyed.
    view_->on(PointerEventType::Click, [this, onStart = std::move(onStart)](const PointerEvent&) {
        if (onStart) onStart(gameId);
    });
}

void GameSelectorBtn::setHighlighted(bool on) {
    view_->gotoAndStop(on ? kStateHighlighted : kStateNormal);
}

}  // namespace corvana
