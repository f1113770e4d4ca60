#include "shell/SavePause.h"

#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/Localization.h"
#include "shell/SoundManager.h"

namespace corvana {

SavePause::SavePause(GameClient& host) : host_(host) {
    if (AssetRegistry* assets = Platform::current().assets)
        view_ = assets->create("SavePauseMc", "save_pause_mc");
    else
        view_ = std::make_shared<DisplayObject>("save_pause_mc");
}

SavePause::~SavePause() {
    view_->removeFromParent();
    if (active_) SoundManager::releaseHeldSounds();  // the page's sounds are gone by now
}

void SavePause::place(double screenCentreX) {
    view_->setPosition(screenCentreX - kHalfWidth, 0);
}

void SavePause::enter() {
    if (active_) return;
    active_ = true;
    artElement(*view_, "panel_mc/message_txt")
        .setText(Localization::getText(Localization::GAME_CANNOT_BE_SAVED_ID).value_or(""));
    // Topmost: above the page, the message box and both button columns. It
    // is in the tree only while it is shown.
    host_.view().addChild(view_);
    host_.inputInterface().setGate(InputInterface::Gate::Closed);
    host_.intervalsHolder().hold();
    SoundManager::holdPlayingSounds();
}

void SavePause::leave() {
    if (!active_) return;
    active_ = false;
    view_->removeFromParent();
    host_.inputInterface().setGate(InputInterface::Gate::Open);
    SoundManager::releaseHeldSounds();
    // Last: what the page does next may already save again.
    host_.intervalsHolder().release();
}

}  // namespace corvana
