#pragma once
// The program for the window tests: fixed clock (16 December 2026 09:41:27 UT) and zone
// (UTC+3), a temporary user folder, the main window shown with its chart window.
#include "Dm.h"
#include "StrList.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "Zyqini.h"
#include "main.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// ProgramFixture prepares the clock and the folder; start() shows the main window.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemClock::setNowSource([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 41, 27), Qt::UTC); });
        SystemClock::setZoneSource([] { return QTimeZone(3 * 3600); });
        home = std::make_unique<TestHome>();
        IsNatalMode = IsStepMode = IsProfectionMode = IsPrimaryDirMode = IsSecondaryDirMode = false;
    }
    void start()
    {
        EnsureSettingsFile();
        dm = std::make_unique<TDMFrm>();
        DMFrm = dm.get();
        window = std::make_unique<TMainFrm>();
        window->resize(1100, 800);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        DMFrm = nullptr;
        dm.reset();
        home.reset();
        SystemClock::setNowSource({});
        SystemClock::setZoneSource({});
    }

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TDMFrm> dm;
    std::unique_ptr<TMainFrm> window;
};

// The program started before each test.
class StartedProgram : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        start();
    }
};
