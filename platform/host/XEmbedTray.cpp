/*
 * Docks a tray icon window into an X system tray over a connection of its own. Open interns the
 * atoms, watches the root window for structure events and looks up the selection owner. SetShown
 * then creates the window and sends the dock request, or destroys the window. Process drains
 * queued events into TState::Handle. Handle follows the manager coming and going, the window being
 * reparented into or out of the tray, its size and exposure, and pointer input, which it forwards
 * to the handlers. A process-wide error handler ignores errors on this connection and passes the
 * others on.
 */
#include "XEmbedTray.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace host {

namespace {

// The dock request's code inside _NET_SYSTEM_TRAY_OPCODE messages, carried in data.l[1].
constexpr long SystemTrayRequestDock = 0;
// The flag in the second word of _XEMBED_INFO that asks the embedder to map the window once it has
// docked it.
constexpr unsigned long XEmbedMapped = 1;
constexpr Time DoubleClickTime = 500; // milliseconds of server time between the two presses
// How far, in pixels on each axis, a press may lie from the last one and still count as a double
// click.
constexpr int DoubleClickDistance = 4;

// Errors on the tray's connection (a tray manager that went away between two requests) are
// expected and ignored; errors on other connections go to the handler that was there before.
Display* TrayDisplay = nullptr;
// Set only when the handler being replaced is not OnXError itself, so a second Open never chains
// the handler to itself.
XErrorHandler PreviousHandler = nullptr;

// Returning 0 drops the error. When no earlier handler exists, errors on other connections are
// dropped too.
int OnXError(Display* display, XErrorEvent* error) {
    if (display == TrayDisplay || !PreviousHandler)
        return 0;
    return PreviousHandler(display, error);
}

} // namespace

struct TXEmbedTray::TState {
    THandlers Handlers;
    Display* Dpy = nullptr;
    Window Root = 0;
    Window Icon = 0;
    Window Owner = 0; // the tray manager's selection window, 0 when there is none
    GC Gc = nullptr;
    // Interned once in Open. Selection depends on the screen, for example _NET_SYSTEM_TRAY_S0 on
    // screen 0.
    Atom Selection = 0, Opcode = 0, Manager = 0, XEmbedInfo = 0;
    bool Shown = false;
    // Set from ReparentNotify: true while the icon's parent is anything but the root window.
    bool Docked = false;
    int Width = 0, Height = 0;
    // The last press, to tell a double click.
    Time LastTime = 0;
    unsigned LastButton = 0;
    int LastX = 0, LastY = 0;
    // After a double click the next press counts as single, so a third quick press does not make a
    // second double.
    bool LastWasDouble = false;

    // The window and the GC are freed before their display closes. The global is cleared only if
    // it still names this connection.
    ~TState() {
        if (Icon)
            XDestroyWindow(Dpy, Icon);
        if (Gc)
            XFreeGC(Dpy, Gc);
        if (Dpy) {
            XSync(Dpy, False);
            XCloseDisplay(Dpy);
        }
        if (TrayDisplay == Dpy)
            TrayDisplay = nullptr;
    }

    // Looks up the tray manager and watches it for its end.
    void FindOwner() {
        // The grab keeps the owner from disappearing between reading it and selecting input on it.
        // StructureNotifyMask on the owner delivers its DestroyNotify to this connection.
        XGrabServer(Dpy);
        Owner = XGetSelectionOwner(Dpy, Selection);
        if (Owner)
            XSelectInput(Dpy, Owner, StructureNotifyMask);
        XUngrabServer(Dpy);
        XFlush(Dpy);
    }

