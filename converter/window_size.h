#pragma once

// The window's client size inside the frame that the desktop puts around it.
// The layout's outer heights were drawn for a thin frame; a frame taller than
// that, or one with a maximise button that the program cannot take away, is
// met the same way by every front end.

#include <algorithm>

#include "converter/window_layout.h"

namespace daxie {

// The frame around the client area as the front end finds it, in pixels at
// 96 DPI.
struct WindowFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
    // It shows a maximise button whatever the window asks (Qt's own title bar
    // on Wayland), and the desktop may maximise the window at any time.
    bool offersMaximise = false;
};

struct ClientSize {
    int width = 0, height = 0;
    // The window may grow beyond this size (maximised, or dragged by the
    // frame's edges) and never shrinks below it; otherwise it keeps exactly
    // this size.
    bool growable = false;
    friend constexpr bool operator==(const ClientSize&, const ClientSize&) = default;
};

namespace window_size_detail {

constexpr int bottomOf(const ControlSpec& row) { return row.top + row.height; }

// The lowest edge of the controls that end above a line of the client area.
constexpr int lowestBottomAbove(int line) {
    int lowest = 0;
    for (const ControlSpec& row : kControls) {
        if (bottomOf(row) <= line) lowest = std::max(lowest, bottomOf(row));
    }
    return lowest;
}

}  // namespace window_size_detail

// How far down the client area the window shows the layout whole at an outer
// height: at the full height every control, down to the bottom row (BY:墨岚 and
// the links); at the short height the rows above the history's caption, the
// history out of sight; below that, nothing is promised.
constexpr int shownLayoutBottom(int outerHeight) {
    using window_size_detail::lowestBottomAbove;
    if (outerHeight >= kFullWindowHeight) return lowestBottomAbove(outerHeight);
    if (outerHeight >= kShortWindowHeight) return lowestBottomAbove(controlSpec(Control::标签2).top);
    return 0;
}

// The client size at an outer height (the width is always kWindowWidth): the
// outer size less the frame, but never less than the part of the layout that
// the height shows, so that a frame taller than the one the layout was drawn
// for makes the window taller rather than cut a row off; at least 1 by 1. A
// window whose frame offers maximise can take it: a fixed size that the
// desktop then overrules breaks the window (on Wayland the compositor ends
// the program).
constexpr ClientSize clientSizeWithin(int outerHeight, const WindowFrame& frame) {
    const int width = std::max(kWindowWidth - frame.left - frame.right, 1);
    const int height = std::max({outerHeight - frame.top - frame.bottom, shownLayoutBottom(outerHeight), 1});
    return {width, height, frame.offersMaximise};
}

}  // namespace daxie
