/*
 * Shows a placeholder and routes the tap, control button 0 and a timeout through backToLobby(),
 * which asks the host for the game selector.
 */
#include "shell/ComingSoonPage.h"

#include <vector>

#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/GameClient.h"

namespace corvana {

ComingSoonPage::ComingSoonPage(GameClient& host) : Page(host) {
    view_ = Platform::current().assets->create("ComingSoonPage", "coming_soon_mc");
    view_->on(PointerEventType::Click, [this](const PointerEvent&) { backToLobby(); });
    host.inputInterface().ctrlInputListener = [this](int index) {
        if (index == 0) backToLobby();
    };
    std::vector<int> mask(20, 0);
    mask[0] = 1;
    host.inputInterface().setCtrlBtnsEnabled(mask);
    host.intervalsHolder().addTimeout("ComingSoonReturn", kReturnDelayMs,
                                      [this] { backToLobby(); });
}

void ComingSoonPage::backToLobby() {
    // Removed first, so leaving by tap or button does not let the timeout call initGameSelector()
    // again later.
    host_.intervalsHolder().removeTimeout("ComingSoonReturn");
    host_.initGameSelector();
}

}  // namespace corvana
