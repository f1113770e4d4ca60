#include "shell/HostKeys.h"

#include <optional>
#include <utility>

#include "shell/ControlKeys.h"
#include "shell/GameClient.h"

namespace corvana {

void bindHostKeys(KeyMap& keys, const std::function<GameClient*()>& host) {
    for (const ControlKey& key : defaultControlKeys()) {
        const int button = key.button;
        const KeyRole role = key.role;
        keys.bind(key.key, [host, button, role]() -> DisplayObject* {
            GameClient* client = host();
            return client ? client->keyTarget(button, role) : nullptr;
        });
    }
    // The arrows move the focus of a page that has one (the lobby, the side pages); on
    // the others Left and Right stay buttons 2 and 6.
    const std::pair<const char*, KeyFocus::Move> arrows[] = {{"Left", KeyFocus::Move::Left},
                                                             {"Right", KeyFocus::Move::Right},
                                                             {"Up", KeyFocus::Move::Up},
                                                             {"Down", KeyFocus::Move::Down}};
    for (const auto& [name, move] : arrows) {
        const std::optional<int> button = controlButtonForKey(name);
        keys.bind(name, [host, move = move, button]() -> DisplayObject* {
            GameClient* client = host();
            if (!client || client->moveFocus(move)) return nullptr;
            return button ? client->keyTarget(*button, KeyRole::Shortcut) : nullptr;
        });
    }
    // H opens and closes the recall screen (as a touch on a column's logo); Escape closes
    // it, or goes back from a page that has a way back.
    keys.bindAction("H", [host] {
        if (GameClient* client = host()) client->toggleHistory();
    });
    keys.bind("Escape", [host]() -> DisplayObject* {
        GameClient* client = host();
        return client ? client->escapeTarget() : nullptr;
    });
    // S mutes and unmutes, as the speaker button does.
    keys.bindAction("S", [host] {
        if (GameClient* client = host()) client->toggleSound();
    });
}

}  // namespace corvana
