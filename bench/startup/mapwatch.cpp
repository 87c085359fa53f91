// Watches the X server from outside for the top-level windows that programs map, and for the
// moment each first shows a frame of its own, for startup-bench.py: Velnor and the bare view
// are seen the same way, with no help from either.
//
// usage: velnor-mapwatch [-d DIR]
//
// Prints one event a line, each with a CLOCK_MONOTONIC time in seconds:
//   ready                            events selected, the empty screen grabbed: start the program
//   map TIME WINDOW PID OVERRIDE     a child of the root was mapped; PID is its _NET_WM_PID (0
//                                    when it has none), OVERRIDE 1 for a window placed past any
//                                    window manager (override-redirect: a popup)
//   painted TIME WINDOW PID          the window first shows a frame with something drawn on it:
//                                    the pixels that differ from the empty screen are not all of
//                                    one colour
//   unmap TIME WINDOW PID
//   reparent TIME WINDOW PID         taken off the root (a window manager's frame): not watched
// A map's time is when the watcher read the event (it sleeps on the connection, so within a
// millisecond or so). A paint's time is the X server's own stamp, to the millisecond, on the
// drawing after which the screen was seen to hold the frame: the Damage extension reports each
// drawing into a watched window, and the whole screen is then grabbed in one request through
// shared memory. Nothing is polled, so the measured program loses no processor time to it.
//
// -d DIR writes what the window showed when mapped and when painted as PPM pictures into DIR
// (to check the rule by eye; writing them delays the events a little).
// Ends when its standard input closes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <vector>

namespace {

double now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The X server stamps its events with CLOCK_MONOTONIC in milliseconds, cut to 32 bits; put
// back on the full clock. A stamp that does not fit (a server on another clock) gives the
// moment the event was read instead.
double serverTime(Time stamp) {
    const double seen = now();
    const auto seenMs = static_cast<std::uint64_t>(seen * 1000);
    const std::uint32_t ago = static_cast<std::uint32_t>(seenMs) - static_cast<std::uint32_t>(stamp);
    if (ago > 10000)
        return seen;
    return static_cast<double>(seenMs - ago) / 1000;
}

// A window may be gone before its properties or geometry are asked for (Qt destroys a
// top-level it re-creates); such a request fails and is passed over.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The whole screen, grabbed in one request into memory shared with the server: one moment of
// the screen even while a program draws, a copy within the server instead of megabytes
// through the socket.
class ScreenShot {
public:
    explicit ScreenShot(Display* display) : m_display(display) {
        const int screen = DefaultScreen(display);
        m_image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                  nullptr, &m_shm, DisplayWidth(display, screen), DisplayHeight(display, screen));
        if (!m_image)
            return;
        m_shm.shmid =
            shmget(IPC_PRIVATE, static_cast<size_t>(m_image->bytes_per_line) * m_image->height, IPC_CREAT | 0600);
        if (m_shm.shmid < 0)
            return;
        m_shm.shmaddr = m_image->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        m_attached = m_shm.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &m_shm);
        XSync(display, False);
        shmctl(m_shm.shmid, IPC_RMID, nullptr); // freed when both sides let go
    }
    ~ScreenShot() {
        if (m_attached)
            XShmDetach(m_display, &m_shm);
        if (m_image) {
            if (m_shm.shmaddr && m_shm.shmaddr != reinterpret_cast<char*>(-1))
                shmdt(m_shm.shmaddr);
            m_image->data = nullptr;
            XDestroyImage(m_image);
        }
    }

    // The pixels are read in place as 32-bit words, as a 24-bit screen holds them.
    bool usable() const { return m_attached && m_image->bits_per_pixel == 32; }
    int width() const { return m_image->width; }
    int height() const { return m_image->height; }

    bool take() { return XShmGetImage(m_display, DefaultRootWindow(m_display), m_image, 0, 0, AllPlanes); }

    std::uint32_t at(int x, int y) const {
        std::uint32_t p = 0;
        std::memcpy(&p, m_image->data + static_cast<long>(y) * m_image->bytes_per_line + 4L * x, 4);
        return p & static_cast<std::uint32_t>(m_image->red_mask | m_image->green_mask | m_image->blue_mask);
    }

    unsigned char channel(std::uint32_t p, unsigned long mask) const {
        int shift = 0;
        while (shift < 32 && !((mask >> shift) & 1))
            ++shift;
        const unsigned long max = mask >> shift;
        return max ? static_cast<unsigned char>(((p & mask) >> shift) * 255 / max) : 0;
    }
    unsigned long redMask() const { return m_image->red_mask; }
    unsigned long greenMask() const { return m_image->green_mask; }
    unsigned long blueMask() const { return m_image->blue_mask; }

