#pragma once
// The UI's per-engine state: the registries of canvases, graphics and safe areas, the input
// state and queue, and the event system. Made on first use and hooked to the engine's
// preUpdate, where it runs the input phase. Internal to engine/ui: the game uses Input,
// EventSystem, Canvas and the components.

#include <cstdint>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutWatch.h"

namespace engine {

class Canvas;
class Engine;
class Graphic;
class SafeArea;
class ScaleToFit;

class InputState {
 public:
  struct Queued {
    enum class Kind : uint8_t { Pointer, Key } kind = Kind::Pointer;
    PointerAction action = PointerAction::Down;
    Key key = Key::None;
    bool down = false;
    int pointerId = 0;
    Vector2 position;
  };

  void Queue(const Queued& e);
  // Ends the previous frame's transitions (keys and buttons that went down or up, lifted
  // touches) and takes the queue for processing.
  void BeginFrame(std::vector<Queued>& taken);
  void Apply(const Queued& e);

  uint8_t keyHeld[static_cast<size_t>(Key::Count)] = {};
  uint8_t keyDown[static_cast<size_t>(Key::Count)] = {};
  uint8_t keyUp[static_cast<size_t>(Key::Count)] = {};
  bool mouseHeld[3] = {}, mouseDown[3] = {}, mouseUp[3] = {};
  Vector2 mousePosition;
  std::vector<Touch> touches;

 private:
  Touch* FindTouch(int id);
  void MouseButton(int button, bool down);

  std::vector<Queued> queue_;
  int mouseTouch_ = -1;  // the touch that reads as the left mouse button, or -1
};

class UiRuntime {
 public:
  UiRuntime();
  ~UiRuntime();
  UiRuntime(const UiRuntime&) = delete;
  UiRuntime& operator=(const UiRuntime&) = delete;

  static UiRuntime& Get();   // the current engine's, made on first use
  static UiRuntime* Find();  // null if the UI was never used

  // The input phase: input transitions, layout, then the queued events in order.
  void RunInputPhase();
  // Safe areas, then every root canvas's tree, then the panels that shrink to fit. A tree (and
  // its safe areas) is passed over while nothing it reads has changed since it was last laid
  // out and that changed nothing, unless everything is asked for.
  void UpdateLayout(bool everything = false);

  InputState input;
  EventSystem events;
  std::vector<Canvas*> canvases;
  std::vector<Graphic*> graphics;
  std::vector<SafeArea*> safeAreas;
  float safeAreaBottomReserve = 0;  // screen pixels kept clear at the bottom (SafeArea)
  std::vector<ScaleToFit*> scalesToFit;

 private:
  Engine* engine_;
  Signal<>::Token token_ = 0;
  std::vector<InputState::Queued> processing_;
  LayoutWatch layoutWatch_;
  bool inInputPhase_ = false;
};

}  // namespace engine
