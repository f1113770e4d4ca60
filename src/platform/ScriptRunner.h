#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/Script.h"

namespace corvana {

class DisplayObject;
class KeyMap;
class ManualEventLoop;
class Stage;

// Drives the application from a script on virtual time, like a player:
// taps, presses, drags and keys go through the stage's pointer methods (so
// hit-testing is real), waits move the manual loop's time, shots and dumps
// record what the screen shows. Other parts of the application add actions
// of their own with addAction() before run().
class ScriptRunner {
public:
    ScriptRunner(ManualEventLoop& loop, Stage& stage);

    // An extra action: its syntax (checked before the script starts) and
    // what it does. The handler returns an empty text on success, else the
    // reason the run stops.
    using Handler = std::function<std::string(ScriptRunner&, const ScriptStep&)>;
    void addAction(const std::string& name, ScriptSyntax syntax, Handler handler);

    // Writes a screenshot; returns an empty text on success, else the error.
    std::function<std::string(const std::string& file)> onShot;
    // Called after every action (a windowed run redraws here).
    std::function<void()> afterStep;
    // The keys the `key` action presses; without it `key` fails.
    KeyMap* keys = nullptr;
    // How long `key NAME` holds the key without a time given.
    static constexpr long long kDefaultKeyHoldMs = 100;
    // `drag` moves in this many steps between press and release.
    static constexpr int kDragSteps = 10;

    // Runs the script; 0 when it ran to its end or to `quit`, 2 when a line is
    // bad or an action failed (error() tells which line and why).
    int run(std::string_view text);
    int runFile(const std::string& path);
    // Reads a script file whole: false, with the reason in `error`, when the
    // path names a folder, a missing file or one that cannot be read.
    static bool readScript(const std::string& path, std::string& text, std::string& error);
    const std::string& error() const { return error_; }
    int stepsRun() const { return stepsRun_; }

    // "a/b/c" below the stage root, or "**/name[/more]": the first element of
    // that name shown anywhere (then the rest of the path below it).
    DisplayObject* resolve(std::string_view path) const;

    // The display tree below (and including) an element, as the dump writes it.
    static nlohmann::json describe(const DisplayObject& element);

    ManualEventLoop& loop() const { return loop_; }
    Stage& stage() const { return stage_; }

private:
    std::string execute(const ScriptStep& step);
    std::string pointerAction(const ScriptStep& step);
    std::string drag(const ScriptStep& step);
    std::string key(const ScriptStep& step);
    std::string dump(const ScriptStep& step);

    ManualEventLoop& loop_;
    Stage& stage_;
    ScriptParser parser_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::string error_;
    int stepsRun_ = 0;
    bool quit_ = false;
};

}  // namespace corvana
