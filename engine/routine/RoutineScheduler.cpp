#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {

// Frame times summed in binary floating point, and float seconds widened to double, land a hair
// short of a decimal target (ten frames of 0.1 s are not 1.0 s). A wait counts as over this close
// to its target: far below any frame time, above the rounding of hours of play.
double Tolerance(double seconds) { return 1e-6 + seconds * 1e-7; }

}  // namespace

namespace detail {

void Suspend(PromiseBase& promise, coro::coroutine_handle<> frame, const Wait& wait) {
  promise.scheduler->Suspend(promise.slot, frame, wait);
}

void StopRunning(PromiseBase& promise) { promise.scheduler->StopSlot(promise.slot); }

void ContinueWith(PromiseBase& promise, coro::coroutine_handle<> next) {
  RoutineScheduler::Slot& s = promise.scheduler->slots_[promise.slot];
  s.resume = next;
  s.continueNow = true;
}

}  // namespace detail

RoutineScheduler::RoutineScheduler() : slots_(1) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// ---------------------------------------------------------------- starting

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineOwner owner) {
  if (!routine.frame_) return {};
  // The routine's reference passes to the slot.
  auto frame = std::exchange(routine.frame_, {});
  return StartRoot(frame, frame.promise(), owner);
}

RoutineHandle RoutineScheduler::StartShared(coro::coroutine_handle<> frame, detail::PromiseBase& promise,
                                            RoutineOwner owner) {
  if (promise.started) {
    Log::Error("A task can be started only once; this one has already been started or awaited.");
    return {};
  }
  ++promise.refs;
  return StartRoot(frame, promise, owner);
}

RoutineHandle RoutineScheduler::StartRoot(coro::coroutine_handle<> frame, detail::PromiseBase& promise,
                                          RoutineOwner owner) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.resume = frame;
  s.root = frame;
  s.rootPromise = &promise;
  s.owner = owner.key_;
  s.state = SlotState::Waiting;
  s.stopRequested = false;
  ++live_;
  time_ = &Engine::Get().GetTime();
  promise.scheduler = this;
  promise.slot = index;
  promise.started = true;
  const RoutineHandle handle{index, s.generation};
  Run(index);
  return handle;
}

// ---------------------------------------------------------------- running

void RoutineScheduler::Run(uint32_t index) {
  Slot* s = &slots_[index];
  s->state = SlotState::Running;
  // A nested frame that ends asks for its awaiter to go on: resuming that from here, rather than
  // from inside the ended frame, keeps the stack flat and lets the awaiter free the ended frame.
  do {
    s->continueNow = false;
    s->wait = detail::WaitKind::None;
    s->resume.resume();
    s = &slots_[index];  // the body may have started routines, growing the slot list
  } while (s->continueNow && !s->stopRequested);
  if (s->stopRequested || s->rootPromise->finished) {
    Finish(index);
    return;
  }
  s->state = SlotState::Waiting;
}

void RoutineScheduler::Suspend(uint32_t index, coro::coroutine_handle<> frame, const detail::Wait& wait) {
  Slot& s = slots_[index];
  if (s.stopRequested) return;  // destroyed as soon as it is back in Run
  s.resume = frame;
  s.wait = wait.kind;
  RoutinePhase phase = RoutinePhase::Update;
  const double seconds = wait.seconds > 0 ? wait.seconds : 0.0;  // negative and NaN wait no time
  switch (wait.kind) {
    case detail::WaitKind::None:
      return;
    case detail::WaitKind::FixedUpdate:
      phase = RoutinePhase::FixedUpdate;
      break;
    case detail::WaitKind::EndOfFrame:
      phase = RoutinePhase::EndOfFrame;
      break;
    case detail::WaitKind::NextFrame:
      s.target = static_cast<double>(time_->frameCount + 1);
      break;
    case detail::WaitKind::GameTime:
      s.target = time_->time + seconds - Tolerance(seconds);
      break;
    case detail::WaitKind::RealTime:
      s.target = time_->unscaledTime + seconds - Tolerance(seconds);
      break;
    case detail::WaitKind::Predicate:
      s.check = wait.check;
      s.context = wait.context;
      break;
    case detail::WaitKind::Task:
      s.context = wait.context;
      waiting_[kTaskList].push_back({index, s.generation});
      return;
  }
  waiting_[static_cast<int>(phase)].push_back({index, s.generation});
}

