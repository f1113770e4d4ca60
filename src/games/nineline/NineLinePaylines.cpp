/*
 * Creates the play and win line objects on one layer and switches them together with the number
 * markers. Lines are numbered from 1 in the interface and from 0 in the arrays. The constructor
 * leaves visibility alone, so showPlayLines or hideAll has to run before the display is in a known
 * state; showWinLine then adds single win lines on top of that state.
 */
#include "games/nineline/NineLinePaylines.h"

#include <string>

#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"

namespace corvana {

NineLinePaylines::NineLinePaylines(DisplayObject& layer, DisplayObject& markers,
                                   const std::string& lineClass) {
    AssetRegistry& assets = *Platform::current().assets;
    for (int l = 1; l <= lineCount; ++l) {
        playLines_[l - 1] = assets.create(lineClass, "play_line_" + std::to_string(l));
        playLines_[l - 1]->gotoAndStop(lineCount + l);
        playLines_[l - 1]->setMouseEnabled(false);
        layer.addChild(playLines_[l - 1]);
    }
    for (int l = 1; l <= lineCount; ++l) {
        winLines_[l - 1] = assets.create(lineClass, "win_line_" + std::to_string(l));
        winLines_[l - 1]->gotoAndStop(l);
        winLines_[l - 1]->setMouseEnabled(false);
        layer.addChild(winLines_[l - 1]);
    }
    // The markers belong to the page's artwork and are held as plain pointers, so that artwork
    // must outlive this object.
    for (int l = 1; l <= lineCount; ++l)
        markers_[l - 1] = &artElement(markers, "num_" + std::to_string(l) + "_mc");
}

void NineLinePaylines::showPlayLines(int lines) {
    for (int l = 1; l <= lineCount; ++l) {
        winLines_[l - 1]->setVisible(false);
        playLines_[l - 1]->setVisible(l <= lines);
        setMarker(l, l <= lines);
    }
}

void NineLinePaylines::hideAll() {
    for (int l = 1; l <= lineCount; ++l) {
        winLines_[l - 1]->setVisible(false);
        playLines_[l - 1]->setVisible(false);
        setMarker(l, false);
    }
}

// Adds to the win lines already shown; a number outside 1..9 is ignored.
void NineLinePaylines::showWinLine(int line) {
    if (line >= 1 && line <= lineCount) winLines_[line - 1]->setVisible(true);
}

bool NineLinePaylines::playLineVisible(int line) const {
    return line >= 1 && line <= lineCount && playLines_[line - 1]->visible();
}

bool NineLinePaylines::winLineVisible(int line) const {
    return line >= 1 && line <= lineCount && winLines_[line - 1]->visible();
}

bool NineLinePaylines::markerLit(int line) const {
    return line >= 1 && line <= lineCount && markers_[line - 1]->currentFrame() == 1;
}

// Expects a line of 1..9 and does not check it. The dark state is the marker's last frame, so the
// artwork may have any number of frames above one.
void NineLinePaylines::setMarker(int line, bool lit) {
    DisplayObject& m = *markers_[line - 1];
    m.gotoAndStop(lit ? 1 : m.totalFrames());
}

}  // namespace corvana
