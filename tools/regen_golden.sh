#!/bin/sh
# Rewrites the golden pictures on purpose (after a deliberate change to the drawing): the chart
# images of tests/engine/golden, the main window of tests/windows/golden and the year planner
# of tests/calendars/windows/golden. Builds the test programs and runs their golden tests with
# ORBISCA_REGEN_GOLDEN=1. Look at the new pictures before committing them.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target test_engine test_windows test_calendars_windows
ORBISCA_REGEN_GOLDEN=1 QT_QPA_PLATFORM=offscreen "$build/bin/test_engine" --gtest_filter='*Golden*'
ORBISCA_REGEN_GOLDEN=1 QT_QPA_PLATFORM=offscreen "$build/bin/test_windows" --gtest_filter='Screenshot*'
ORBISCA_REGEN_GOLDEN=1 QT_QPA_PLATFORM=offscreen "$build/bin/test_calendars_windows" --gtest_filter='*Golden*'
echo "golden pictures written to $root/tests/engine/golden, $root/tests/windows/golden and $root/tests/calendars/windows/golden"
