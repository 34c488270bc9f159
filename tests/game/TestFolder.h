#pragma once
// A fresh, empty folder for one test under the system's temporary folder. Named after the test
// as well as the process, so parallel runs stay apart even where every process has the same pid
// (under node).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace presswork::test {

inline std::string FreshTestFolder(std::string_view prefix) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() /
                          ("presswork-" + std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder.string();
}

}  // namespace presswork::test
