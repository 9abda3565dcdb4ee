// The fixture of tempsensor's window tests: the module prepared once, a fresh main window for every test.
#pragma once

#include <gtest/gtest.h>

#include "gui.h"
#include "harness.h"
#include "tempsensor_window.h"

namespace tempsensor {

class SensorWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(PrepareSensorModule()); }
  void SetUp() override {
    ASSERT_TRUE(BuildSensorWindow());
    testkit::Settle(10);
    gui::FlushEvents();
    testkit::Dialogs().Clear();
  }
  void TearDown() override {
    gui::CloseWindow(kMainWindow);
    testkit::Settle(10);
    gui::FlushEvents();
  }
};

}  // namespace tempsensor
