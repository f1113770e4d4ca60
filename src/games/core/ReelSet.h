#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"

namespace corvana {

class IntervalsHolder;

// Where a family's reels stand and how they move: five reels of three rows of square
// symbols, four elements per reel (one waiting above the window), the step of a scrolling
// reel per 40 ms tick, the stop counter each reel starts from and the bounce offsets a
// landed reel runs through.
struct ReelGeometry {
    static constexpr int reelCount = 5;
    static constexpr int rowCount = 3;
    static constexpr int elementsPerReel = rowCount + 1;

    int slotWidth = 100;
    int slotHeight = 100;
    // Gap between two reels.
    int slotDeltaX = 14;
    // Units a scrolling reel moves per tick.
    int scrollStepY = 100;
    int tickMs = 40;
    // Per reel, the counter its stop sequence starts from.
    std::array<int, reelCount> stopScrollingArray{};
    // The offsets a reel moves by, one per tick, once its last symbol has entered.
    std::vector<int> scrollingReverseArray;

    // The y just below the window, where an element leaves the reel and goes on top again.
    int wrapY() const { return rowCount * slotHeight; }
};

// The five reels of a game page: the symbol elements of the family's artwork in the
// page's slots layer, and the stop sequence that brings a drawn result into view reel by
// reel on a named interval. Every element that reaches the bottom goes back on top with
// the next symbol: fillers first (drawn by the family, never repeating the two symbols
// below them, nor the result's rows they will stand next to), then the result's bottom,
// middle and top symbols; the reel then runs its bounce and rests on rows 0 to 2. A reel
// whose top symbol has entered plays the stop sound, unless a landing sound was set for
// it, which plays once on the reel's first tick of rest instead.
//
// Positions are whole numbers kept here; an element is found by its exact y (the wrap
// position, or slotHeight x row for a row), so they never drift. Only the three rows of
// the window show: the element waiting above (or just below) the window is hidden, so the
// artwork needs no mask.
class ReelSet {
public:
    // The counter at which a reel's top symbol has entered and its bounce runs.
    static constexpr int landedCounter = -5;

    // A symbol of the family's reel pool that is not in `avoid` (drawn directly).
    using Filler = std::function<int(std::span<const int> avoid)>;
    // Runs when an element has been given a new symbol (a family's marks on it).
    using OnShown = std::function<void(DisplayObject& element, int symbol)>;

    struct Config {
        ReelGeometry geometry;
        // The symbol artwork class (a symbol s shows state s + 1).
        std::string slotClass;
        // The interval of the stop sequence.
        std::string timerName;
        // Played when a reel's top symbol enters (and it has no landing sound).
        std::string stopSound;
        Filler filler;
    };

    // `layer` is the page's slots_mc/slots_layer.
    ReelSet(DisplayObject& layer, IntervalsHolder& timers, Config config);
    ~ReelSet();
    ReelSet(const ReelSet&) = delete;
    ReelSet& operator=(const ReelSet&) = delete;

    // Shows `slots` (entry 3 x reel + row) in rows 0 to 2 with a filler waiting above each
    // reel that differs from its top and middle symbols.
    void initSlots(std::span<const int, 15> slots);
    // Puts `slots` on the elements resting in rows 0 to 2 at once, without moving the reels
    // or drawing anything: the element waiting above keeps its symbol. The remembered
    // symbols become that hidden symbol and the new top and middle ones, as after a stop.
    void showAtRest(std::span<const int, 15> slots);
    // The sound (asset name) each reel plays when it comes to rest, instead of the stop
    // sound; empty for none. Each is cleared once played; set before the sequence starts.
    void setLandingSounds(const std::array<std::string, ReelGeometry::reelCount>& sounds);
    // Runs while the elements take their symbols (until it is set again).
    void setOnShown(OnShown onShown) { onShown_ = std::move(onShown); }
    // Runs the stop sequence towards `result`; onStopped runs after the last reel's bounce.
    void startStopSequence(std::span<const int, 15> result, std::function<void()> onStopped);
    bool running() const { return running_; }

    // The element of reel c resting at row r (0..2); nullptr when none rests there.
    DisplayObject* elementAt(int reel, int row) const;
    // The symbol resting at reel c, row r; -1 when none rests there.
    int symbolAt(int reel, int row) const;
    // Every element of reel c, in creation order (tests, diagnostics).
    const std::array<DisplayPtr, ReelGeometry::elementsPerReel>& reelElements(int reel) const {
        return elements_[reel];
    }
    const ReelGeometry& geometry() const { return config_.geometry; }

private:
    using Reel = std::array<int, ReelGeometry::elementsPerReel>;

    void endScrolling();
    void place(int reel, int k, int y);
    void show(int reel, int k, int symbol);
    int enteringSymbol(int reel, int counter);
    int filler(std::span<const int> avoid) const;

    DisplayObject& layer_;
    IntervalsHolder& timers_;
    Config config_;
    std::array<std::array<DisplayPtr, ReelGeometry::elementsPerReel>, ReelGeometry::reelCount>
        elements_{};
    std::array<Reel, ReelGeometry::reelCount> ys_{};
    std::array<Reel, ReelGeometry::reelCount> symbols_{};
    // Per reel the last three symbols that entered, newest first (entry 3c + i);
    // only used to choose fillers.
    std::array<int, 15> remembered_{};
    std::array<int, 15> result_{};
    std::array<int, ReelGeometry::reelCount> counters_{};
    std::array<std::size_t, ReelGeometry::reelCount> bounceSteps_{};
    std::array<std::string, ReelGeometry::reelCount> stopScrollingSounds_{};
    bool running_ = false;
    OnShown onShown_;
    std::function<void()> onStopped_;
};

}  // namespace corvana
