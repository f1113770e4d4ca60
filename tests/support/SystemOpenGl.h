#pragma once

#include <gtest/gtest.h>

// Skips the running test in a build with the leak checker: the system's
// OpenGL driver, loaded at run time and unloaded at exit, keeps a few
// allocations it never frees, and the leak checker would fail the whole test
// run for them although the test passed. Our own code is still leak checked
// by every other test.
#ifdef CORVANA_LEAK_CHECKED
#define SKIP_WHERE_THE_OPENGL_DRIVER_IS_LEAK_CHECKED() \
    GTEST_SKIP() << "the system's OpenGL driver leaks under LeakSanitizer"
#else
#define SKIP_WHERE_THE_OPENGL_DRIVER_IS_LEAK_CHECKED() static_cast<void>(0)
#endif
