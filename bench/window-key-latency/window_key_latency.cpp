// Key to page in the real window: a small X client that types into the running program and times, for
// each key, the span from sending it through XTEST to the X server's first damage report on the score
// view. scripts/bench-window.sh starts the program under Xvfb and runs this client; by hand:
//
//   window-key-latency --title TEXT [--pairs N] [--click X,Y] [--view X,Y,W,H] [--timeout S]
//
// TEXT is part of the main window's title (the song's file name); the click point and the score view's
// rectangle are in the main window's coordinates. The client clicks into the view to give it the focus,
// then sends one pair of keys (a digit, then BackSpace) to warm up and N pairs that are timed, waiting for
// quiet (no damage for 100 ms) after each key, and prints "key->page p50 X ms p90 Y ms" over the 2N timed
// keys (their count, minimum and maximum on stderr).
//
// Without a compositor (plain Xvfb) damage is reported per drawable as it is drawn on the screen: the
// program's top-level window and any native child windows each get a damage object; raw rectangles
// need no acknowledging and keep the reports in drawing order.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

static Display *Dpy;
static int DamageEvent;
static Window Main;
static XRectangle View; // score view, in Main's coordinates
static double TimeoutMs = 10000;

static double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whether AWindow's title contains ATitle: the UTF-8 title the toolkit sets (the plain one may be in
// another encoding once the title holds Chinese text), else the plain one.
static int TitleContains(Window AWindow, const char *ATitle) {
    const Atom names[2] = {XInternAtom(Dpy, "_NET_WM_NAME", False), XA_WM_NAME};
    for (int i = 0; i < 2; ++i) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(Dpy, AWindow, names[i], 0, 1024, False, AnyPropertyType, &type, &format, &n,
                               &after, &data) != Success)
            continue;
        const int found = data && format == 8 && strstr((const char *)data, ATitle);
        if (data) XFree(data);
        if (found) return 1;
    }
    return 0;
}

// The first viewable window below AParent whose title contains ATitle.
static Window FindByTitle(Window AParent, const char *ATitle) {
    Window root, parent, *children = nullptr, found = 0;
    unsigned n = 0;
    if (!XQueryTree(Dpy, AParent, &root, &parent, &children, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(Dpy, children[i], &a) || a.map_state != IsViewable) continue;
        if (TitleContains(children[i], ATitle)) found = children[i];
        if (!found) found = FindByTitle(children[i], ATitle); // under a window manager's frame
    }
    if (children) XFree(children);
    return found;
}

// Damage objects on AWindow and every window below it: the toolkit may give a widget a native window.
static void WatchDamage(Window AWindow) {
    XDamageCreate(Dpy, AWindow, XDamageReportRawRectangles);
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(Dpy, AWindow, &root, &parent, &children, &n)) return;
    for (unsigned i = 0; i < n; ++i)
        WatchDamage(children[i]);
    if (children) XFree(children);
}

enum { NoDamage, OtherDamage, ViewDamage };

// Waits up to AWaitMs for one event; says whether it was damage and whether it touched the score view.
// The view's blinking caret (a line two pixels wide, redrawn on a timer) counts as no damage at all.
static int NextDamage(double AWaitMs) {
    if (!XPending(Dpy)) {
        struct pollfd p = {ConnectionNumber(Dpy), POLLIN, 0};
        if (poll(&p, 1, AWaitMs < 0 ? 0 : int(AWaitMs) + 1) <= 0 || !XPending(Dpy)) return NoDamage;
    }
    XEvent e;
    XNextEvent(Dpy, &e);
    if (e.type != DamageEvent + XDamageNotify) return NoDamage;
    const XDamageNotifyEvent *d = reinterpret_cast<const XDamageNotifyEvent *>(&e);
    XRectangle r = d->area;
    if (r.width <= 2) return NoDamage;
    if (d->drawable != Main) { // a native child: into Main's coordinates
        int x, y;
        Window child;
        XTranslateCoordinates(Dpy, d->drawable, Main, r.x, r.y, &x, &y, &child);
        r.x = short(x), r.y = short(y);
    }
    const int overlaps = r.x < View.x + View.width && View.x < r.x + r.width && r.y < View.y + View.height &&
                         View.y < r.y + r.height;
    return overlaps ? ViewDamage : OtherDamage;
}

// Returns once no damage came for AQuietMs (or after the timeout).
static void WaitQuiet(double AQuietMs) {
    const double start = NowMs();
    double last = start;
    while (NowMs() - last < AQuietMs && NowMs() - start < TimeoutMs)
        if (NextDamage(AQuietMs - (NowMs() - last)) != NoDamage) last = NowMs();
}

