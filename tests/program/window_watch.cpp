/*
 * Finds the game's top window on the X server by its title and the _NET_WM_PID of the given
 * process, walking the window tree depth first, and then reads its pixels. WatchLoadingScreen
 * looks at that window every 10 ms and judges each look by its count of gold samples and its share
 * of dark-red ones. GrabWindow copies the window whole as 0xRRGGBB pixels, which TunicLike,
 * HairLike and KeepPicture then serve. Each entry point opens its own display connection and swaps
 * in an error handler that ignores X errors, putting the previous handler back before it returns.
 */
#include "window_watch.h"

// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
// clang-format on

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

long WindowPid(Display* d, Window w) {
    // With only_if_exists set to True the atom is not created, so 0 means no client ever named it
    // and no window can carry a process id.
    Atom property = XInternAtom(d, "_NET_WM_PID", True);
    if (property == 0) return -1;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        // For format 32, Xlib hands the item back as a C long whatever its wire size; anything but
        // exactly one such item leaves -1.
        if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The window titled `name` that belongs to the process (several games may
// run side by side on one X server).
Window FindWindowNamed(Display* d, Window w, const char* name, int pid) {
    char* title = nullptr;
    // The window's own title is checked before its children, and a match needs both the exact
    // title and the process id, so a window of another game with the same title is passed over
    // while its subtree is still searched.
    if (XFetchName(d, w, &title) && title) {
        bool match = std::string(title) == name && WindowPid(d, w) == pid;
        XFree(title);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; i++) found = FindWindowNamed(d, children[i], name, pid);
        if (children) XFree(children);
    }
    return found;
}

// What one look at the window saw: pixels of the logo's gold lettering, and
// the share of the loading screen's dark red.
struct Look {
    bool viewable = false;
    int goldPixels = 0;
    double darkRedShare = 0.0;
};

Look LookAt(Display* d, Window w) {
    Look look;
    XWindowAttributes attr;
    // A window that is not viewable gives a look with viewable false and no counts.
    if (!XGetWindowAttributes(d, w, &attr) || attr.map_state != IsViewable) return look;
    look.viewable = true;
    XImage* image = XGetImage(d, w, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
    if (!image) return look;
    int samples = 0, darkRed = 0;
    // Every second column of every second row is sampled, a quarter of the pixels: an 800x600
    // window gives 400 x 300 = 120000 samples, so a share above 0.97 needs more than 116400
    // dark-red ones.
    for (int y = 0; y < attr.height; y += 2) {
        for (int x = 0; x < attr.width; x += 2) {
            unsigned long p = XGetPixel(image, x, y);
            int r = static_cast<int>((p & image->red_mask) >> 16);
            int g = static_cast<int>((p & image->green_mask) >> 8);
            int b = static_cast<int>(p & image->blue_mask);
            samples++;
            if (r > 180 && g > 110 && g < 220 && b < 120) look.goldPixels++;
            if (r >= 50 && r <= 66 && g < 8 && b < 8) darkRed++;
        }
    }
    look.darkRedShare = samples ? static_cast<double>(darkRed) / samples : 0.0;
    XDestroyImage(image);
    return look;
}

// Windows of other programs (and the short-lived ones a program makes while
// it starts) can vanish between two requests about them. Xlib's default
// handler ends the whole process on the error that follows; here the failed
// request simply reports nothing and the walk goes on.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

WindowWatch WatchLoadingScreen(int pid, int timeoutMs) {
    WindowWatch watch;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return watch;
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    auto started = std::chrono::steady_clock::now();
    auto deadline = started + std::chrono::milliseconds(timeoutMs);
    Window window = 0;
    while (std::chrono::steady_clock::now() < deadline && !watch.loaded) {
        // The tree is searched again on each pass until the window appears, and the window found
        // is then kept for every later look.
        if (!window) window = FindWindowNamed(display, DefaultRootWindow(display), "Dropvale", pid);
        if (window) {
            Look look = LookAt(display, window);
            watch.found = watch.found || look.viewable;
            if (look.goldPixels > 40) watch.sawLogo = true;
            // The fade-out ends with the whole canvas in dark red, and the
            // program goes on to the title.
            if (watch.sawLogo && look.goldPixels == 0 && look.darkRedShare > 0.97) {
                // Because sawLogo must already be set, a dark-red canvas shown before the logo
                // never ends the watch; setting loaded also ends the loop.
                watch.loaded = true;
                watch.loadedAfterMs =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(display);
    XSetErrorHandler(previous);
    return watch;
}

WindowPicture GrabWindow(int pid) {
    WindowPicture picture;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return picture;
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    Window window = FindWindowNamed(display, DefaultRootWindow(display), "Dropvale", pid);
    XWindowAttributes attr;
    // A window that is not found, not readable or not viewable leaves the picture empty, with
    // width and height 0.
    if (window && XGetWindowAttributes(display, window, &attr) && attr.map_state == IsViewable) {
        if (XImage* image = XGetImage(display, window, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap)) {
            picture.width = attr.width;
            picture.height = attr.height;
            picture.pixels.resize(static_cast<size_t>(attr.width) * attr.height);
            for (int y = 0; y < attr.height; y++)
                for (int x = 0; x < attr.width; x++)
                    picture.pixels[static_cast<size_t>(y) * attr.width + x] =
                        static_cast<unsigned>(XGetPixel(image, x, y) & 0xFFFFFF);
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    XSetErrorHandler(previous);
    return picture;
}

bool KillWindowClient(const std::string& displayName, int pid) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return false;
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    Window window = FindWindowNamed(display, DefaultRootWindow(display), "Dropvale", pid);
    // XKillClient closes the connection of the client that made the window, not just the window;
    // XSync makes the server act on it before this connection is closed.
    if (window) XKillClient(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    XSetErrorHandler(previous);
    return window != 0;
}

bool TunicLike(unsigned p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    // For example, 0xB4501E has r 180, g 80 and b 30: r - g is 100 and r - b is 150, so it counts,
    // while green must still exceed 40.
    return r > 120 && r - g > 70 && r - b > 110 && g > 40;
}

bool HairLike(unsigned p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    // For example, 0xE6C864 has r 230, g 200 and b 100, and its r - g of 30 stays under the bound
    // of 70, so it counts.
    return r > 190 && g > 150 && b < 110 && r - g < 70;
}

void KeepPicture(const WindowPicture& picture, const char* name) {
    const char* folder = std::getenv("DROPVALE_TEST_PICTURES");
    if (!folder || picture.pixels.empty()) return;
    const std::string path = std::string(folder) + "/" + name + ".ppm";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        // This writes a binary PPM: the P6 header with width, height and a maximum of 255, then
        // three bytes per pixel in red, green and blue order, each byte cut from the 0xRRGGBB
        // value by shifting and narrowing.
        std::fprintf(f, "P6\n%d %d\n255\n", picture.width, picture.height);
        for (unsigned p : picture.pixels) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
    }
}