    void CreateIcon() {
        XSetWindowAttributes attributes{};
        // ParentRelative lets the tray's background show wherever the clip mask leaves pixels out.
        attributes.background_pixmap = ParentRelative;
        attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                PointerMotionMask | EnterWindowMask | LeaveWindowMask |
                                StructureNotifyMask;
        // Created unmapped on the root window. The tray maps it after reparenting, as the mapped
        // flag in _XEMBED_INFO asks.
        Icon = XCreateWindow(Dpy, Root, 0, 0, 22, 22, 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
        // _XEMBED_INFO holds protocol version 0 and the mapped flag.
        const unsigned long info[2] = {0, XEmbedMapped};
        XChangeProperty(Dpy, Icon, XEmbedInfo, XEmbedInfo, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(info), 2);
        XStoreName(Dpy, Icon, "Vexlor tray icon");
        XClassHint hint{};
        std::string name = "vexlor", cls = "Vexlor";
        hint.res_name = name.data();
        hint.res_class = cls.data();
        XSetClassHint(Dpy, Icon, &hint);
        // The size a tray gives an icon it does not size itself.
        XSizeHints size{};
        size.flags = PMinSize | PBaseSize;
        size.min_width = size.min_height = size.base_width = size.base_height = 22;
        XSetWMNormalHints(Dpy, Icon, &size);
        Width = Height = 22;
        // The GC outlives hidden icon windows and is reused when the icon is shown again. ~TState
        // frees it.
        Gc = Gc ? Gc : XCreateGC(Dpy, Icon, 0, nullptr);
    }

    void Dock() {
        if (!Icon || !Owner)
            return;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = Owner;
        e.xclient.message_type = Opcode;
        e.xclient.format = 32;
        // data.l[2] names the window to embed, and the timestamp is CurrentTime.
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = SystemTrayRequestDock;
        e.xclient.data.l[2] = long(Icon);
        XSendEvent(Dpy, Owner, False, NoEventMask, &e);
        XFlush(Dpy);
    }

    void Paint() {
        if (!Icon || !Docked || Width <= 0 || Height <= 0)
            return;
        XClearWindow(Dpy, Icon);
        // Whole multiples of 16 pixels keep the drawing sharp.
        const int room = std::min(Width, Height);
        // For example, a 24×24 slot with IconSize 16 draws 16, a 40×20 slot with IconSize 32 has
        // room 20 and draws 16, and a 12-pixel slot draws 12.
        const int size = room >= Handlers.IconSize ? Handlers.IconSize
                         : room >= 16              ? room / 16 * 16
                                                   : room;
        const paint::TPixmap* image = Handlers.Image ? Handlers.Image(size) : nullptr;
        // With no image, or one of another size, only the cleared background remains.
        if (!image || image->Width() != size || image->Height() != size)
            return;
        const int left = (Width - size) / 2;
        const int top = (Height - size) / 2;
        // The image's colour as the 24-bit visual takes it, its alpha as a clip mask.
        std::vector<std::uint32_t> pixels(image->Data(), image->Data() + size * size);
        // Bitmap rows are padded to whole bytes, lowest bit first. A 20-pixel row takes 3 bytes,
        // and pixel 9 is bit 1 of byte 1.
        const int stride = (size + 7) / 8;
        std::vector<char> mask(std::size_t(stride * size), 0);
        // An alpha of 0x80 or more makes the pixel drawn; lower alphas are clipped away.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if ((image->At(x, y) >> 24) >= 0x80)
                    mask[std::size_t(y * stride + x / 8)] |= char(1 << (x % 8));
        const int screen = DefaultScreen(Dpy);
        XImage* ximage =
            XCreateImage(Dpy, DefaultVisual(Dpy, screen), DefaultDepth(Dpy, screen), ZPixmap, 0,
                         reinterpret_cast<char*>(pixels.data()), size, size, 32, 0);
        if (!ximage)
            return;
        const Pixmap clip = XCreateBitmapFromData(Dpy, Icon, mask.data(), size, size);
        XSetClipMask(Dpy, Gc, clip);
        // The clip origin matches the drawing position, so mask bit (0,0) lines up with the
        // image's top-left pixel.
        XSetClipOrigin(Dpy, Gc, left, top);
        XPutImage(Dpy, Icon, Gc, ximage, 0, 0, left, top, size, size);
        XSetClipMask(Dpy, Gc, None);
        XFreePixmap(Dpy, clip);
        ximage->data = nullptr; // the vector owns the pixels
        XDestroyImage(ximage);
        XFlush(Dpy);
    }

    void Press(const XButtonEvent& b) {
        // A press is the second of a double click when it uses the same button, comes soon enough
        // in server time, lies near the last press, and the last press was not already a double.
        const bool twice = !LastWasDouble && b.button == LastButton &&
                           b.time - LastTime <= DoubleClickTime &&
                           std::abs(b.x_root - LastX) <= DoubleClickDistance &&
                           std::abs(b.y_root - LastY) <= DoubleClickDistance;
        LastWasDouble = twice;
        LastTime = b.time;
        LastButton = b.button;
        LastX = b.x_root;
        LastY = b.y_root;
        if (Handlers.Press)
            Handlers.Press(int(b.button), twice ? 2 : 1, {b.x_root, b.y_root});
    }

    void Handle(const XEvent& e) {
        switch (e.type) {
        case ClientMessage:
            // A tray manager announces itself: dock into it.
            if (e.xclient.window == Root && e.xclient.message_type == Manager &&
                Atom(e.xclient.data.l[1]) == Selection) {
                FindOwner();
                if (Shown)
                    Dock();
                Handlers.TrayChanged();
            }
            break;
        case DestroyNotify:
            // Only the current manager's end counts. Reading the selection again catches a
            // successor that took it before this event arrived.
            if (e.xdestroywindow.window == Owner && Owner) {
                Owner = 0;
                FindOwner(); // another may have taken over already
                if (Owner && Shown)
                    Dock();
                Handlers.TrayChanged();
            }
            break;
        case ReparentNotify:
            if (e.xreparent.window == Icon) {
                Docked = e.xreparent.parent != Root;
                // Back on the root window (its tray ended): not a window of the desktop.
                if (!Docked)
                    XUnmapWindow(Dpy, Icon);
                Handlers.TrayChanged();
            }
            break;
        case ConfigureNotify:
            // Only a real size change repaints; a move alone is ignored.
            if (e.xconfigure.window == Icon &&
                (e.xconfigure.width != Width || e.xconfigure.height != Height)) {
                Width = e.xconfigure.width;
                Height = e.xconfigure.height;
                Paint();
            }
            break;
        case Expose:
            // count 0 marks the last Expose of a series, so one paint covers all its rectangles.
            if (e.xexpose.window == Icon && e.xexpose.count == 0)
                Paint();
            break;
        case ButtonPress:
            // Only the icon window selects button events, so every press here is on the icon.
            Press(e.xbutton);
            break;
        case ButtonRelease:
            if (Handlers.Release)
                Handlers.Release(int(e.xbutton.button), {e.xbutton.x_root, e.xbutton.y_root});
            break;
        case MotionNotify:
            if (Handlers.Move)
                Handlers.Move({e.xmotion.x_root, e.xmotion.y_root});
            break;
        case EnterNotify:
            if (Handlers.Move)
                Handlers.Move({e.xcrossing.x_root, e.xcrossing.y_root});
            break;
        case LeaveNotify:
            if (Handlers.Leave)
                Handlers.Leave();
            break;
        default:
            break;
        }
    }
};

std::unique_ptr<TXEmbedTray> TXEmbedTray::Open(THandlers handlers) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    auto state = std::make_unique<TState>();
    state->Dpy = display;
    state->Handlers = std::move(handlers);
    // A do-nothing default lets Handle call TrayChanged without checking it.
    if (!state->Handlers.TrayChanged)
        state->Handlers.TrayChanged = [] {};
    TrayDisplay = display;
    const XErrorHandler previous = XSetErrorHandler(OnXError);
    // A second Open gets OnXError back from XSetErrorHandler. Keeping the earlier value avoids a
    // handler that calls itself.
    if (previous != OnXError)
        PreviousHandler = previous;
    const int screen = DefaultScreen(display);
    state->Root = RootWindow(display, screen);
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    state->Selection = XInternAtom(display, selection.c_str(), False);
    state->Opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
    state->Manager = XInternAtom(display, "MANAGER", False);
    state->XEmbedInfo = XInternAtom(display, "_XEMBED_INFO", False);
    // MANAGER messages go to the root window with this mask.
    XSelectInput(display, state->Root, StructureNotifyMask);
    // With the owner known here, a later SetShown(true) can dock at once.
    state->FindOwner();
    return std::unique_ptr<TXEmbedTray>(new TXEmbedTray(std::move(state)));
}

