#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/Terminal.h"
#include "registry/StandardGames.h"
#include "shell/GameClient.h"
#include "shell/SoundManager.h"
#include "support/TestPlatform.h"
#include "timesync/SyncTimer.h"

namespace corvana::test {

// The test platform plus clean shared state of the shell: no sounds left in
// the manager and no clock left over from an earlier test.
class ShellFixture : public PlatformFixture {
protected:
    void TearDown() override {
        host.reset();
        SoundManager::discardAllSounds();
        if (SyncTimer::exists()) SyncTimer::resetForTests();
        PlatformFixture::TearDown();
    }

    // A host on the stage, for a display of that size.
    GameClient& makeHost(int width = 1280, int height = 720) {
        host = std::make_unique<GameClient>(
            width, height, std::nullopt, [this](const std::string& r) { saves.push_back(r); },
            14400, standardGames());
        stage.addChild(host->viewPtr());
        return *host;
    }

    std::unique_ptr<GameClient> host;
    std::vector<std::string> saves;
};

}  // namespace corvana::test
