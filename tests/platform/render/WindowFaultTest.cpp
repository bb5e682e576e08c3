// What a player without a display or without OpenGL 3.3 is told.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/Window.h"

namespace sg::test {
namespace {

// Sets or clears environment variables for one scope.
class EnvScope {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::string(old) : std::string(), old != nullptr});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> saved_;
};

TEST(WindowFaults, NoDisplayNamesHeadlessAndXvfbRunAndExitsWith2) {
    struct stat st;
    if (stat("/dev/dri", &st) == 0) GTEST_SKIP() << "this machine has a GPU console a window could open on";
    EnvScope env;
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", nullptr);
    Window w;
    const auto err = w.Open(WindowDesc{});
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->kind, WindowError::Kind::NoDisplay);
    EXPECT_NE(err->message.find("--headless"), std::string::npos) << err->message;
    EXPECT_NE(err->message.find("xvfb-run"), std::string::npos) << err->message;
    EXPECT_EQ(err->exitCode, 2);
    EXPECT_FALSE(w.isOpen());
}

// In a child process, so the driver sees the capped version from its first context on.
TEST(WindowFaults, RenderWithoutOpenGL33TellsTheVersionFound) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (xvfb-run -a)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
            setenv("MESA_GLSL_VERSION_OVERRIDE", "130", 1);
            Window w;
            const auto err = w.Open(WindowDesc{});
            if (!err) std::_Exit(0);
            std::fprintf(stderr, "%s\n", err->message.c_str());
            // _Exit: the driver the probe loaded is gone, and the leak check would blame us.
            std::_Exit(err->kind == WindowError::Kind::NoOpenGL33 ? err->exitCode : 1);
        },
        ::testing::ExitedWithCode(2), "OpenGL 3.3 core is needed, but this display offers OpenGL 3\\.0");
}

// Multisampling is asked for, but a software rasteriser pays for every sample in full: there
// the window comes plain (Xvfb's is llvmpipe).
TEST(WindowFaults, RenderASoftwareRasteriserGetsAPlainWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (xvfb-run -a)";
    Window w;
    ASSERT_FALSE(w.Open(WindowDesc{})) << "no window";
    if (w.glVersion().find("llvmpipe") == std::string::npos) GTEST_SKIP() << w.glVersion();
    EXPECT_EQ(w.samples(), 0) << w.glVersion();
}

}  // namespace
}  // namespace sg::test
