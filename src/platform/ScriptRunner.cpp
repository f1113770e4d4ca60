/*
 * Plays a parsed script against the stage and the manual loop, one step at a time. run() parses
 * everything first, then hands each step to execute(), which prefers an added handler over a
 * built-in action and returns an empty text or the reason for failure. After each step the loop's
 * pending work is run, so the next step meets the settled state. Pointer actions find their
 * element with resolve(), turn its centre into stage coordinates and call the stage's pointer
 * methods. Handlers and the onShot and keys hooks must be set before the steps that need them run.
 */
#include "platform/ScriptRunner.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/DisplayObject.h"
#include "platform/KeyMap.h"
#include "platform/ManualEventLoop.h"
#include "platform/Stage.h"
#include "platform/TextEscape.h"

namespace corvana {

// Both are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(ManualEventLoop& loop, Stage& stage) : loop_(loop), stage_(stage) {}

// Syntax and handler are stored under the same name. As execute() looks in handlers_ first, adding
// a built-in name replaces that action altogether.
void ScriptRunner::addAction(const std::string& name, ScriptSyntax syntax, Handler handler) {
    parser_.addAction(name, std::move(syntax));
    handlers_[name] = std::move(handler);
}

bool ScriptRunner::readScript(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // Some platforms open a folder as a stream without complaint and fail only on reading, so
    // folders are caught first.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script " + escapeControlCharacters(path) + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error =
            "cannot read the script " + escapeControlCharacters(path) + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file reads nothing and sets failbit; only a bad stream is an error.
    if (in.bad()) {
        error = "cannot read the script " + escapeControlCharacters(path);
        return false;
    }
    // The caller's text is replaced only once the whole file has been read.
    text = std::move(out).str();
    return true;
}

int ScriptRunner::runFile(const std::string& path) {
    std::string text;
    if (!readScript(path, text, error_)) return 2;
    return run(text);
}

int ScriptRunner::run(std::string_view text) {
    // Clearing the state of the last run lets one runner play several scripts; a quit_ left set
    // would end the next run after its first step.
    error_.clear();
    stepsRun_ = 0;
    quit_ = false;
    const ScriptParser::Result parsed = parser_.parse(text);
    if (!parsed.ok()) {
        error_ = parsed.error;
        return 2;
    }
    // Work queued before the script started is done first, so the first step does not meet a
    // half-built stage.
    loop_.runPending();
    for (const ScriptStep& step : parsed.steps) {
        const std::string failure = execute(step);
        // Pending work and afterStep run even when the action failed, before the failure ends the
        // run. stepsRun_ counts just the steps that succeeded, a quit among them.
        loop_.runPending();
        if (afterStep) afterStep();
        if (!failure.empty()) {
            // The failure may quote the script's words, NUL bytes and all.
            error_ = "script line " + std::to_string(step.line) + ": " +
                     escapeControlCharacters(failure);
            return 2;
        }
        ++stepsRun_;
        if (quit_) break;
    }
    return 0;
}

std::string ScriptRunner::execute(const ScriptStep& step) {
    const std::string& a = step.action;
    if (const auto custom = handlers_.find(a); custom != handlers_.end())
        return custom->second(*this, step);
    if (a == "wait") {
        long long ms = 0;
        // The result can be ignored: the parser has already checked this argument with the same
        // function.
        ScriptParser::parseCount(step.args[0], ms);
        loop_.advance(ms);
        return {};
    }
    if (a == "tap" || a == "press" || a == "release") return pointerAction(step);
    if (a == "drag") return drag(step);
    if (a == "key") return key(step);
    if (a == "shot") {
        // The hook is optional, so a script with a shot parses in any run but stops at that step
        // when no hook is set.
        if (!onShot) return "screenshots are not available in this run";
        return onShot(step.args[0]);
    }
    if (a == "dump") return dump(step);
    if (a == "quit") {
        quit_ = true;
        return {};
    }
    return "no handler for \"" + a + "\"";
}

DisplayObject* ScriptRunner::resolve(std::string_view path) const {
    // A plain path goes straight to the stage's own lookup, without the test for being shown that
    // the deep search makes.
    if (path.rfind("**/", 0) != 0) return path.empty() ? nullptr : stage_.find(path);
    std::string_view rest = path.substr(3);
    const std::size_t slash = rest.find('/');
    const std::string_view first = rest.substr(0, slash);
    const std::string_view below =
        slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (first.empty()) return nullptr;
    DisplayObject* found = nullptr;
    // Depth first in child order, as findDeep, but only elements the player sees.
    const std::function<void(DisplayObject&)> visit = [&](DisplayObject& el) {
        for (const auto& child : el.children()) {
            // Once a match is set, this check ends the loops of the outer levels as the recursion
            // unwinds.
            if (found) return;
            // Skipping a child that is not shown skips everything under it too.
            if (!child->shown()) continue;
            if (child->name() == first) {
                DisplayObject* target = below.empty() ? child.get() : child->find(below);
                if (target && target->shownOnStage()) {
                    found = target;
                    return;
                }
            }
            // Also reached when the name matched but the rest of the path did not lead to a shown
            // element, so a later "panel" that does have an "ok" can still be found.
            visit(*child);
        }
    };
    visit(stage_);
    return found;
}

namespace {

// The centre is taken in the element's own coordinates and then mapped: bounds with x 10 and width
// 40 give a local x of 30.
void centreOf(const DisplayObject& element, double& gx, double& gy) {
    const Rect r = element.localBounds();
    element.localToGlobal(r.x + r.width / 2, r.y + r.height / 2, gx, gy);
}

// The path goes in raw; run() escapes the whole failure text.
std::string notFound(const std::string& path) {
    return "no element at \"" + path + "\"";
}

}  // namespace

std::string ScriptRunner::pointerAction(const ScriptStep& step) {
    DisplayObject* element = resolve(step.args[0]);
    if (!element) return notFound(step.args[0]);
    double gx = 0, gy = 0;
    centreOf(*element, gx, gy);
    // A tap is down, pending work, up; a press is the first half alone and a release the second.
    // The point is worked out beforehand and the element is not touched again, since listeners may
    // remove it.
    if (step.action != "release") stage_.pointerDown(gx, gy);
    if (step.action == "tap") loop_.runPending();
    if (step.action != "press") stage_.pointerUp(gx, gy);
    return {};
}

std::string ScriptRunner::drag(const ScriptStep& step) {
    DisplayObject* element = resolve(step.args[0]);
    if (!element) return notFound(step.args[0]);
    double dy = 0;
    // The distance is vertical and in the element's own coordinates, so start and end go through
    // the same mapping.
    ScriptParser::parseNumber(step.args[1], dy);
    const Rect r = element->localBounds();
    const double lx = r.x + r.width / 2;
    const double ly = r.y + r.height / 2;
    // The path is fixed at the start: the element may move or go away meanwhile.
    double startX = 0, startY = 0, endX = 0, endY = 0;
    element->localToGlobal(lx, ly, startX, startY);
    element->localToGlobal(lx, ly + dy, endX, endY);
    stage_.pointerDown(startX, startY);
    loop_.runPending();
    // Counting starts at 1 because the press was already at the start. With 10 steps from y 200 to
    // 300 the moves go to 210, 220 and so on up to 300, where the release follows.
    for (int i = 1; i <= kDragSteps; ++i) {
        const double t = static_cast<double>(i) / kDragSteps;
        stage_.pointerMove(startX + (endX - startX) * t, startY + (endY - startY) * t);
        loop_.runPending();
    }
    stage_.pointerUp(endX, endY);
    return {};
}

std::string ScriptRunner::key(const ScriptStep& step) {
    if (!keys) return "no keys are mapped in this run";
    long long hold = kDefaultKeyHoldMs;
    if (step.args.size() > 1) ScriptParser::parseCount(step.args[1], hold);
    // Checked before keyDown(), so an unbound key fails without pressing anything.
    if (!keys->isBound(step.args[0])) return "the key \"" + step.args[0] + "\" stands for nothing";
    keys->keyDown(step.args[0]);
    loop_.runPending();
    // Virtual time passes while the key is down, so timers due within the hold run before keyUp().
    loop_.advance(hold);
    keys->keyUp(step.args[0]);
    return {};
}

nlohmann::json ScriptRunner::describe(const DisplayObject& element) {
    nlohmann::json j;
    j["name"] = element.name();
    j["class"] = element.className();
    j["frame"] = element.currentFrame();
    j["totalFrames"] = element.totalFrames();
    j["label"] = element.currentLabel();
    j["visible"] = element.visible();
    j["shown"] = element.shown();
    j["x"] = element.x();
    j["y"] = element.y();
    j["scale"] = element.scale();
    // The stage's size is the window's; any other element's is its bounds.
    if (const auto* stage = dynamic_cast<const Stage*>(&element)) {
        j["width"] = stage->stageWidth();
        j["height"] = stage->stageHeight();
    } else {
        j["width"] = element.width();
        j["height"] = element.height();
    }
    if (element.isTextField()) j["text"] = element.text();
    // Made as an array from the start, so an element without children writes [] rather than null.
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : element.children()) children.push_back(describe(*child));
    j["children"] = std::move(children);
    return j;
}

std::string ScriptRunner::dump(const ScriptStep& step) {
    std::ofstream out(step.args[0], std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + step.args[0];
    // Invalid UTF-8 in a text must not stop the dump.
    out << describe(stage_).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Closing flushes the buffer, so a write that fails only then is still seen by the check
    // below.
    out.close();
    if (!out) return "cannot write " + step.args[0];
    return {};
}

}  // namespace corvana
