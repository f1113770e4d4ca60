#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SoundSwitch.h"
#include "platform/sdl/SdlRenderer.h"
#include "registry/StandardGames.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "support/SystemOpenGl.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// The renderer repaints only what changed over the frame it kept. Every
// frame so drawn must equal the same tree painted afresh, pixel for pixel:
// a game screen played through spins and wins, then edited in the ways
// pages edit it. Both the software renderer (the frame kept in the window's
// surface) and an accelerated one (the frame kept in a texture; here OpenGL
// through SDL's offscreen driver, skipped where there is none).
class SdlRendererTest : public test::PlatformFixture,
                        public ::testing::WithParamInterface<RendererChoice> {
protected:
    // The window's size; a larger one has its pictures rasterised smaller and stretched.
    int kW = 1280, kH = 720;

    void SetUp() override {
        if (GetParam() == RendererChoice::Accelerated)
            SKIP_WHERE_THE_OPENGL_DRIVER_IS_LEAK_CHECKED();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<SdlRenderer>(window_, assets->library(), GetParam());
        ASSERT_TRUE(renderer_->ok());
        if (GetParam() == RendererChoice::Accelerated && renderer_->name() == "software")
            GTEST_SKIP() << "no accelerated renderer here: " << renderer_->description();
        ASSERT_TRUE(renderer_->keepsFrame()) << renderer_->description();
        // The host as the terminal shows it, its speaker button too.
        soundSwitch_.emplace(audio, SoundSwitch::settingsFileIn(device.dataDir),
                             SoundSwitch::RunOverride::None);
        sound = &*soundSwitch_;
        install();
        host_ = std::make_unique<GameClient>(
            kW, kH, std::nullopt, [](const std::string&) {}, 14400, standardGames());
        stage.addChild(host_->viewPtr());
        host_->onAddedToDisplay();
        host_->initGame(52);
        loop.runPending();
    }
    void TearDown() override {
        host_.reset();
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::vector<std::uint32_t> screen() {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(renderer_->readFrame(pixels));
        return pixels;
    }

    // Draws what changed, then the whole tree afresh, and compares. Returns
    // the pixels the first draw repainted.
    long long expectFrameExact(const std::string& what) {
        renderer_->drawIfChanged(stage);
        const long long repainted = renderer_->pixelsRepainted();
        const std::vector<std::uint32_t> kept = screen();
        renderer_->invalidate();
        renderer_->draw(stage);
        const std::vector<std::uint32_t> fresh = screen();
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != fresh[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << what << ": first at " << first % kW << "," << first / kW
                              << " after repainting " << repainted << " px";
        if (repainted > 0 && repainted < static_cast<long long>(kW) * kH) ++partialFrames_;
        return repainted;
    }

    // Edits each shown control button's caption in the ways pages do (the
    // language, hidden, moved): every frame equals a full repaint and, where
    // `Bound::ButtonBox`, repaints at most that button's box. A caption on a
    // state of the button not shown draws no frame at all.
    enum class Bound { ButtonBox, None };
    void editCaptions(Bound bound) {
        renderer_->draw(stage);
        std::vector<DisplayObject*> buttons;
        stage.forEach([&](DisplayObject& e) {
            if (e.className() == "MainCtrlBtn" && e.shownOnStage()) buttons.push_back(&e);
        });
        ASSERT_GE(buttons.size(), 8u) << "the control panel's buttons";
        struct Edit {
            const char* what;
            std::function<void(DisplayObject&)> apply;
        };
        const Edit edits[] = {
            {"next language",
             [](DisplayObject& t) { t.gotoAndStop(t.currentFrame() % t.totalFrames() + 1); }},
            {"first language", [](DisplayObject& t) { t.gotoAndStop(1); }},
            {"hidden", [](DisplayObject& t) { t.setVisible(false); }},
            {"shown", [](DisplayObject& t) { t.setVisible(true); }},
            {"moved", [](DisplayObject& t) { t.setPosition(t.x() + 2, t.y() + 1); }},
            {"moved back", [](DisplayObject& t) { t.setPosition(t.x() - 2, t.y() - 1); }},
        };
        for (DisplayObject* button : buttons) {
            DisplayObject* text = button->child("text_mc");
            ASSERT_NE(text, nullptr);
            DisplayObject *shown = nullptr, *other = nullptr;
            for (const auto& c : text->children())
                if (c->name() == "title_text") (c->shownOnStage() ? shown : other) = c.get();
            ASSERT_NE(shown, nullptr) << "each button shows a caption";
            // The button's box on the output, a pixel of rounding around it.
            const Rect box = button->localBounds();
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            button->localToGlobal(box.x, box.y, x0, y0);
            button->localToGlobal(box.x + box.width, box.y + box.height, x1, y1);
            const long long boxPixels = std::llround((x1 - x0 + 2) * (y1 - y0 + 2));
            for (const Edit& edit : edits) {
                const std::string who = shown->className() + " " + edit.what;
                edit.apply(*shown);
                const long long repainted = expectFrameExact(who);
                EXPECT_GT(repainted, 0) << who;
                if (bound == Bound::ButtonBox) {
                    EXPECT_LE(repainted, boxPixels) << who << ": more than the button's box";
                }
            }
            if (other) {
                const std::uint64_t frames = renderer_->framesDrawn();
                other->setVisible(!other->visible());
                other->setPosition(other->x() + 5, other->y());
                EXPECT_FALSE(renderer_->drawIfChanged(stage)) << other->className();
                EXPECT_EQ(renderer_->framesDrawn(), frames);
                EXPECT_EQ(renderer_->pixelsRepainted(), 0) << other->className() << " is not shown";
            }
            if (HasFailure()) return;
        }
    }

    SDL_Window* window_ = nullptr;
    std::optional<SoundSwitch> soundSwitch_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<GameClient> host_;
    int partialFrames_ = 0;
};

TEST_P(SdlRendererTest, FramesOfPlayEqualAFullRepaint) {
    constexpr int kStart = 7;  // spins, and takes a win
    renderer_->draw(stage);
    for (int frame = 1; frame <= 75; ++frame) {
        if (frame % 15 == 1) host_->inputInterface().ctrlInput(kStart);
        loop.advance(33);
        expectFrameExact("frame " + std::to_string(frame));
        if (HasFailure()) return;
    }
    EXPECT_GT(partialFrames_, 20) << "the spin should repaint parts of the screen only";
}

TEST_P(SdlRendererTest, EditsOfTheTreeEqualAFullRepaint) {
    renderer_->draw(stage);
    std::vector<DisplayObject*> all, seen;
    stage.forEach([&](DisplayObject& e) {
        all.push_back(&e);
        if (e.shownOnStage()) seen.push_back(&e);
    });
    ASSERT_GT(seen.size(), 40u);
    // A spread of the elements on screen from the back to the front (an edit of a hidden
    // one changes no pixel, so it would test nothing here).
    for (std::size_t i = 3; i < seen.size(); i += seen.size() / 9) {
        DisplayObject& e = *seen[i];
        const std::string who = e.name() + " (" + e.className() + ")";
        e.setVisible(!e.visible());
        expectFrameExact(who + " shown or hidden");
        e.setVisible(!e.visible());
        expectFrameExact(who + " back");
        e.setPosition(e.x() + 7.5, e.y() - 3);
        expectFrameExact(who + " moved");
        e.setScale(e.scale() * 1.1);
        expectFrameExact(who + " scaled");
        if (e.totalFrames() > 1) {
            e.gotoAndStop(e.currentFrame() % e.totalFrames() + 1);
            expectFrameExact(who + " next frame");
        }
        if (DisplayObject* parent = e.parent(); parent && parent->numChildren() > 1) {
            parent->addChildAt(e.shared(), 0);
            expectFrameExact(who + " sent to the back");
            parent->addChild(e.shared());
            expectFrameExact(who + " brought to the front");
        }
        if (HasFailure()) return;
    }
    for (DisplayObject* e : all)
        if (e->isTextField() && e->shownOnStage()) {
            e->setText("12345");
            expectFrameExact(e->name() + " new text");
            e->setText("");
            expectFrameExact(e->name() + " no text");
            break;
        }
    EXPECT_GT(partialFrames_, 10);
}

// A control button's caption changes (the language, a page hiding or moving
// it): the frame repaints that button's box, not the screen around it. And a
// caption on a state of the button not shown draws no frame at all.
TEST_P(SdlRendererTest, ACaptionEditRepaintsOnlyAroundItsButton) {
    editCaptions(Bound::ButtonBox);
}

// An element whose captions are left shows what it shows with them hidden,
// and gets them back; each change repaints what a full draw would.
TEST_P(SdlRendererTest, AnElementWithItsCaptionsLeftShowsItsPicturesAlone) {
    renderer_->draw(stage);
    const std::vector<std::uint32_t> withCaptions = screen();
    DisplayObject* title = nullptr;
    stage.forEach([&](DisplayObject& e) {
        if (!title && e.className().rfind("CtrlBtnTitle", 0) == 0 && e.shownOnStage()) title = &e;
    });
    ASSERT_NE(title, nullptr);
    title->setVisible(false);
    renderer_->draw(stage);
    const std::vector<std::uint32_t> without = screen();
    ASSERT_NE(without, withCaptions) << "the caption shows on the screen";
    title->setVisible(true);
    title->setCaptions(DisplayObject::Captions::Left);
    expectFrameExact("captions left");
    EXPECT_EQ(screen(), without);
    title->setCaptions(DisplayObject::Captions::Drawn);
    expectFrameExact("captions drawn");
    EXPECT_EQ(screen(), withCaptions);
}

TEST_P(SdlRendererTest, AStillTreeRepaintsNothingAndAResizedWindowAll) {
    renderer_->draw(stage);
    EXPECT_FALSE(renderer_->drawIfChanged(stage)) << "nothing changed: no frame";
    renderer_->draw(stage);
    EXPECT_EQ(renderer_->pixelsRepainted(), 0);
    SDL_SetWindowSize(window_, 1000, 600);
    renderer_->invalidate();
    EXPECT_TRUE(renderer_->drawIfChanged(stage));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &w, &h);
    EXPECT_EQ(renderer_->pixelsRepainted(), static_cast<long long>(w) * h);
}

TEST_P(SdlRendererTest, AnUncoveredWindowGetsTheKeptFrameWithoutARepaint) {
    renderer_->draw(stage);
    const std::vector<std::uint32_t> before = screen();
    const std::uint64_t frames = renderer_->framesDrawn();
    renderer_->exposed();
    EXPECT_TRUE(renderer_->drawIfChanged(stage));
    EXPECT_EQ(renderer_->framesDrawn(), frames + 1);
    EXPECT_EQ(renderer_->pixelsRepainted(), 0) << "presented again, nothing painted";
    EXPECT_EQ(screen(), before);
    EXPECT_FALSE(renderer_->drawIfChanged(stage)) << "once is enough";
}

// Past 1600x900 every picture is rasterised smaller and stretched to its box.
class SdlRendererLargeWindowTest : public SdlRendererTest {
public:
    SdlRendererLargeWindowTest() { kW = 1920, kH = 1080; }
};

TEST_P(SdlRendererLargeWindowTest, StretchedPicturesRepaintOnlyWhatChanged) {
    renderer_->draw(stage);
    // A GPU's clip masks pixels and leaves the scaling alone, so a stretched
    // picture is cut like any other. SDL's software blit works its scaling out
    // from the clipped box, so there a partly covered stretched copy is
    // repainted whole: exact, but wider than the button.
    editCaptions(GetParam() == RendererChoice::Software ? Bound::None : Bound::ButtonBox);
    constexpr int kStart = 7;
    for (int frame = 1; frame <= 45; ++frame) {
        if (frame % 15 == 1) host_->inputInterface().ctrlInput(kStart);
        loop.advance(33);
        expectFrameExact("frame " + std::to_string(frame));
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlRendererLargeWindowTest,
                         ::testing::Values(RendererChoice::Software, RendererChoice::Accelerated),
                         [](const ::testing::TestParamInfo<RendererChoice>& info) {
                             return info.param == RendererChoice::Software ? "Software"
                                                                           : "Accelerated";
                         });

INSTANTIATE_TEST_SUITE_P(Renderers, SdlRendererTest,
                         ::testing::Values(RendererChoice::Software, RendererChoice::Accelerated),
                         [](const ::testing::TestParamInfo<RendererChoice>& info) {
                             return info.param == RendererChoice::Software ? "Software"
                                                                           : "Accelerated";
                         });

}  // namespace
}  // namespace corvana
