/*
 * Checks how the device's language code selects a language id and a text, and how log messages are
 * filtered, stamped with the time and written out. Localization looks at the device language at
 * each call, so the tests just change the code between calls. For the log, the text before the
 * first arrow decides whether a message is dropped; the rest reach the debug output as time, tab
 * and message. The last test pins the time zone, since the stamp is in local time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "shell/Localization.h"
#include "shell/Log.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

class LocalizationTest : public PlatformFixture {};

struct LanguageCase {
    const char* code;
    int id;
};

// The code is compared as a whole and with its case: no region suffix is cut off and no space
// trimmed. Anything but "de" and "ru", the empty code included, gives English.
TEST_F(LocalizationTest, OnlyTheBareGermanAndRussianCodesLeaveEnglish) {
    const LanguageCase cases[] = {
        {"de", Localization::LANGUAGE_DE},    {"ru", Localization::LANGUAGE_RU},
        {"en", Localization::LANGUAGE_EN},    {"fr", Localization::LANGUAGE_EN},
        {"", Localization::LANGUAGE_EN},      {"de_DE", Localization::LANGUAGE_EN},
        {"ru-RU", Localization::LANGUAGE_EN}, {"DE", Localization::LANGUAGE_EN},
        {" ru", Localization::LANGUAGE_EN},
    };
    for (const auto& c : cases) {
        // Nothing is rebuilt after this assignment, so a language remembered from an earlier case
        // would fail the next one.
        device.language = c.code;
        EXPECT_EQ(Localization::getLanguageID(), c.id) << "code '" << c.code << "'";
    }
}

struct TextCase {
    const char* code;
    int id;
    // Empty means that the id has no text at all, which differs from an empty string.
    std::optional<std::string> text;
};

// A language without texts of its own gets the English ones, as "fr" does here, but an unknown id
// gives no text in any of the three languages.
TEST_F(LocalizationTest, TextsFollowTheDeviceLanguageAtEveryCall) {
    const TextCase cases[] = {
        {"en", Localization::BONUS_CREDITS_ADDED, "BONUS CHIPS ADDED"},
        {"ru", Localization::BONUS_CREDITS_ADDED, "БОНУСНЫЕ ФИШКИ ДОБАВЛЕНЫ"},
        {"de", Localization::BONUS_CREDITS_ADDED, "BONUS-CHIPS HINZUGEFÜGT"},
        {"en", Localization::BONUS_IS_READY_ID, "The bonus is ready"},
        {"ru", Localization::BONUS_IS_READY_ID, "Бонус готов"},
        {"de", Localization::BONUS_IS_READY_ID, "Der Bonus ist bereit"},
        {"en", Localization::CLICK_TO_GET_BONUS_CHIPS_ID, "Click to get bonus chips"},
        {"ru", Localization::CLICK_TO_GET_BONUS_CHIPS_ID, "Нажмите для получения бонусных фишек"},
        {"de", Localization::CLICK_TO_GET_BONUS_CHIPS_ID, "Klicken, um Bonus-Chips zu erhalten"},
        {"en", Localization::OK_ID, "OK"},
        {"ru", Localization::OK_ID, "OK"},
        {"de", Localization::OK_ID, "OK"},
        {"en", Localization::ENABLE_NOTIFICATION,
         "Please, enable notifications in device settings"},
        {"ru", Localization::ENABLE_NOTIFICATION, "Включите уведомления в настройках устройства"},
        {"de", Localization::ENABLE_NOTIFICATION,
         "Benachrichtigungen in den Einstellungen aktivieren"},
        {"fr", Localization::BONUS_IS_READY_ID, "The bonus is ready"},
        {"en", 99, std::nullopt},
        {"ru", 99, std::nullopt},
        {"de", 99, std::nullopt},
        {"en", 1, std::nullopt},
        {"de", -1, std::nullopt},
    };
    for (const auto& c : cases) {
        device.language = c.code;
        EXPECT_EQ(Localization::getText(c.id), c.text) << c.code << " id " << c.id;
    }
}

// The piece before the first arrow must equal a listed name exactly. An arrow at the very start
// leaves an empty piece, and that counts as listed.
TEST(LogTest, SuppressesOnlyListedSourcesBeforeTheFirstArrow) {
    const struct {
        const char* message;
        bool filtered;
    } cases[] = {
        {"InputInterface->updateCtrlBtns()", true},
        {"GameClient->showMessage()", true},
        {"PageLoader->unloadPage()", true},
        {"Common->rand()", true},
        {"Terminal->onSave()", true},
        {"->starts with an arrow", true},
        {"Terminal", false},  // no arrow: never filtered
        {"InputInterface", false},
        {"KalimboGame->spin()", false},  // a source outside the list
        {"Terminal2->x", false},         // exact names only
        {" Terminal->x", false},
        {"SyncTimer->a->Terminal", false},  // only the first piece counts
        {"Terminal->a->b", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::filtered(c.message), c.filtered) << "'" << c.message << "'";
}

// The last number is a count of milliseconds and not a decimal fraction: 3.7 means 3 seconds and 7
// ms, while 700 ms would read 3.700.
TEST(LogTest, FormatsTheTimeWithoutLeadingZeros) {
    EXPECT_EQ(Log::format(9, 5, 3, 7, "hello"), "9:5:3.7\thello");
    EXPECT_EQ(Log::format(0, 0, 0, 0, ""), "0:0:0.0\t");
    EXPECT_EQ(Log::format(23, 59, 59, 999, "a->b"), "23:59:59.999\ta->b");
}

// Runs the body with the process in UTC, restoring the time zone after.
class UtcLogTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The value is copied because setenv may invalidate the pointer getenv returned. A
        // variable that was not set leaves oldTz_ empty.
        if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ before any local time is computed.
        tzset();
    }
    void TearDown() override {
        // A variable that was unset before is removed again, since an empty TZ is not the same as
        // none.
        if (oldTz_)
            setenv("TZ", oldTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        PlatformFixture::TearDown();
    }

private:
    std::optional<std::string> oldTz_;
};

TEST_F(UtcLogTest, WritesLocalTimeTabAndMessageToTheDebugOutput) {
    // The loop's wall clock starts at 1'700'000'000'000 ms: 22:13:20 UTC.
    loop.advance(7);
    // Drops lines from the set-up, so the indices below start at the first write.
    debugLines.clear();
    Log::write("KalimboGame->spin()");
    // This source is on the filter list, which is why three writes leave two lines.
    Log::write("InputInterface->ctrlBtnOnPress(index = 1)");
    // 22:13:20.007 plus 3 h, 1 min and 40 ms is 1:14:20.047 on the next day, printed without the
    // zero as 20.47.
    loop.advance(3 * 3600 * 1000 + 60 * 1000 + 40);  // past midnight: 1:14:20.47
    // A listed name without an arrow is an ordinary message and is written.
    Log::write("Terminal");
    ASSERT_EQ(debugLines.size(), 2u);
    EXPECT_EQ(debugLines[0], "22:13:20.7\tKalimboGame->spin()");
    EXPECT_EQ(debugLines[1], "1:14:20.47\tTerminal");
}

}  // namespace
}  // namespace corvana::test
