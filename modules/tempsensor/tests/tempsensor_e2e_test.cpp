#include <gtest/gtest.h>

#include "driver.h"

TEST(Placeholder, Starts) {}
