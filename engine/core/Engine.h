#pragma once
// The engine instance: owns time, scenes, the component life cycle, routines, tweens and
// physics, and runs the frame. One engine exists at a time (tests make one per case).
//
// A frame, in order (see Frame()):
//   1. time        advance real and game clocks
//   2. scene loads complete asynchronous loads requested on an earlier frame
//   3. input       the platform's queued input is delivered (pre-update hooks)
//   4. fixed steps FixedUpdate, then routines waiting for the fixed step, per step
//   5. start       Start of components enabled since the last frame, in priority order
//   6. update      Update, then routines waiting on frames, seconds or predicates
//   7. tweens      normal-phase tweens
//   8. late update LateUpdate, then late-phase tweens
//   9. end of frame routines waiting for the end of the frame
//  10. destroy     deferred destruction
//  11. render      post-frame hooks (the renderer, when there is one); the audio device's update

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/EngineLocal.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"

namespace engine {

class Lifecycle;
class SceneManager;
class RoutineScheduler;
class TweenManager;
class PhysicsWorld;
class Platform;
class AudioDevice;

class Engine {
 public:
  // Without a platform, a headless one with default device facts is made.
  Engine();
  explicit Engine(std::unique_ptr<Platform> platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  void Frame(double realDeltaSeconds);

  // Application life cycle, sent to every awake component on an active object.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  // Sends OnApplicationQuit, then destroys every scene. The engine stays usable for queries.
  void Quit();
  bool HasQuit() const { return quit_; }

  TimeState& GetTime() { return time_; }
  SceneManager& Scenes() { return *scenes_; }
  Lifecycle& GetLifecycle() { return *lifecycle_; }
  RoutineScheduler& Routines() { return *routines_; }
  TweenManager& Tweens() { return *tweens_; }
  PhysicsWorld& Physics() { return *physics_; }
  Platform& GetPlatform() { return *platform_; }
  // Where sound and vibration go: a null device (which records them) until a client sets its own.
  AudioDevice& Audio() { return *audio_; }
  void SetAudioDevice(std::unique_ptr<AudioDevice> device);
  // Run-wide state of the layers above, made on first use and destroyed with the engine
  // (after every scene is gone).
  template <class T>
  T& Local() {
    return locals_.Get<T>();
  }
  template <class T>
  T* FindLocal() {
    return locals_.Find<T>();
  }

  // Hooks for layers above the core: input delivery before the fixed steps, and rendering
  // after the frame.
  Signal<> preUpdate;
  Signal<> postFrame;

 private:
  void Broadcast(const std::function<void(class Component&)>& fn);

  TimeState time_;
  std::unique_ptr<Platform> platform_;
  // Outlives the scenes, whose audio sources stop their voices as they go.
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Lifecycle> lifecycle_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<SceneManager> scenes_;
  EngineLocals locals_;
  double fixedAccumulator_ = 0;
  bool sentFirstUnpause_ = false;
  bool quit_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
