#!/usr/bin/env bash
# The figures of the real windows (bench/window_figures.py), each on a display
# of its own: the Linux window on Xvfb with openbox and the accessibility bus,
# the Windows one under Wine in a new prefix.
# usage: bench/window_figures.sh linux [--only FIGURE...]    after cmake --build --preset default
#        bench/window_figures.sh windows [--only FIGURE...]  after cmake --build --preset windows
set -euo pipefail
cd "$(dirname "$0")/.."
platform=${1-}
shift || true
case $platform in
    linux)
        exec tools/with-xvfb tools/a11y-session /usr/bin/python3 bench/window_figures.py atspi \
            --exe build/default/desktop/qt/daxie-gui --bare build/default/tests/qt/bare_qt_window "$@"
        ;;
    windows)
        exec tools/with-xvfb python3 bench/window_figures.py wine --exe build/windows/desktop/win32/daxie-gui.exe \
            --probe build/windows/tests/gui/probe.exe --bare build/windows/tests/gui/bare_window.exe "$@"
        ;;
    *)
        echo "usage: bench/window_figures.sh linux|windows" >&2
        exit 2
        ;;
esac