TXEmbedTray::TXEmbedTray(std::unique_ptr<TState> state) : F(std::move(state)) {}

TXEmbedTray::~TXEmbedTray() = default;

int TXEmbedTray::Fd() const {
    return ConnectionNumber(F->Dpy);
}

void TXEmbedTray::Process() {
    // Only what has come so far: handlers that cause new events do not keep this loop going.
    for (int n = XPending(F->Dpy); n > 0; --n) {
        XEvent e;
        XNextEvent(F->Dpy, &e);
        F->Handle(e);
    }
    // Sends the requests the handlers queued, such as a dock request.
    XFlush(F->Dpy);
}

bool TXEmbedTray::TrayPresent() const {
    return F->Owner != 0;
}

bool TXEmbedTray::Docked() const {
    return F->Docked;
}

void TXEmbedTray::SetShown(bool shown) {
    // Calls that repeat the current value do nothing, so no second window is created.
    if (shown == F->Shown)
        return;
    F->Shown = shown;
    if (shown) {
        F->CreateIcon();
        // Without an owner, Dock does nothing. The window then waits for a MANAGER message or an
        // owner change to dock it.
        F->Dock();
    } else {
        XDestroyWindow(F->Dpy, F->Icon);
        F->Icon = 0;
        // Undocked with zero size, Paint does nothing until a new window is docked and configured.
        F->Docked = false;
        F->Width = F->Height = 0;
    }
    XFlush(F->Dpy);
}

void TXEmbedTray::Repaint() {
    F->Paint();
}

} // namespace host
