// The window watcher itself: windows of other programs come and go on the X
// server while it looks for the game's, and that must not end the test.
#include <gtest/gtest.h>
#include <unistd.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <atomic>
#include <thread>

#include "window_watch.h"

namespace {

TEST(WindowWatchTest, WindowsThatVanishWhileItLooksAreLeftAlone) {
    Display* other = XOpenDisplay(nullptr);
    if (!other) GTEST_SKIP() << "no X display";
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        Window root = DefaultRootWindow(other);
        while (!stop) {
            Window parent = XCreateSimpleWindow(other, root, 0, 0, 10, 10, 0, 0, 0);
            for (int i = 0; i < 20; i++) XCreateSimpleWindow(other, parent, 0, 0, 5, 5, 0, 0, 0);
            XStoreName(other, parent, "not the game");
            XFlush(other);
            XDestroyWindow(other, parent);
            XFlush(other);
        }
    });
    // No game has this process id: the watch walks the tree until its time
    // is up.
    WindowWatch watch = WatchLoadingScreen(getpid(), 3000);
    stop = true;
    churn.join();
    XCloseDisplay(other);
    EXPECT_FALSE(watch.found);
}

}  // namespace
