#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : Engine(std::make_unique<HeadlessPlatform>()) {}

Engine::Engine(std::unique_ptr<Platform> platform)
    : platform_(platform ? std::move(platform) : std::make_unique<HeadlessPlatform>()),
      audio_(std::make_unique<NullAudioDevice>()),
      lifecycle_(std::make_unique<Lifecycle>()),
      routines_(std::make_unique<RoutineScheduler>()),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<PhysicsWorld>()),
      previous_(g_current) {
  g_current = this;
  scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  // Tear down without the quit notice: tweens go first, while every object their callbacks
  // may touch still lives; then scenes go through the life cycle (OnDisable, OnDestroy) while
  // routines, tweens and physics still exist for them to call into.
  tweens_->KillAll();
  scenes_->UnloadAll();
  routines_->StopAll();
  tweens_->KillAll();
  scenes_.reset();
  locals_.Clear();
  g_current = previous_;
}

Engine& Engine::Get() { return *g_current; }
bool Engine::Exists() { return g_current != nullptr; }

void Engine::Frame(double realDeltaSeconds) {
  if (quit_) return;
  const double real = std::max(0.0, realDeltaSeconds);

  // 1. Time.
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(real);
  t.unscaledTime += real;
  // Game time accumulates in double from the double frame time, so long runs do not drift.
  const double scaled = std::min(real, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;

  // 2. Scene loads requested on earlier frames.
  scenes_->ProcessAsync(t.frameCount);

  // 3. Input and other pre-update hooks.
  preUpdate.Emit();

  // The first frame tells every component that the application runs (an un-pause notice).
  if (!sentFirstUnpause_) {
    sentFirstUnpause_ = true;
    NotifyPause(false);
  }

  // 4. Fixed steps on game time; components enabled since the last frame start first. The
  // accumulator carries the remainder to the next frame.
  lifecycle_->RunStarts();
  fixedAccumulator_ += scaled;
  while (fixedAccumulator_ >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    lifecycle_->RunFixedUpdate();
    routines_->Resume(RoutinePhase::FixedUpdate);
    t.inFixedStep = false;
  }

  // 5-6. Start (of components enabled during the fixed steps), Update, then routines.
  lifecycle_->RunStarts();
  lifecycle_->RunUpdate();
  routines_->Resume(RoutinePhase::Update);

  // 7-8. Tweens, late update, late tweens.
  tweens_->Update(TweenUpdatePhase::Normal, t.deltaTime, t.unscaledDeltaTime);
  lifecycle_->RunLateUpdate();
  tweens_->Update(TweenUpdatePhase::Late, t.deltaTime, t.unscaledDeltaTime);

  // 9-10. End of frame, then deferred destruction.
  routines_->Resume(RoutinePhase::EndOfFrame);
  lifecycle_->FlushDestroyed();

  // 11. Rendering, and the sound of the frame.
  postFrame.Emit();
  audio_->Update(real);
}

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
  audio_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void Engine::Broadcast(const std::function<void(Component&)>& fn) {
  // Snapshot first: a handler may create or destroy components.
  std::vector<Component*> found;
  ForEachSceneObject(false, [&](SceneObject& o) {
    for (const auto& c : o.Components())
      if (c->IsAwake() && !c->IsDestroying()) found.push_back(c.get());
    return false;
  });
  std::stable_sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
    return a->ExecutionPriority() < b->ExecutionPriority();
  });
  std::vector<ObjectId> ids;
  ids.reserve(found.size());
  for (Component* c : found) ids.push_back(c->Id());
  for (ObjectId id : ids)
    if (auto* c = static_cast<Component*>(ObjectTable::Get().Resolve(id))) fn(*c);
}

void Engine::NotifyPause(bool paused) {
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::NotifyFocus(bool focused) {
  Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
  if (quit_) return;
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
  quit_ = true;
  tweens_->KillAll();
  scenes_->UnloadAll();
  routines_->StopAll();
  tweens_->KillAll();
}

}  // namespace engine
