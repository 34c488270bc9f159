#pragma once
// Loading with back-off, the same for every format: each load request first waits
// 2^min(6, attempt) seconds of real time (the game's time scale does not slow it), then counts
// the attempt, logs "<prefix> AD ASYNC LOAD ATTEMPT. NEXT CALL IN <ms> MILISECS" and loads.
// Successive waits are 1, 2, 4 ... 64, 64 s until the owner resets the count.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineGroup.h"

namespace presswork {

class AdLoadBackOff {
 public:
  static constexpr int kMostDoublings = 6;

  explicit AdLoadBackOff(std::string logPrefix) : logPrefix_(std::move(logPrefix)) {}

  static float DelaySeconds(int attempt);

  void Request(std::function<void()> load);
  void Reset() { attempt_ = 0; }
  int Attempt() const { return attempt_; }
  // Drops every wait still running; their loads are never issued.
  void StopAll() { waits_.StopAll(); }
  size_t Pending() const { return waits_.Count(); }

 private:
  engine::Routine WaitThenLoad(float seconds, std::function<void()> load);

  std::string logPrefix_;
  int attempt_ = 0;
  engine::RoutineGroup waits_;
};

}  // namespace presswork
