#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/AssetRegistry.h"
#include "support/TestPlatform.h"

namespace corvana::test {

// An element of the real artwork, failing the test when its class is missing.
inline DisplayPtr makeArt(const std::string& cls) {
    EXPECT_TRUE(sharedAssets().hasClass(cls)) << cls;
    return sharedAssets().create(cls, cls);
}

// The element at `path` below root, failing the test when it is missing (an
// empty stand-in is returned so the test can go on to its other checks).
inline DisplayObject& artAt(DisplayObject& root, const std::string& path) {
    DisplayObject* d = root.find(path);
    if (!d) {
        ADD_FAILURE() << root.className() << " has no " << path;
        static DisplayObject none;
        return none;
    }
    return *d;
}

}  // namespace corvana::test
