/*
 * Checks how the player's sound choice travels between a small JSON file, the switch and the
 * mixer. A switch reads the file when it is built and mutes or unmutes the mixer to match; a
 * toggle changes the mixer at once and writes the new choice back. The tests put something in the
 * file's place, build a switch over a mixer set the opposite way, then look at the mixer, the file
 * and the captured debug lines. A restart is played by building another switch on the same file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ManualEventLoop.h"
#include "platform/Mixer.h"
#include "platform/SoundSwitch.h"
#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

using Sound = SoundSwitch::Sound;
using RunOverride = SoundSwitch::RunOverride;

// A second of a loud, steady tone.
ClipPtr tone() {
    auto c = std::make_shared<SoundClip>();
    c->name = "tone";
    // A constant level and not a wave: the samples are non-zero at whatever position is rendered,
    // so a zero crossing cannot be taken for silence.
    c->samples.assign(44100, 8000);
    return c;
}

// The sound switch over the real mixer, its settings file in a data folder of its own,
// with the debug output captured.
class SoundSwitchTest : public ::testing::Test {
protected:
    // The sink keeps a pointer to this fixture, so the destructor has to put the old sink back
    // before lines goes away.
    SoundSwitchTest() {
        oldSink_ = debug::setSink([this](std::string_view text) { lines.emplace_back(text); });
    }
    ~SoundSwitchTest() override { debug::setSink(oldSink_); }

    void store(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string stored() const { return test::slurp(file); }
    bool said(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Whether the mixer's output holds anything but silence now.
    static bool audible(Mixer& mixer) {
        std::vector<std::int16_t> out(256 * 2);
        mixer.renderInto(out.data(), 256);
        for (auto s : out)
            if (s != 0) return true;
        return false;
    }

    test::TempDir data;
    // Members are built in the order of their declaration: the path needs data, and the mixer
    // below needs loop.
    const std::string file = SoundSwitch::settingsFileIn(data.path());
    ManualEventLoop loop;
    Mixer mixer{loop};
    std::vector<std::string> lines;

private:
    debug::Sink oldSink_;
};

TEST_F(SoundSwitchTest, TheSettingsFileLivesInTheDataFolderApartFromTheRecord) {
    EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(data.path()));
    EXPECT_EQ(std::filesystem::path(file).filename(), "sound.json");
}

// What the settings file holds at start decides what the player hears; a file that cannot
// be used says so in the debug output and leaves the sound on.
TEST_F(SoundSwitchTest, TheStoredChoiceDecidesTheSoundAndAnUnusableFileLeavesItOn) {
    struct Case {
        const char* what;
        std::optional<std::string> content;             // none: no file at all
        enum class Other { None, Folder, Fifo } other;  // what stands in its place
        Sound expected;
        const char* debugLine;  // nullptr: nothing said
    };
    // Text that fits but holds no valid setting counts as damaged. A file over the size bound is
    // refused for its length, even when it starts with a valid setting and just spaces follow. The
    // 2000 nested brackets stay within the bound and so reach the parser, which has to report them
    // and not run out of stack.
    const Case cases[] = {
        {"no file yet", std::nullopt, Case::Other::None, Sound::On, nullptr},
        {"muted", R"({"sound": "muted"})", Case::Other::None, Sound::Muted, nullptr},
        {"on",
         R"({"sound":"on"})"
         "\n",
         Case::Other::None, Sound::On, nullptr},
        {"not JSON", "muted", Case::Other::None, Sound::On, "is damaged"},
        {"empty", "", Case::Other::None, Sound::On, "is damaged"},
        {"cut short", R"({"sound": "mut)", Case::Other::None, Sound::On, "is damaged"},
        {"unknown value", R"({"sound": "loud"})", Case::Other::None, Sound::On, "is damaged"},
        {"not a text", R"({"sound": true})", Case::Other::None, Sound::On, "is damaged"},
        {"a list", R"(["muted"])", Case::Other::None, Sound::On, "is damaged"},
        {"nested without end", std::string(100000, '['), Case::Other::None, Sound::On,
         "is larger than"},
        {"nested deeply", std::string(1000, '[') + std::string(1000, ']'), Case::Other::None,
         Sound::On, "is damaged"},
        {"larger than a setting", R"({"sound": "muted"})" + std::string(5000, ' '),
         Case::Other::None, Sound::On, "is larger than"},
        {"a folder in its place", std::nullopt, Case::Other::Folder, Sound::On, "is not a file"},
        {"a FIFO in its place", std::nullopt, Case::Other::Fifo, Sound::On, "is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file);
        if (c.content) store(*c.content);
        if (c.other == Case::Other::Folder) std::filesystem::create_directory(file);
        // Opening a FIFO for reading normally waits for a writer, and there is none here, so this
        // case would hang if the switch opened it like an ordinary file.
        if (c.other == Case::Other::Fifo) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        }
        lines.clear();
        mixer.setMuted(c.expected == Sound::On);  // the switch must set it either way

        SoundSwitch sound(mixer, file, RunOverride::None);
        EXPECT_EQ(sound.sound(), c.expected);
        EXPECT_EQ(mixer.muted(), c.expected == Sound::Muted);
        if (c.debugLine) {
            EXPECT_TRUE(said(c.debugLine)) << "a clear debug line";
            EXPECT_TRUE(said("the sound is on"));
            EXPECT_TRUE(said(file)) << "names the file";
        } else {
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
    }
}

TEST_F(SoundSwitchTest, ToggleSilencesWhatIsPlayingAtOnceAndARestartRemembersIt) {
    {
        SoundSwitch sound(mixer, file, RunOverride::None);
        mixer.start(tone(), 0, 1, {});
        // Without this check, the silence expected after the toggle could also mean that nothing
        // was playing.
        ASSERT_TRUE(audible(mixer));
        EXPECT_EQ(sound.toggle(), SoundSwitch::Toggle::Changed);
        EXPECT_EQ(sound.sound(), Sound::Muted);
        EXPECT_FALSE(audible(mixer)) << "the tone already playing is silenced";
        EXPECT_EQ(stored(), "{\"sound\":\"muted\"}\n");
    }
    {
        // A new loop and mixer stand for the next run; the settings file is what carries the
        // choice over.
        ManualEventLoop otherLoop;
        Mixer restarted(otherLoop);
        SoundSwitch sound(restarted, file, RunOverride::None);
        EXPECT_EQ(sound.sound(), Sound::Muted) << "remembered across a restart";
        EXPECT_TRUE(restarted.muted());
        EXPECT_EQ(sound.toggle(), SoundSwitch::Toggle::Changed);
        EXPECT_FALSE(restarted.muted());
        EXPECT_EQ(stored(), "{\"sound\":\"on\"}\n");
    }
    // The first mixer is still muted from the first block, so building a switch over it with "on"
    // stored must unmute it. Its tone has 44100 frames and the two earlier calls asked for 512 in
    // all, so it has not run out.
    SoundSwitch again(mixer, file, RunOverride::None);
    EXPECT_EQ(again.sound(), Sound::On);
    EXPECT_TRUE(audible(mixer)) << "the tone is heard again where it stands";
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

// A run muted by its command line stays muted whatever is remembered, and leaves the
// remembered choice as it was.
TEST_F(SoundSwitchTest, MuteForTheRunWinsAndLeavesTheRememberedChoiceAlone) {
    for (const std::string remembered : {R"({"sound":"on"})", R"({"sound":"muted"})", ""}) {
        SCOPED_TRACE(remembered);
        std::filesystem::remove(file);
        if (!remembered.empty()) store(remembered);
        // Unmuted first, so the mute seen below comes from the constructor.
        mixer.setMuted(false);
        SoundSwitch sound(mixer, file, RunOverride::Muted);
        EXPECT_EQ(sound.sound(), Sound::Muted);
        EXPECT_TRUE(mixer.muted());
        EXPECT_EQ(sound.toggle(), SoundSwitch::Toggle::HeldByRun);
        EXPECT_EQ(sound.toggle(), SoundSwitch::Toggle::HeldByRun);
        EXPECT_TRUE(mixer.muted());
        EXPECT_EQ(sound.sound(), Sound::Muted);
        EXPECT_EQ(std::filesystem::exists(file), !remembered.empty());
        // A saved choice ends in a newline, which these texts lack, so even a rewrite with the
        // same choice would show.
        if (!remembered.empty()) {
            EXPECT_EQ(stored(), remembered) << "not overwritten";
        }
    }
}

TEST_F(SoundSwitchTest, AFailingWriteSaysSoAndTheSoundChangesAllTheSame) {
    const std::string nowhere = data.file("gone/sound.json");  // its folder does not exist
    SoundSwitch sound(mixer, nowhere, RunOverride::None);
    EXPECT_EQ(sound.toggle(), SoundSwitch::Toggle::Changed);
    EXPECT_EQ(sound.sound(), Sound::Muted);
    EXPECT_TRUE(mixer.muted());
    EXPECT_TRUE(said("cannot save the sound setting to " + nowhere));
    // This toggle cannot save either, yet it must still flip the sound back.
    EXPECT_EQ(sound.toggle(), SoundSwitch::Toggle::Changed);
    EXPECT_FALSE(mixer.muted()) << "the switch keeps working";
}

}  // namespace
}  // namespace corvana
