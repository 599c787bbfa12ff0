/*
 * Runs the tests once gtest has taken its flags and the guard is installed.
 */
#include "tests/Support/ErrorLogGuard.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Tests::ErrorLogGuard::Install();
    return RUN_ALL_TESTS();
}
