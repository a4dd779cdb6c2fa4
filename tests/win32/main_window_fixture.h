#pragma once

// The real main window, made afresh for each test of a fixture, in process.

#include <windows.h>
#include <gtest/gtest.h>

#include <memory>

#include "desktop/win32/main_window.h"
#include "desktop/win32/wide_text.h"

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
        auto made = win32::MainWindow::create(GetModuleHandleW(nullptr));
        if (const auto* failure = std::get_if<win32::WindowFailure>(&made)) {
            FAIL() << "the window was not made: " << win32::toGbk(failure->call + L": " + failure->reason);
        }
        window = std::move(std::get<std::unique_ptr<win32::MainWindow>>(made));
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