// Sends one key and returns the milliseconds to the first damage on the score view (-1: none came).
static double TimeKey(KeySym AKey) {
    const KeyCode code = XKeysymToKeycode(Dpy, AKey);
    const double start = NowMs();
    XTestFakeKeyEvent(Dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(Dpy, code, False, CurrentTime);
    XFlush(Dpy);
    while (NowMs() - start < TimeoutMs)
        if (NextDamage(TimeoutMs - (NowMs() - start)) == ViewDamage) return NowMs() - start;
    return -1;
}

// Nearest-rank percentile of the sorted AValues.
static double Percentile(const std::vector<double> &AValues, double APercent) {
    const size_t rank = size_t(APercent / 100.0 * double(AValues.size()) + 0.999999);
    return AValues[std::max<size_t>(rank, 1) - 1];
}

int main(int argc, char **argv) {
    const char *title = nullptr;
    int pairs = 25, clickX = -1, clickY = -1, vx = 0, vy = 0, vw = 0, vh = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!strcmp(argv[i], "--title"))
            title = argv[i + 1];
        else if (!strcmp(argv[i], "--pairs"))
            pairs = atoi(argv[i + 1]);
        else if (!strcmp(argv[i], "--click"))
            sscanf(argv[i + 1], "%d,%d", &clickX, &clickY);
        else if (!strcmp(argv[i], "--view"))
            sscanf(argv[i + 1], "%d,%d,%d,%d", &vx, &vy, &vw, &vh);
        else if (!strcmp(argv[i], "--timeout"))
            TimeoutMs = atof(argv[i + 1]) * 1000;
    }
    if (!title || pairs < 1) {
        fprintf(stderr, "usage: window-key-latency --title TEXT [--pairs N] [--click X,Y] [--view X,Y,W,H] "
                        "[--timeout SECONDS]\n");
        return 2;
    }
    Dpy = XOpenDisplay(nullptr);
    if (!Dpy) {
        fprintf(stderr, "window-key-latency: cannot open the display\n");
        return 1;
    }
    int ev, err, major, minor;
    if (!XTestQueryExtension(Dpy, &ev, &err, &major, &minor) ||
        !XDamageQueryExtension(Dpy, &DamageEvent, &err)) {
        fprintf(stderr, "window-key-latency: the X server lacks XTEST or DAMAGE\n");
        return 1;
    }
    const double start = NowMs();
    while (!(Main = FindByTitle(DefaultRootWindow(Dpy), title)) && NowMs() - start < TimeoutMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Main) {
        fprintf(stderr, "window-key-latency: no window titled \"*%s*\"\n", title);
        return 1;
    }
    XWindowAttributes a;
    XGetWindowAttributes(Dpy, Main, &a);
    if (vw <= 0 || vh <= 0) vx = 0, vy = 0, vw = a.width, vh = a.height;
    View = XRectangle{short(vx), short(vy), (unsigned short)vw, (unsigned short)vh};
    if (clickX < 0) clickX = vx + vw / 2, clickY = vy + vh / 2;
    WatchDamage(Main);
    WaitQuiet(500); // the first paint and whatever the program does right after it

    // No window manager gives the focus: take it, then click into the view as a user would.
    XSetInputFocus(Dpy, Main, RevertToParent, CurrentTime);
    int sx, sy;
    Window child;
    XTranslateCoordinates(Dpy, Main, DefaultRootWindow(Dpy), clickX, clickY, &sx, &sy, &child);
    XTestFakeMotionEvent(Dpy, -1, sx, sy, CurrentTime);
    XTestFakeButtonEvent(Dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(Dpy, 1, False, CurrentTime);
    XFlush(Dpy);
    WaitQuiet(300);

    // One pair first, not counted: the first edit of a session also makes what later edits reuse.
    std::vector<double> ms;
    int missed = 0;
    for (int i = -1; i < pairs; ++i) {
        const KeySym keys[2] = {XK_5, XK_BackSpace};
        for (int k = 0; k < 2; ++k) {
            const double t = TimeKey(keys[k]);
            if (i >= 0 && t < 0)
                ++missed;
            else if (i >= 0)
                ms.push_back(t);
            WaitQuiet(100);
        }
    }
    if (ms.empty()) {
        fprintf(stderr, "window-key-latency: no key reached the score view\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    fprintf(stderr, "keys %zu (no damage after %d), min %.1f ms, max %.1f ms\n", ms.size(), missed,
            ms.front(), ms.back());
    printf("key->page p50 %.1f ms p90 %.1f ms\n", Percentile(ms, 50), Percentile(ms, 90));
    XCloseDisplay(Dpy);
    return missed ? 3 : 0;
}
