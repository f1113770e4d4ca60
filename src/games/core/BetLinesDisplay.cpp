/*
 * Shows bets and pay lines by driving a table of element sets. The constructor resolves each set's
 * layer and prepares its elements, and the public calls then pick sets by what they show and
 * switch single lines through `on` and `off`. Those two hide the differences between kept, made
 * and artwork elements from the rest. Lines count from 1 and the vectors from 0, so callers must
 * keep a line within 1 to the line count before it reaches them.
 */
#include "games/core/BetLinesDisplay.h"

#include <utility>

#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"

namespace corvana {

namespace {

std::string lineName(const BetLinesDisplay::LineElements& table, int line) {
    return table.name + std::to_string(line) + table.suffix;
}

int stateOf(const BetLinesDisplay::LineElements& table, int line) {
    return table.firstState + line - 1;
}

DisplayPtr make(const BetLinesDisplay::LineElements& table, int line) {
    return Platform::current().assets->create(table.artClass, lineName(table, line));
}

void setPointer(const BetLinesDisplay::LineElements& table, DisplayObject& element) {
    if (table.pointer == BetLinesDisplay::Pointer::PassesThrough) element.setMouseEnabled(false);
}

}  // namespace

BetLinesDisplay::BetLinesDisplay(DisplayObject& page, Config config)
    : page_(page), config_(std::move(config)) {
    // The table is read from the member from here on, since the parameter has been moved from.
    const auto count = static_cast<std::size_t>(config_.lineCount);
    for (const LineElements& table : config_.lines) {
        Set& set = sets_.emplace_back(Set{table, &artElement(page, table.layer), {}, {}});
        // Both vectors get a slot per line whatever the kind. A made element's slot stays null
        // until its line shows, and that null is how `on`, `off` and `shown` know it is absent.
        set.made.resize(count);
        set.artwork.resize(count, nullptr);
        for (int l = 1; l <= config_.lineCount; ++l) {
            const auto i = static_cast<std::size_t>(l - 1);
            if (table.kind == Kind::Kept) {
                set.made[i] = make(table, l);
                set.made[i]->gotoAndStop(stateOf(table, l));
                setPointer(table, *set.made[i]);
                set.layer->addChild(set.made[i]);
            } else if (table.kind == Kind::Artwork) {
                set.artwork[i] = &artElement(*set.layer, lineName(table, l));
            }
        }
    }
}

bool BetLinesDisplay::showsPlay(const Set& set) {
    return set.table.shows == Shows::PlayLines || set.table.shows == Shows::PlayAndWinLines;
}

bool BetLinesDisplay::showsWin(const Set& set) {
    return set.table.shows == Shows::WinLines || set.table.shows == Shows::PlayAndWinLines;
}

void BetLinesDisplay::showBets(int lines, int betPerLine) {
    for (const BetText& text : config_.texts) {
        long long value = betPerLine;
        if (text.figure == Figure::Lines) value = lines;
        // One factor is widened before multiplying, so 9 lines at 300,000,000 give 2,700,000,000
        // instead of overflowing a 32-bit int.
        if (text.figure == Figure::TotalBet) value = static_cast<long long>(lines) * betPerLine;
        artElement(page_, text.field).setText(std::to_string(value));
    }
    const std::string bet = std::to_string(betPerLine);
    for (Set& set : sets_) {
        if (set.table.shows != Shows::LineBets) continue;
        for (int l = 1; l <= config_.lineCount; ++l) {
            // With 5 of 9 lines played, labels 1 to 5 take the bet and 6 to 9 go off, which clears
            // labels left from a higher choice.
            if (l > lines) {
                off(set, l);
                continue;
            }
            DisplayObject& label = on(set, l);
            for (const std::string& field : set.table.betTexts)
                artElement(label, field).setText(bet);
        }
    }
}

void BetLinesDisplay::showPlayLines(int lines) {
    for (Set& set : sets_) {
        // Bet labels belong to `showBets` and must survive a change of the lines shown.
        if (set.table.shows == Shows::LineBets) continue;
        // Made elements go first and come again in line order.
        if (set.table.kind == Kind::Made)
            for (int l = 1; l <= config_.lineCount; ++l) off(set, l);
        for (int l = 1; l <= config_.lineCount; ++l) {
            if (showsPlay(set) && l <= lines)
                setInner(set, on(set, l), 1);
            else
                off(set, l);
        }
    }
}

void BetLinesDisplay::hideLines() {
    for (Set& set : sets_)
        if (set.table.shows != Shows::LineBets)
            for (int l = 1; l <= config_.lineCount; ++l) off(set, l);
}

void BetLinesDisplay::showWinLine(int line, int runLength) {
    if (line < 1 || line > config_.lineCount) return;
    // A run of 3 puts the inner element at state 4. The default run of 0 gives state 1, the same
    // look as a played line.
    for (Set& set : sets_)
        if (showsWin(set)) setInner(set, on(set, line), runLength + 1);
}

void BetLinesDisplay::hideWinLine(int line) {
    if (line < 1 || line > config_.lineCount) return;
    // In a set that shows both play and win, this puts the played line off too, until
    // `showPlayLines` turns it on again.
    for (Set& set : sets_)
        if (showsWin(set)) off(set, line);
}

bool BetLinesDisplay::shown(std::size_t set, int line) const {
    if (set >= sets_.size() || line < 1 || line > config_.lineCount) return false;
    const Set& s = sets_[set];
    const auto i = static_cast<std::size_t>(line - 1);
    switch (s.table.kind) {
        case Kind::Kept:
            return s.made[i]->visible();
        case Kind::Made:
            return s.made[i] != nullptr;
        case Kind::Artwork:
            // Only state 1 counts as on, matching what `on` sets for artwork.
            return s.artwork[i]->currentFrame() == 1;
    }
    return false;
}

DisplayObject& BetLinesDisplay::on(Set& set, int line) {
    const auto i = static_cast<std::size_t>(line - 1);
    switch (set.table.kind) {
        case Kind::Kept:
            set.made[i]->setVisible(true);
            return *set.made[i];
        case Kind::Made:
            // An element still present is reused, so showing a line twice does not add a second
            // copy to the layer.
            if (!set.made[i]) {
                set.made[i] = make(set.table, line);
                setPointer(set.table, *set.made[i]);
                set.layer->addChild(set.made[i]);
            }
            set.made[i]->gotoAndStop(stateOf(set.table, line));
            return *set.made[i];
        case Kind::Artwork:
            break;
    }
    set.artwork[i]->gotoAndStop(1);
    return *set.artwork[i];
}

void BetLinesDisplay::off(Set& set, int line) {
    const auto i = static_cast<std::size_t>(line - 1);
    switch (set.table.kind) {
        case Kind::Kept:
            set.made[i]->setVisible(false);
            return;
        case Kind::Made:
            // The element leaves the layer before its pointer is dropped. A line that is already
            // off has a null slot, so repeating the call does nothing.
            if (set.made[i]) set.made[i]->removeFromParent();
            set.made[i].reset();
            return;
        case Kind::Artwork:
            // The last state stands for off, so the artwork needs at least two states for off to
            // differ from on.
            set.artwork[i]->gotoAndStop(set.artwork[i]->totalFrames());
            return;
    }
}

void BetLinesDisplay::setInner(const Set& set, DisplayObject& element, int state) {
    // Sets without an inner element skip this, so callers need not check.
    if (!set.table.inner.empty()) artElement(element, set.table.inner).gotoAndStop(state);
}

}  // namespace corvana
