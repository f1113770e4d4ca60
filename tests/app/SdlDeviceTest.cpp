/*
 * Checks the parts of the device layer that need no window: reading a language from locale
 * variables, choosing and creating the data folder, filtering links and passing on window
 * activation. The language, folder and link rules are static functions, so tables of inputs can
 * drive them without touching the process environment. The other tests build a device with a null
 * first argument, a language and a data path. Failures are checked by their message text as well
 * as by the returned bool.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlDevice.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// A null pointer stands for a variable that is not set, which the table keeps apart from one set
// to an empty string.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

TEST(SdlDeviceLanguage, TakesTheLanguagePartOfTheFirstLocaleSet) {
    // The language ends at the first underscore, dot or at sign and comes out in lower case, so
    // DE_at gives de. C, POSIX and anything whose leading part is no language fall back to en.
    const std::vector<LocaleCase> cases{
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {nullptr, nullptr, "en_GB", "en"},
        {nullptr, nullptr, "sr_RS@latin", "sr"},
        {nullptr, nullptr, "fr.UTF-8", "fr"},
        {nullptr, nullptr, "DE_at", "de"},
        {"ru_RU.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "ru"},  // LC_ALL wins
        {"", "de_DE.UTF-8", "en_US.UTF-8", "de"},             // empty counts as unset
        {nullptr, "", "de_CH.UTF-8", "de"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "../../etc", "en"},  // not a language at all
        {nullptr, nullptr, "_DE", "en"},
    };
    for (const auto& c : cases) {
        // A null prints as a dash and an empty string as nothing, so a failing row can be told
        // from its neighbours.
        SCOPED_TRACE(testing::Message()
                     << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-")
                     << " / " << (c.lang ? c.lang : "-"));
        EXPECT_EQ(SdlDevice::languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

TEST(SdlDeviceLanguage, CommandLineLanguageComesFirst) {
    SdlDevice device(nullptr, "ru", "/tmp/x");
    EXPECT_EQ(device.languageCode(), "ru");
}

TEST(SdlDeviceDataDirectory, FollowsTheXdgRules) {
    EXPECT_EQ(SdlDevice::defaultDataDirectory("/data/home", "/home/p"), "/data/home/corvana");
    EXPECT_EQ(SdlDevice::defaultDataDirectory(nullptr, "/home/p"), "/home/p/.local/share/corvana");
    EXPECT_EQ(SdlDevice::defaultDataDirectory("", "/home/p"), "/home/p/.local/share/corvana");
    // A relative XDG path is ignored just like an unset or empty one, and the folder under the
    // home directory is used.
    EXPECT_EQ(SdlDevice::defaultDataDirectory("relative/dir", "/home/p"),
              "/home/p/.local/share/corvana");
}

TEST(SdlDeviceDataDirectory, IsCreatedWhenMissingAndRefusedWhenBlocked) {
    test::TempDir tmp;
    // Neither a nor a/b exists yet, so the missing parents have to be created too.
    const std::string nested = tmp.file("a/b/corvana");
    SdlDevice device(nullptr, "en", nested);
    std::string error;
    EXPECT_TRUE(device.prepareDataDirectory(error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(device.prepareDataDirectory(error)) << "an existing folder is fine";

    const std::string file = tmp.file("plain-file");
    std::ofstream(file) << "x";
    SdlDevice blocked(nullptr, "en", file);
    EXPECT_FALSE(blocked.prepareDataDirectory(error));
    EXPECT_NE(error.find("not a directory"), std::string::npos) << error;

    // Here the parent is a plain file, so creation itself fails, which gives a different message
    // from the path being a file.
    SdlDevice below(nullptr, "en", file + "/corvana");
    EXPECT_FALSE(below.prepareDataDirectory(error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(SdlDeviceLinks, OnlyWebLinksGoToTheBrowser) {
    // A link passes only with an http or https scheme in either case, something after the slashes
    // and no white space anywhere.
    const std::vector<std::pair<const char*, bool>> cases{
        {"http://example.com/", true},
        {"https://example.com/new?app=corvana", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"http://", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/a b", false},       // a blank would split the command line
        {"https://example.com/\n--flag", false},  // so would a line break
        {" https://example.com", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(SdlDevice::isWebLink(url), ok) << url;
}

TEST(SdlDeviceLinks, RefusedLinkGivesADebugLineAndFalse) {
    test::TestPlatform platform;  // captures the debug output
    SdlDevice device(nullptr, "en", platform.device.dataDir);
    EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(platform.debugContains("refused"));
}

TEST(SdlDeviceActivation, TheWindowComingBackCallsTheHandler) {
    SdlDevice device(nullptr, "en", "/tmp/x");
    int calls = 0;
    // This call must not be kept for later: the count below is 2, not 3.
    device.windowActivated();  // no handler yet: nothing
    device.setActivationHandler([&] { ++calls; });
    device.windowActivated();
    device.windowActivated();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace corvana
