#pragma once

#include <functional>
#include <string>

#include "platform/AssetRegistry.h"
#include "platform/Device.h"

namespace corvana::bench {

// A device of the test screen's size with a data folder of its own and nothing else: no
// keep-awake, no activation, no links.
class BenchDevice : public Device {
public:
    explicit BenchDevice(std::string dir) : dir_(std::move(dir)) {}
    std::string languageCode() const override { return "en"; }
    int screenWidth() const override { return 1280; }
    int screenHeight() const override { return 720; }
    void setKeepAwake(bool) override {}
    void setActivationHandler(std::function<void()>) override {}
    std::string dataDirectory() const override { return dir_; }
    bool openUrl(const std::string&) override { return false; }

private:
    std::string dir_;
};

// The artwork and sounds of the assets folder, loaded once per process.
inline AssetRegistry& sharedAssets() {
    static AssetRegistry* registry = [] {
        auto* r = new AssetRegistry();
        r->loadDirectory(CORVANA_ASSET_DIR);
        return r;
    }();
    return *registry;
}

}  // namespace corvana::bench
