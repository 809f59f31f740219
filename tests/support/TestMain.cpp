#include <gtest/gtest.h>

// Shared entry point so each test folder needs no main() of its own.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
