// The UI's per-frame costs at the size of a game screen: ray casts over a few hundred
// graphics, a frame with pointer input through the event system, the layout pass, and texts
// that are set every frame. Heap allocations per iteration must be zero in steady state.

#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vector2;

engine::RectTransform& Node(const char* name, engine::Transform& parent, Vector2 min, Vector2 size) {
  engine::RectTransform& rt = engine::RectTransform::Ensure(engine::SceneObject::Create(name, &parent));
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(min);
  return rt;
}

// A 1080x1920 screen scaled from a 1080x1920 reference: a full-screen input surface, then
// `panels` panels in a grid, each with a group, a background, four buttons with an icon and a
// label: six graphics per panel and depth five, as a menu of upgrade rows is built.
void BuildScreen(int panels) {
  engine::Screen::SetSize(1080, 1920);
  engine::Canvas& input = engine::SceneObject::Create("input").AddComponent<engine::Canvas>();
  engine::RectTransform::Ensure(engine::SceneObject::Create("surface", &input.GetTransform())).Stretch();
  input.GetTransform().GetChild(0)->GetSceneObject().AddComponent<engine::Image>();

  engine::Canvas& canvas = engine::SceneObject::Create("hud").AddComponent<engine::Canvas>();
  canvas.SetSortingOrder(10);
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1080, 1920});
  for (int i = 0; i < panels; ++i) {
    const Vector2 at{static_cast<float>(i % 4) * 270, static_cast<float>(i / 4) * 160};
    engine::RectTransform& panel = Node("panel", canvas.GetTransform(), at, {260, 150});
    panel.GetSceneObject().AddComponent<engine::CanvasGroup>();
    panel.GetSceneObject().AddComponent<engine::Image>("panel_bg");
    for (int b = 0; b < 4; ++b) {
      engine::RectTransform& row = Node("row", panel.GetTransform(), {5, 5 + 36.0f * static_cast<float>(b)}, {250, 34});
      engine::RectTransform& button = Node("button", row.GetTransform(), {150, 0}, {100, 34});
      button.GetSceneObject().AddComponent<engine::Image>("button_bg");
      button.GetSceneObject().AddComponent<engine::Button>();
      if (b == 0) {
        Node("icon", button.GetTransform(), {2, 2}, {30, 30}).GetSceneObject().AddComponent<engine::Image>("icon");
      } else if (b == 1) {
        engine::RectTransform& label = Node("label", row.GetTransform(), {0, 0}, {140, 34});
        label.GetSceneObject().AddComponent<engine::Text>("<sprite=1>1.5k");
      }
    }
  }
}

void BM_UiRaycastAll(benchmark::State& state) {
  engine::Engine engine;
  BuildScreen(static_cast<int>(state.range(0)));
  engine.Frame(1.0 / 60.0);
  std::vector<engine::RaycastResult> hits;
  hits.reserve(64);
  engine::EventSystem& events = engine::EventSystem::Current();
  for (int i = 0; i < 64; ++i) events.RaycastAll({static_cast<float>(i * 17 % 1080), static_cast<float>(i * 29 % 1920)}, hits);
  size_t n = 0, total = 0;
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    const Vector2 p{static_cast<float>(n * 17 % 1080), static_cast<float>(n * 29 % 1920)};
    ++n;
    total += events.RaycastAll(p, hits);
  }
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;
  const double casts = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(allocs) / casts;
  state.counters["hits_per_cast"] = static_cast<double>(total) / casts;
}
BENCHMARK(BM_UiRaycastAll)->ArgName("panels")->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);

// One frame with a pointer gesture in it: down, moves that become a drag, up (a click on
// alternate frames), through the input phase and the layout pass.
void BM_UiFrameWithPointer(benchmark::State& state) {
  engine::Engine engine;
  BuildScreen(48);
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);
  int frame = 0;
  auto gesture = [&] {
    const Vector2 p{static_cast<float>(160 + (frame % 4) * 270), static_cast<float>(20 + (frame % 24) * 40)};
    engine::Input::QueuePointerDown(0, p);
    if (frame % 2) engine::Input::QueuePointerMove(0, {p.x, p.y + 40});
    engine::Input::QueuePointerUp(0, frame % 2 ? Vector2{p.x, p.y + 40} : p);
    ++frame;
    engine.Frame(1.0 / 60.0);
  };
  for (int i = 0; i < 64; ++i) gesture();  // pointer data and scratch lists at their size
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) gesture();
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;
  state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiFrameWithPointer)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutPass(benchmark::State& state) {
  engine::Engine engine;
  BuildScreen(48);
  engine.Frame(1.0 / 60.0);
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) engine::Canvas::ForceUpdateCanvases();
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;
  state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiLayoutPass)->Unit(benchmark::kMicrosecond);

// A label set every frame, as counters do: an unchanged string costs a comparison; a changed
// one a parse into the reused buffers.
void BM_UiTextSetAndRead(benchmark::State& state) {
  engine::Engine engine;
  engine::Text& text = engine::SceneObject::Create("label").AddComponent<engine::Text>();
  const bool changing = state.range(0) != 0;
  const std::string a = "<size=150%><sprite=3><size=100%> 12.5k/sec", b = "<size=150%><sprite=3><size=100%> 12.6k/sec";
  text.SetText(b);
  text.PlainText();
  size_t n = 0, chars = 0;
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    text.SetText(changing && (n++ % 2) ? b : a);
    chars += text.PlainText().size();
  }
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;
  benchmark::DoNotOptimize(chars);
  state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiTextSetAndRead)->ArgName("changing")->Arg(0)->Arg(1);

}  // namespace