private:
    Display* m_display;
    XShmSegmentInfo m_shm{};
    XImage* m_image = nullptr;
    bool m_attached = false;
};

struct Watched {
    Window id = 0;
    Damage damage = 0; // until painted
    long pid = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

class Watcher {
public:
    Watcher(Display* display, int damageEvent, const char* dumpDir)
        : m_display(display), m_damageNotify(damageEvent + XDamageNotify), m_dumpDir(dumpDir ? dumpDir : ""),
          m_shot(display) {
        m_root = DefaultRootWindow(display);
        m_pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        XSelectInput(display, m_root, SubstructureNotifyMask);
        XSync(display, False);
        if (!m_shot.usable() || !m_shot.take())
            return;
        // Qt maps its windows with no background, so until the program draws, the window
        // shows what the screen showed beneath it: this picture.
        m_empty.resize(static_cast<size_t>(m_shot.width()) * m_shot.height());
        for (int y = 0; y < m_shot.height(); ++y) {
            for (int x = 0; x < m_shot.width(); ++x)
                m_empty[static_cast<size_t>(y) * m_shot.width() + x] = m_shot.at(x, y);
        }
    }

    bool ready() const { return !m_empty.empty(); }

    void handle(const XEvent& ev) {
        if (ev.type == m_damageNotify) {
            const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            if (Watched* w = find(drawn.drawable); w && w->damage) {
                XDamageSubtract(m_display, w->damage, None, None); // report the next drawing too
                check(*w, serverTime(drawn.timestamp));
            }
            return;
        }
        switch (ev.type) {
        case MapNotify:
            if (ev.xmap.event == m_root)
                mapped(ev.xmap.window, ev.xmap.override_redirect);
            break;
        case UnmapNotify:
            if (ev.xunmap.event == m_root) {
                if (Watched* w = find(ev.xunmap.window)) {
                    std::printf("unmap %.6f 0x%lx %ld\n", now(), w->id, w->pid);
                    forget(w->id);
                }
            }
            break;
        case ConfigureNotify:
            if (ev.xconfigure.event == m_root) {
                if (Watched* w = find(ev.xconfigure.window))
                    place(*w, ev.xconfigure.x, ev.xconfigure.y, ev.xconfigure.width, ev.xconfigure.height);
            }
            break;
        case ReparentNotify:
            if (ev.xreparent.event == m_root && ev.xreparent.parent != m_root) {
                if (Watched* w = find(ev.xreparent.window)) {
                    std::printf("reparent %.6f 0x%lx %ld\n", now(), w->id, w->pid);
                    forget(w->id);
                }
            }
            break;
        case DestroyNotify:
            if (ev.xdestroywindow.event == m_root)
                forget(ev.xdestroywindow.window);
            break;
        default:
            break;
        }
    }

    void flush() { std::fflush(stdout); }

private:
    void mapped(Window id, bool overrideRedirect) {
        const double at = now();
        forget(id);
        Watched w;
        w.id = id;
        w.pid = pidOf(id);
        std::printf("map %.6f 0x%lx %ld %d\n", at, id, w.pid, overrideRedirect ? 1 : 0);
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(m_display, id, &root, &x, &y, &width, &height, &border, &depth))
            return; // already gone: counted as a map, never painted
        place(w, x, y, static_cast<int>(width), static_cast<int>(height));
        w.damage = XDamageCreate(m_display, id, XDamageReportNonEmpty);
        m_watched.push_back(w);
        if (!m_dumpDir.empty() && m_shot.take())
            dump(w, "map");
        check(m_watched.back(), now()); // a drawing made before the damage was is on screen already
    }

    void check(Watched& w, double drawnAt) {
        if (!m_shot.take() || !showsAFrame(w))
            return;
        std::printf("painted %.6f 0x%lx %ld\n", drawnAt, w.id, w.pid);
        XDamageDestroy(m_display, w.damage);
        w.damage = 0;
        dump(w, "painted");
    }

