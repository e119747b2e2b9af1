// The object that carries the test framework's precompiled header, which every native test
// program reuses.
#include <gtest/gtest.h>
