/*
 * Shows one pad by switching its view between states and playing the animation that each state
 * carries. Idle and glide just start that animation, while sink and attack go through playback_ to
 * learn when it ends; idle, glide and remove cancel a pending end callback first.
 */
#include "games/nineline/QuillonBonusNenuphar.h"

#include <string>

#include "games/nineline/BonusScreen.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"

namespace corvana {

QuillonBonusNenuphar::QuillonBonusNenuphar(int index, DisplayObject& layer)
    : index_(index),
      view_(Platform::current().assets->create("QuillonBonusNenuphar",
                                               "nenuphar_" + std::to_string(index))) {
    view_->setPosition(nenupharSize * column(), nenupharSize * row());
    layer.addChild(view_);
}

// The callback given by sink() uses this pad, so it must not outlive it.
QuillonBonusNenuphar::~QuillonBonusNenuphar() {
    playback_.cancel();
}

DisplayObject& QuillonBonusNenuphar::animation() const {
    return artElement(*view_, "nenuphar_mc");
}

void QuillonBonusNenuphar::idle() {
    playback_.cancel();
    view_->gotoAndStop(idleState);
    DisplayObject& anim = animation();
    anim.gotoAndPlay(BonusScreen::randomFrame(anim));
}

// movePad() calls this on each moving tick; without the early return the animation would be
// started anew every time.
void QuillonBonusNenuphar::glide(int direction) {
    const int state = direction > 0 ? rightState : leftState;
    if (view_->currentFrame() == state) return;
    playback_.cancel();
    view_->gotoAndStop(state);
    DisplayObject& anim = animation();
    anim.gotoAndPlay(anim.currentFrame());
}

void QuillonBonusNenuphar::playState(int state, std::function<void()> onEnd) {
    view_->gotoAndStop(state);
    playback_.start(animation(), nullptr, std::move(onEnd));
}

void QuillonBonusNenuphar::sink() {
    playState(sinkState, [this] { view_->removeFromParent(); });
}

void QuillonBonusNenuphar::attack(std::function<void()> done) {
    playState(attackState, std::move(done));
}

void QuillonBonusNenuphar::remove() {
    playback_.cancel();
    view_->removeFromParent();
}

}  // namespace corvana
