#pragma once

// The one QApplication of a test program, as Qt requires, on the platform
// that the program names (QT_QPA_PLATFORM's syntax), made before the first
// test and gone after the last; in a runtime folder of its own, or in the
// session's where the platform's socket lies there (Wayland).

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

namespace daxie::testing {

class QtApplication final : public ::testing::Environment {
public:
    enum class RuntimeFolder { own, session };
    QtApplication(QByteArray platform, RuntimeFolder runtime) : platform_(std::move(platform)), runtime_(runtime) {}

    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", platform_);
        if (runtime_ == RuntimeFolder::own && runtimeDirectory_.isValid()) {
            qputenv("XDG_RUNTIME_DIR", runtimeDirectory_.path().toUtf8());
        }
        static int argc = 1;
        static char name[] = "daxie_qt_test";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    QByteArray platform_;
    RuntimeFolder runtime_;
    QTemporaryDir runtimeDirectory_;
    std::unique_ptr<QApplication> application_;
};

}  // namespace daxie::testing
