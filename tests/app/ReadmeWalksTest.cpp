// The README's walk examples, run exactly as written (from a fresh folder, with this build).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// Every example of the README that starts with `repo=$PWD; mkdir -p /tmp/walk...`, that
// line included.
std::vector<std::string> walkExamples() {
    std::ifstream readme(CORVANA_SOURCE_DIR "/README.md");
    std::vector<std::string> examples;
    std::string line;
    bool inExample = false;
    std::string body;
    while (std::getline(readme, line)) {
        const bool code = line.rfind("    ", 0) == 0;
        if (code && line.find("repo=$PWD;") != std::string::npos) {
            inExample = true;
            body = line.substr(4) + "\n";
            continue;
        }
        if (inExample && !code) {
            examples.push_back(body);
            inExample = false;
            continue;
        }
        if (inExample) body += line.substr(4) + "\n";
    }
    if (inExample) examples.push_back(body);
    return examples;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(ReadmeWalks, EveryWalkExampleRunsAsWritten) {
    const std::vector<std::string> examples = walkExamples();
    ASSERT_GE(examples.size(), 1u) << "the README shows walk examples";
    int ran = 0;
    for (const std::string& example : examples) {
        test::TempDir dir;
        // This build and source tree for the repository's, the test's folder for /tmp/walk.
        std::string script = replaceAll(example, "$repo/build/", CORVANA_BINARY_DIR "/");
        script = replaceAll(script, "$repo/", CORVANA_SOURCE_DIR "/");
        script = replaceAll(script, "/tmp/walk", dir.path());
        // The card-pick example runs its own time service on the service's usual port;
        // beside other runs on this host it takes a free one (it fails at its first card
        // when the free ticket finds no clock).
        if (example.find("--port 8765") != std::string::npos) {
            int port = 0;
            {
                const test::SilentListener probe;
                port = probe.port();
            }
            script = replaceAll(script, "8765", std::to_string(port));
        }
        // A failing line leaves no background job (the time service) behind.
        std::ofstream(dir.file("example.sh"))
            << "set -e\ntrap 'kill $(jobs -p) 2>/dev/null || true' EXIT\n"
            << script;
        const test::CommandRun run =
            test::runCommand("bash " + dir.file("example.sh"), dir.file("output.txt"));
        EXPECT_EQ(run.status, 0) << example << "\n" << run.output;
        ++ran;
    }
    EXPECT_GE(ran, 2) << "the nine-line bonus example and the card-pick one at least";
}

}  // namespace
}  // namespace corvana
