/*
 * Reads window pixels and window titles straight from the X server for the tests. Both queries
 * open a connection, gather what they need, free what Xlib handed out and close the connection
 * again, so no state passes from one call to the next. A capture fills a Picture, which can be
 * read by the pixel or saved as a PNG.
 */
#include "x_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/render/frame.h"

namespace journey {

namespace {

// The shift that brings a channel mask's lowest bit to bit 0.
int mask_shift(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
}

}  // namespace

std::uint32_t Picture::rgb(int x, int y) const {
    // Rows lie end to end at 4 bytes a pixel: with w = 10, (3, 2) starts at byte (2 * 10 + 3) * 4
    // = 92. The point must lie inside the picture.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

bool capture_window(unsigned long window, Picture& out) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XWindowAttributes a;
    XImage* img = nullptr;
    // Emptied first, so that w stays 0 unless an image arrives; the return value rests on that.
    out = {};
    if (XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable)
        img = XGetImage(d, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (img) {
        out.w = img->width;
        out.h = img->height;
        // The fill with 255 makes the pixels opaque, as the loop below writes only the three
        // colour bytes.
        out.rgba.assign(static_cast<std::size_t>(out.w) * out.h * 4, 255);
        const int rs = mask_shift(img->red_mask), gs = mask_shift(img->green_mask), bs = mask_shift(img->blue_mask);
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                const unsigned long px = XGetPixel(img, x, y);
                std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * out.w + x) * 4];
                o[0] = static_cast<std::uint8_t>((px & img->red_mask) >> rs);
                o[1] = static_cast<std::uint8_t>((px & img->green_mask) >> gs);
                o[2] = static_cast<std::uint8_t>((px & img->blue_mask) >> bs);
            }
        XDestroyImage(img);
    }
    XCloseDisplay(d);
    return out.w > 0;
}

std::vector<unsigned long> viewable_windows_named(const std::string& name) {
    std::vector<unsigned long> out;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return out;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a;
            XTextProperty title{};
            // SDL titles its windows in UTF-8, which XFetchName does not return.
            if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                XGetWMName(d, children[i], &title) && title.value) {
                if (name == std::string(reinterpret_cast<const char*>(title.value), title.nitems))
                    out.push_back(children[i]);
            }
            // Titles that do not match are freed too; title starts zeroed, so a child skipped
            // before its title was read has nothing to free.
            if (title.value) XFree(title.value);
        }
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return out;
}

bool save_picture(const Picture& p, const std::string& path) { return pf::render::save_png(path, p.rgba, p.w, p.h); }

}  // namespace journey
