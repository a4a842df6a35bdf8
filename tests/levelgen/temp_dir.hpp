#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/TempDir.hpp"

namespace levelgen_test {
using test_support::TempDir;
using test_support::ReadFile;
using test_support::WriteFile;

}  // namespace levelgen_test
