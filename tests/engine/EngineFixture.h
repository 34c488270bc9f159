#pragma once
// Shared fixture: a fresh engine per test and a log recorder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::test {

// Records every message written while it lives; restores the previous sink afterwards.
class LogRecorder {
 public:
  LogRecorder() {
    previous_ = Logger::Get().SetSink([this](LogType type, std::string_view m) {
      entries.push_back({type, std::string(m)});
    });
  }
  ~LogRecorder() { Logger::Get().SetSink(std::move(previous_)); }
  bool Contains(std::string_view text) const {
    for (const auto& e : entries)
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
  struct Entry {
    LogType type;
    std::string message;
  };
  std::vector<Entry> entries;

 private:
  Logger::Sink previous_;
};

class EngineTest : public ::testing::Test {
 protected:
  void Step(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
  Engine engine;
};

}  // namespace engine::test
