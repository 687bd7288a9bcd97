// SPDX-License-Identifier: GPL-3.0-or-later
// Drops files onto an X window the way a file manager does, through the XDND protocol:
// it offers them as "text/uri-list", moves over the window's point X,Y (root coordinates)
// and drops. Wine hands such a drop to the Windows program as the shell's own drag and
// drop (an OLE drop of the files' paths), so the program meets it as a drop from Explorer.
//
//   xdnd_drop WINDOW X Y FILE...
//
// Ends 0 when the window took the drop and said it was done, 1 when it refused it or did
// not answer within 30 seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static Display* dpy;
static Atom aAware, aSelection, aEnter, aPosition, aStatus, aDrop, aFinished, aLeave, aCopy,
    aUriList, aTargets;

static void Send(Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.display = dpy;
    ev.xclient.window = target;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = l0;
    ev.xclient.data.l[1] = l1;
    ev.xclient.data.l[2] = l2;
    ev.xclient.data.l[3] = l3;
    ev.xclient.data.l[4] = l4;
    XSendEvent(dpy, target, False, NoEventMask, &ev);
    XFlush(dpy);
}

// The files as a URI list: "file://" and the path, its bytes outside the unreserved
// ones in %XX form, each line ended by CR LF.
static char* UriList(int count, char** files) {
    size_t size = 1;
    for (int i = 0; i < count; ++i) size += strlen("file://") + 3 * strlen(files[i]) + 2;
    char* out = malloc(size);
    char* at = out;
    for (int i = 0; i < count; ++i) {
        at += sprintf(at, "file://");
        for (const unsigned char* c = (const unsigned char*)files[i]; *c; ++c) {
            if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') ||
                strchr("/-._~", *c))
                *at++ = (char)*c;
            else
                at += sprintf(at, "%%%02X", *c);
        }
        at += sprintf(at, "\r\n");
    }
    *at = '\0';
    return out;
}

static void Answer(const XSelectionRequestEvent* req, const char* uris) {
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = req->display;
    reply.xselection.requestor = req->requestor;
    reply.xselection.selection = req->selection;
    reply.xselection.target = req->target;
    reply.xselection.time = req->time;
    reply.xselection.property = None;
    const Atom property = req->property != None ? req->property : req->target;
    if (req->target == aUriList) {
        XChangeProperty(dpy, req->requestor, property, aUriList, 8, PropModeReplace,
                        (const unsigned char*)uris, (int)strlen(uris));
        reply.xselection.property = property;
    } else if (req->target == aTargets) {
        const Atom targets[] = {aTargets, aUriList};
        XChangeProperty(dpy, req->requestor, property, XA_ATOM, 32, PropModeReplace,
                        (const unsigned char*)targets, 2);
        reply.xselection.property = property;
    }
    XSendEvent(dpy, req->requestor, False, NoEventMask, &reply);
    XFlush(dpy);
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: xdnd_drop WINDOW X Y FILE...\n");
        return 2;
    }
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xdnd_drop: no display\n");
        return 1;
    }
    const Window target = (Window)strtoul(argv[1], NULL, 0);
    const long x = strtol(argv[2], NULL, 10), y = strtol(argv[3], NULL, 10);
    aAware = XInternAtom(dpy, "XdndAware", False);
    aSelection = XInternAtom(dpy, "XdndSelection", False);
    aEnter = XInternAtom(dpy, "XdndEnter", False);
    aPosition = XInternAtom(dpy, "XdndPosition", False);
    aStatus = XInternAtom(dpy, "XdndStatus", False);
    aDrop = XInternAtom(dpy, "XdndDrop", False);
    aFinished = XInternAtom(dpy, "XdndFinished", False);
    aLeave = XInternAtom(dpy, "XdndLeave", False);
    aCopy = XInternAtom(dpy, "XdndActionCopy", False);
    aUriList = XInternAtom(dpy, "text/uri-list", False);
    aTargets = XInternAtom(dpy, "TARGETS", False);

    // The protocol version both sides speak.
    Atom type;
    int format;
    unsigned long n, rest;
    unsigned char* data = NULL;
    if (XGetWindowProperty(dpy, target, aAware, 0, 1, False, XA_ATOM, &type, &format, &n, &rest,
                           &data) != Success ||
        n != 1) {
        fprintf(stderr, "xdnd_drop: window 0x%lx takes no drops\n", target);
        return 1;
    }
    long version = (long)*(Atom*)data;
    XFree(data);
    if (version > 5) version = 5;

    const Window source = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    char* uris = UriList(argc - 4, argv + 4);
    XSetSelectionOwner(dpy, aSelection, source, CurrentTime);
    Send(target, aEnter, (long)source, version << 24, (long)aUriList, None, None);
    Send(target, aPosition, (long)source, 0, (x << 16) | (y & 0xFFFF), CurrentTime, (long)aCopy);

    const time_t until = time(NULL) + 30;
    int dropped = 0;
    while (time(NULL) < until) {
        if (!XPending(dpy)) {
            usleep(10000);
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == SelectionRequest) {
            Answer(&ev.xselectionrequest, uris);
        } else if (ev.type == ClientMessage && ev.xclient.message_type == aStatus && !dropped) {
            if (!(ev.xclient.data.l[1] & 1)) {
                fprintf(stderr, "xdnd_drop: the window refused the files\n");
                Send(target, aLeave, (long)source, 0, 0, 0, 0);
                return 1;
            }
            Send(target, aDrop, (long)source, 0, CurrentTime, 0, 0);
            dropped = 1;
        } else if (ev.type == ClientMessage && ev.xclient.message_type == aFinished) {
            XCloseDisplay(dpy);
            return 0;
        }
    }
    fprintf(stderr, "xdnd_drop: no answer from window 0x%lx\n", target);
    return 1;
}
