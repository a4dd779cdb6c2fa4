#pragma once

// The real main window, made afresh for each test of a fixture, in process.

#include <windows.h>
#include <gtest/gtest.h>

#include <memory>

#include "desktop/win32/main_window.h"

namespace daxie::testing {

// Handles every message that is waiting, as the message loop would.
inline void drainMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

inline RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = win32::MainWindow::create(GetModuleHandleW(nullptr));
        ASSERT_NE(window, nullptr);
        drainMessages();
    }
    void TearDown() override {
        window.reset();
        drainMessages();
    }
    HWND control(Control c) const { return window->control(c); }

    std::unique_ptr<win32::MainWindow> window;
};

}  // namespace daxie::testing