    // A window not yet drawn still shows the empty screen, and one being filled with a single
    // colour (a web view's blank page before its content) shows nothing yet; Velnor's banner
    // and menu, or a page's margins and text, bring in a second colour among the pixels that
    // changed.
    bool showsAFrame(const Watched& w) const {
        bool changed = false;
        std::uint32_t first = 0;
        for (int y = w.y; y < w.y + w.height; ++y) {
            for (int x = w.x; x < w.x + w.width; ++x) {
                const std::uint32_t p = m_shot.at(x, y);
                if (p == m_empty[static_cast<size_t>(y) * m_shot.width() + x])
                    continue;
                if (changed && p != first)
                    return true;
                changed = true;
                first = p;
            }
        }
        return false;
    }

    long pidOf(Window id) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = 0;
        if (XGetWindowProperty(m_display, id, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            if (type == XA_CARDINAL && format == 32 && count == 1)
                pid = *reinterpret_cast<long*>(data); // Xlib hands 32-bit items over as long
            XFree(data);
        }
        return pid;
    }

    // The window's rectangle, cut to the screen: only what is on screen can be grabbed.
    void place(Watched& w, int x, int y, int width, int height) const {
        w.x = std::max(0, x);
        w.y = std::max(0, y);
        w.width = std::max(0, std::min(x + width, m_shot.width()) - w.x);
        w.height = std::max(0, std::min(y + height, m_shot.height()) - w.y);
    }

    Watched* find(Window id) {
        for (Watched& w : m_watched) {
            if (w.id == id)
                return &w;
        }
        return nullptr;
    }

    void forget(Window id) {
        if (Watched* w = find(id); w && w->damage)
            XDamageDestroy(m_display, w->damage); // fails, passed over, when the window is gone
        m_watched.erase(
            std::remove_if(m_watched.begin(), m_watched.end(), [id](const Watched& w) { return w.id == id; }),
            m_watched.end());
    }

    // From the screen as last taken.
    void dump(const Watched& w, const char* moment) {
        if (m_dumpDir.empty())
            return;
        const std::string path = m_dumpDir + "/" + std::to_string(++m_dumps) + "-" + moment + ".ppm";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return;
        std::fprintf(f, "P6\n%d %d\n255\n", w.width, w.height);
        for (int y = w.y; y < w.y + w.height; ++y) {
            for (int x = w.x; x < w.x + w.width; ++x) {
                const std::uint32_t p = m_shot.at(x, y);
                const unsigned char rgb[3] = {m_shot.channel(p, m_shot.redMask()),
                                              m_shot.channel(p, m_shot.greenMask()),
                                              m_shot.channel(p, m_shot.blueMask())};
                std::fwrite(rgb, 1, 3, f);
            }
        }
        std::fclose(f);
    }

    Display* m_display;
    int m_damageNotify;
    std::string m_dumpDir;
    ScreenShot m_shot;
    Window m_root = 0;
    Atom m_pidAtom = 0;
    std::vector<std::uint32_t> m_empty;
    std::vector<Watched> m_watched;
    int m_dumps = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    const char* dumpDir = nullptr;
    if (argc == 3 && std::string(argv[1]) == "-d") {
        dumpDir = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: velnor-mapwatch [-d DIR]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "velnor-mapwatch: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "velnor-mapwatch: the X server lacks the Damage or the MIT-SHM extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreError);
    {
        Watcher watcher(display, damageEvent, dumpDir);
        if (!watcher.ready()) {
            std::fprintf(stderr, "velnor-mapwatch: cannot grab the screen (a 24-bit screen is needed: "
                                 "xvfb-run -s '-screen 0 1280x800x24')\n");
            return 1;
        }
        std::printf("ready\n");
        std::fflush(stdout);

        for (;;) {
            while (XPending(display) > 0) {
                XEvent ev;
                XNextEvent(display, &ev);
                watcher.handle(ev);
            }
            watcher.flush();
            pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0)
                break;
            if (fds[1].revents) {
                char buf[256];
                if (read(STDIN_FILENO, buf, sizeof buf) <= 0)
                    break;
            }
        }
    }
    XCloseDisplay(display);
    return 0;
}