void RoutineScheduler::Resume(RoutinePhase phase) {
  time_ = &Engine::Get().GetTime();
  const int p = static_cast<int>(phase);
  Pass(p);
  // Awaiters of tasks go last, so a task that finished anywhere in the frame so far wakes them
  // in this frame's Update.
  if (phase == RoutinePhase::Update) Pass(kTaskList);
}

void RoutineScheduler::Pass(int which) {
  std::vector<Entry>& list = waiting_[which];
  // Only what waited before the pass began is visited; entries added meanwhile sit past
  // `count` and wait for the next pass.
  const size_t count = list.size();
  if (count == 0 || inPass_[which]) return;
  inPass_[which] = true;
  const TimeState& time = *time_;
  const double frame = static_cast<double>(time.frameCount);
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    const Entry e = list[i];
    Slot& s = slots_[e.index];
    if (s.generation != e.generation || s.state != SlotState::Waiting) continue;  // stopped
    bool over = true;
    switch (s.wait) {
      case detail::WaitKind::NextFrame:
        over = frame >= s.target;
        break;
      case detail::WaitKind::GameTime:
        over = time.time >= s.target;
        break;
      case detail::WaitKind::RealTime:
        over = time.unscaledTime >= s.target;
        break;
      case detail::WaitKind::Predicate: {
        // The predicate is user code that may stop this very routine: hold off destroying the
        // frame it lives in until it has returned.
        s.state = SlotState::Running;
        over = s.check(s.context);
        Slot& after = slots_[e.index];
        if (after.stopRequested) {
          Finish(e.index);
          continue;
        }
        after.state = SlotState::Waiting;
        break;
      }
      case detail::WaitKind::Task: {
        const auto& task = *static_cast<const detail::PromiseBase*>(s.context);
        if (task.abandoned && !task.finished) {
          Finish(e.index);  // the awaited task will never finish: neither will its awaiter
          continue;
        }
        over = task.finished;
        break;
      }
      default:
        break;
    }
    if (over) Run(e.index);
    else list[kept++] = e;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
  inPass_[which] = false;
}

// ---------------------------------------------------------------- stopping

bool RoutineScheduler::Live(RoutineHandle handle) const {
  if (handle.index == 0 || handle.index >= slots_.size()) return false;
  const Slot& s = slots_[handle.index];
  return s.generation == handle.generation && s.state != SlotState::Free;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Live(handle)) StopSlot(handle.index);
}

void RoutineScheduler::StopSlot(uint32_t index) {
  Slot& s = slots_[index];
  if (s.state == SlotState::Running) {
    s.stopRequested = true;  // its frame is on the stack; Run destroys it once it suspends
    return;
  }
  Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
  Slot& s = slots_[index];
  const coro::coroutine_handle<> root = s.root;
  detail::PromiseBase& promise = *s.rootPromise;
  const uint32_t generation = s.generation + 1;
  // Free the slot before destroying the frame: destructors of its locals may start or stop
  // routines, and must find it gone.
  s = Slot{};
  s.generation = generation;
  freeSlots_.push_back(index);
  --live_;
  if (!promise.finished) promise.abandoned = true;
  detail::Release(root, promise);
}

void RoutineScheduler::StopAll(RoutineOwner owner) {
  if (live_ == 0) return;
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.state != SlotState::Free && !s.stopRequested && s.owner == owner.key_) StopSlot(i);
  }
}

void RoutineScheduler::StopAll() {
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.state != SlotState::Free && !s.stopRequested) StopSlot(i);
  }
}

// ---------------------------------------------------------------- queries

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return Live(handle) && !slots_[handle.index].stopRequested;
}

RoutineOwner RoutineScheduler::OwnerOf(RoutineHandle handle) const {
  RoutineOwner owner;
  if (IsRunning(handle)) owner.key_ = slots_[handle.index].owner;
  return owner;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (uint32_t i = 1; i < slots_.size(); ++i) n += slots_[i].state != SlotState::Free && !slots_[i].stopRequested;
  return n;
}

size_t RoutineScheduler::Count(RoutineOwner owner) const {
  size_t n = 0;
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    n += s.state != SlotState::Free && !s.stopRequested && s.owner == owner.key_;
  }
  return n;
}

}  // namespace engine
