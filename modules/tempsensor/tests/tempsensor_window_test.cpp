#include <gtest/gtest.h>

#include "harness.h"
#include "tempsensor_window.h"

TEST(Placeholder, Builds) { EXPECT_TRUE(tempsensor::BuildSensorWindow()); }
