// The speaker setting in the real game, headless: key S and a touch on the speaker
// button switch it, the next start shows what was chosen, --mute holds the sound off for
// its run without changing what is remembered, and a damaged settings file is named in the
// debug output while the sound stays on.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

using nlohmann::json;

class SoundSettingRun : public ::testing::Test {
protected:
    // Runs the game on the test's data folder with the script's lines; the output is kept.
    void play(const std::string& lines, const std::string& extra = "") {
        const std::string script = dir.file("script.txt");
        std::ofstream(script) << "wait 1500\n" << lines << "quit\n";
        run =
            runCommand(std::string(CORVANA_BINARY_DIR "/corvana --headless --lang en "
                                                      "--time-service none: --seed 5 --data-dir ") +
                           dir.file("data") + " --script " + script + " " + extra,
                       dir.file("output.txt"));
        ASSERT_EQ(run.status, 0) << run.output;
    }
    // The speaker button's look in a dump the script took: 1 sound on, 2 muted.
    int speakerIn(const std::string& dump) const {
        const json tree = json::parse(slurp(dir.file(dump)), nullptr, false);
        const json* button = tree.is_discarded() ? nullptr : findNode(tree, "sound_btn_mc");
        EXPECT_NE(button, nullptr) << dump << "\n" << run.output;
        return button ? button->value("frame", 0) : 0;
    }
    std::string dumpTo(const std::string& name) const { return "dump " + dir.file(name) + "\n"; }
    std::string remembered() const { return slurp(dir.file("data/sound.json")); }

    TempDir dir;
    CommandRun run;
};

TEST_F(SoundSettingRun, KeyAndTouchSwitchItANewStartRemembersItAndMuteWinsForItsRun) {
    // First start: sound on; S mutes, and the choice is written at once.
    play(dumpTo("first.json") + "key S\n" + dumpTo("after_key.json"));
    EXPECT_EQ(speakerIn("first.json"), 1);
    EXPECT_EQ(speakerIn("after_key.json"), 2);
    EXPECT_EQ(remembered(), "{\"sound\":\"muted\"}\n");

    // The next start is muted; a touch on the speaker turns the sound on again.
    play(dumpTo("second.json") + "tap **/sound_btn_mc\n" + dumpTo("after_tap.json"));
    EXPECT_EQ(speakerIn("second.json"), 2) << "remembered across a restart";
    EXPECT_EQ(speakerIn("after_tap.json"), 1);
    EXPECT_EQ(remembered(), "{\"sound\":\"on\"}\n");

    // --mute: muted whatever is remembered, S changes nothing, the file stays as it was.
    play(dumpTo("muted_run.json") + "key S\n" + dumpTo("muted_run_key.json"), "--mute");
    EXPECT_EQ(speakerIn("muted_run.json"), 2);
    EXPECT_EQ(speakerIn("muted_run_key.json"), 2);
    EXPECT_EQ(remembered(), "{\"sound\":\"on\"}\n");

    // And the run after it has the sound on again.
    play(dumpTo("after_mute.json"));
    EXPECT_EQ(speakerIn("after_mute.json"), 1);
}

TEST_F(SoundSettingRun, ADamagedSettingsFileIsNamedAndTheSoundIsOn) {
    std::filesystem::create_directories(dir.file("data"));
    std::ofstream(dir.file("data/sound.json")) << "{\"sound\": ";
    play(dumpTo("start.json") + "key S\n");
    EXPECT_EQ(speakerIn("start.json"), 1);
    EXPECT_NE(run.output.find("sound setting " + dir.file("data/sound.json") + " is damaged"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the sound is on"), std::string::npos);
    EXPECT_EQ(remembered(), "{\"sound\":\"muted\"}\n") << "a toggle writes it anew";
}

}  // namespace
}  // namespace corvana::test
