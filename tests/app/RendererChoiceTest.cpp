/*
 * Checks how SdlRenderer settles on software or accelerated drawing from an OpenGL renderer name,
 * SDL's render driver hint or an explicit choice, and that OpenGlProbe reports the name a context
 * in this process gives. The probe has to start before SDL's video does, so SetUp insists that
 * video is off and each test starts it when it is ready. Where the machine has no OpenGL, the
 * tests that need it skip or expect the probe to find none.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ArtDef.h"
#include "platform/sdl/OpenGlProbe.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/SystemOpenGl.h"

namespace corvana {
namespace {

struct GlName {
    const char* renderer;
    bool software;
};

class SoftwareOpenGlTest : public ::testing::TestWithParam<GlName> {};

TEST_P(SoftwareOpenGlTest, KnowsTheRasterisersThatRunOnTheCpu) {
    EXPECT_EQ(SdlRenderer::isSoftwareOpenGl(GetParam().renderer), GetParam().software)
        << GetParam().renderer;
}

// The match has to ignore case ("SWRAST") and look inside longer names ("zink (llvmpipe ..."). The
// AMD entry mentions LLVM and is still hardware, so that word alone must not decide. An empty name
// does not count as software.
INSTANTIATE_TEST_SUITE_P(
    Renderers, SoftwareOpenGlTest,
    ::testing::Values(GlName{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, GlName{"softpipe", true},
                      GlName{"Software Rasterizer", true},
                      GlName{"Mesa DRI Intel(R) HD Graphics (SWRAST)", true},
                      GlName{"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
                      GlName{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      GlName{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                      GlName{"AMD Radeon RX 6700 XT (navi22, LLVM 15.0.6, DRM 3.49)", false},
                      GlName{"virgl", false}, GlName{"", false}));

// SDL's offscreen driver; OpenGL through EGL where the machine has it.
class RendererChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "each test starts SDL's video itself";
    }
    // Renderers are locals of the test bodies, so they are gone before their window is destroyed
    // here. The hint belongs to the whole process and would carry over into the next test if it
    // stayed set.
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* openWindow() {
        // EXPECT is used because ASSERT returns without a value and so works only in void
        // functions.
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        EXPECT_NE(window_, nullptr) << SDL_GetError();
        return window_;
    }
    // The OpenGL renderer string of a context made in this process, or "".
    std::string openGlHere() {
        SDL_Window* probe =
            SDL_CreateWindow("gl", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!probe) return {};
        std::string name;
        if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
            using GetString = const unsigned char* (*)(unsigned int);
            // Fetching the function through SDL spares the test from linking an OpenGL library.
            const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            // The text belongs to the driver, so it is copied before the context is deleted.
            if (const unsigned char* text = get ? get(0x1F01) : nullptr)
                name = reinterpret_cast<const char*>(text);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(probe);
        return name;
    }

    ArtLibrary library_;
    SDL_Window* window_ = nullptr;
};

TEST_F(RendererChoiceTest, TheProbeFindsTheOpenGlAContextHereWouldHave) {
    SKIP_WHERE_THE_OPENGL_DRIVER_IS_LEAK_CHECKED();
    OpenGlProbe probe;
    ASSERT_TRUE(probe.start());
    const std::optional<std::string> found = probe.renderer(20000);
    // A wait of 0 leaves no time for a new answer, so this one must come from what the first call
    // stored.
    EXPECT_EQ(probe.renderer(0), found) << "the answer is kept";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string here = openGlHere();
    if (here.empty()) {
        // *found is read only when the expectation fails, which is when it holds a value.
        EXPECT_FALSE(found) << "no OpenGL here, yet the probe found " << *found;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, here);
    OpenGlProbe late;
    EXPECT_FALSE(late.start()) << "a fork of an initialised SDL would share its connection";
}

TEST_F(RendererChoiceTest, ASoftwareOnlyOpenGlGetsTheSoftwareRenderer) {
    // The OpenGL name is handed in, so the outcome does not depend on this machine's driver.
    SdlRenderer renderer(openWindow(), library_, RendererChoice::Automatic,
                         std::string("llvmpipe (LLVM 15.0.6, 256 bits)"));
    ASSERT_TRUE(renderer.ok());
    EXPECT_EQ(renderer.name(), "software");
    EXPECT_NE(renderer.description().find("llvmpipe"), std::string::npos) << renderer.description();
    EXPECT_TRUE(renderer.keepsFrame());
}

TEST_F(RendererChoiceTest, TheRenderDriverHintChoosesTheRenderer) {
    SKIP_WHERE_THE_OPENGL_DRIVER_IS_LEAK_CHECKED();
    // Has to be set before the renderer is built. The name passed below is that of real hardware,
    // so only the hint can lead to "software".
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlRenderer renderer(openWindow(), library_, RendererChoice::Automatic,
                         std::string("Mesa Intel(R) UHD Graphics 620"));
    ASSERT_TRUE(renderer.ok());
    EXPECT_EQ(renderer.name(), "software");
    EXPECT_NE(renderer.description().find("SDL_RENDER_DRIVER=software"), std::string::npos)
        << renderer.description();
}

TEST_F(RendererChoiceTest, WithoutAProbeTheOpenGlIsCheckedHere) {
    SKIP_WHERE_THE_OPENGL_DRIVER_IS_LEAK_CHECKED();
    SDL_Window* window = openWindow();
    // Needs SDL's video running, so it comes after openWindow.
    const std::string here = openGlHere();
    if (here.empty()) GTEST_SKIP() << "no OpenGL here";
    SdlRenderer automatic(window, library_, RendererChoice::Automatic);
    ASSERT_TRUE(automatic.ok());
    // Compares two truth values, so the test holds on either kind of machine: the software
    // renderer exactly where the OpenGL is a software one.
    EXPECT_EQ(automatic.name() == "software", SdlRenderer::isSoftwareOpenGl(here))
        << automatic.description() << " with OpenGL " << here;
}

TEST_F(RendererChoiceTest, AskingForAcceleratedKeepsItEvenOnSoftwareOpenGl) {
    SKIP_WHERE_THE_OPENGL_DRIVER_IS_LEAK_CHECKED();
    SDL_Window* window = openWindow();
    if (openGlHere().empty()) GTEST_SKIP() << "no OpenGL here";
    SdlRenderer accelerated(window, library_, RendererChoice::Accelerated);
    ASSERT_TRUE(accelerated.ok());
    EXPECT_NE(accelerated.name(), "software") << accelerated.description();
    EXPECT_TRUE(accelerated.keepsFrame()) << "the frame is kept in a texture";
}

}  // namespace
}  // namespace corvana
