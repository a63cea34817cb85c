/*
 * Serves a copy of a text to other X clients for as long as this process owns the CLIPBOARD
 * selection. copyToClipboard stops the previous ClipboardServer, then starts a new one, which
 * claims the selection and answers requests on its own thread. That thread sleeps on both the X
 * connection and a pipe, and a byte in the pipe is how the destructor wakes it to be joined. A
 * mutex guards the single global server, so copies and releases from different threads take turns.
 */
#include "desktop/Clipboard.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <poll.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "desktop/XErrorTrap.h"

namespace {

// One text and one ownership of the selection. After start succeeds, the display is left to the
// thread until the destructor has joined it.
class ClipboardServer {
public:
    // Takes ownership of the clipboard; false when that fails (the server is unusable).
    bool start(const char* text)
    {
        // A null text is served as an empty one.
        text_ = text ? text : "";
        display_ = xOpenDisplay();
        if (!display_)
            return false;
        if (::pipe(stopPipe_) != 0)
            return false;
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
        targets_ = XInternAtom(display_, "TARGETS", False);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
        XSync(display_, False);
        // Setting the owner returns no result, so the server is asked who owns the selection now.
        if (XGetSelectionOwner(display_, clipboard_) != window_)
            return false;
        // Started last, when the members that serve and answer read are all set.
        thread_ = std::thread([this] { serve(); });
        return true;
    }

    // Also cleans up after a start that failed halfway: a thread, pipe or display that was never
    // made is skipped. The join comes before the closing because the thread still uses the pipe
    // and the connection.
    ~ClipboardServer()
    {
        if (thread_.joinable()) {
            char stop = 1;
            ssize_t written = ::write(stopPipe_[1], &stop, 1);
            (void)written;
            thread_.join();
        }
        for (int fd : stopPipe_)
            if (fd >= 0)
                ::close(fd);
        if (display_)
            xCloseDisplay(display_);
    }

private:
    void serve()
    {
        pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        for (;;) {
            // Events Xlib has already read into its queue do not make the socket readable, so the
            // queue must be emptied before poll or a request could wait unanswered.
            while (!xConnectionLost(display_) && XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == SelectionClear)
                    return;  // another owner took it
                if (event.type == SelectionRequest)
                    answer(event.xselectionrequest);
            }
            if (xConnectionLost(display_))
                return;
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents)
                return;
        }
    }

    void answer(const XSelectionRequestEvent& request)
    {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = request.display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // None tells the requestor that the conversion was refused; it is replaced only when a
        // supported target has been written.
        reply.property = None;
        // Older clients may send no property; the convention is then to use the target atom as the
        // property name.
        const Atom property = request.property == None ? request.target : request.property;
        if (request.target == targets_) {
            // Format 32 data is passed to Xlib as an array of longs, which an Atom array matches
            // even where a long has 64 bits.
            Atom list[] = {targets_, XA_STRING, utf8_};
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(list), 3);
            reply.property = property;
        } else if (request.target == XA_STRING || request.target == utf8_) {
            XChangeProperty(display_, request.requestor, property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
            reply.property = property;
        }
        XSendEvent(display_, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(display_);
    }

    std::string text_;
    Display* display_ = nullptr;
    Window window_ = 0;
    Atom clipboard_ = 0, targets_ = 0, utf8_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
};

std::mutex g_mutex;
// Declared after g_mutex, so it is destroyed before it.
std::unique_ptr<ClipboardServer> g_server;  // stopped by its destructor at exit

}  // namespace

int copyToClipboard(const char* text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The old server goes first, so if the new one fails to start nothing is served any more.
    g_server.reset();
    auto server = std::make_unique<ClipboardServer>();
    if (!server->start(text))
        return 0;
    g_server = std::move(server);
    return 1;
}

void clipboardRelease()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_server.reset();
}
