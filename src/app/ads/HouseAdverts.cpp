/*
 * Builds the locally drawn adverts, each on an overlay canvas of its own under the given parent.
 * The full-screen advert counts down in Update, reveals its close button at zero, and on a press
 * destroys itself and calls back to its creator. The banner measures its strip while enabled and
 * publishes the height as the safe areas' bottom reserve, returning it to zero when disabled. The
 * medium rectangle has no behaviour beyond its click callback.
 */
#include "src/app/ads/HouseAdverts.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "src/app/windows/InterfaceBuilders.h"

namespace presswork {

namespace {

using engine::SceneObject;
using ui::Child;
using ui::Label;

// Above every window and pop-up; only the opening loading screen (1000) is drawn over them.
constexpr int kFullScreenOrder = 900;
// Below kFullScreenOrder, so a full-screen advert covers a banner that is still showing.
constexpr int kBannerOrder = 800;

SceneObject& Canvas(engine::Transform& parent, std::string name, int order) {
  SceneObject& root = SceneObject::Create(std::move(name), &parent);
  ui::FullScreenCanvas(root, order, engine::RenderMode::ScreenSpaceOverlay);
  return root;
}

engine::Button& TextButton(SceneObject& parent, std::string name, std::string_view text, engine::Vector2 anchor,
                           engine::Vector2 size) {
  SceneObject& o = Child(parent, name, anchor, size);
  o.AddComponent<engine::Image>().SetColor({0.2f, 0.6f, 0.3f, 1});
  auto& button = o.AddComponent<engine::Button>();
  // The label is inset by 10 units on each side: a 480 x 170 button gets a 460 x 150 label.
  Label(o, name + "Text", text, {0.5f, 0.5f}, {size.x - 20, size.y - 20}, 64);
  return button;
}

}  // namespace

HouseAdvert& HouseAdvert::Create(engine::Transform& parent, const std::string& kind, float seconds,
                                 std::function<void()> closed) {
  SceneObject& root = Canvas(parent, "HouseAdvert", kFullScreenOrder);
  // The backdrop takes every touch: nothing of the game below can be reached.
  SceneObject& backdrop = SceneObject::Create("Backdrop", &root.GetTransform());
  engine::RectTransform::Ensure(backdrop).Stretch();
  backdrop.AddComponent<engine::Image>().SetColor({0.08f, 0.1f, 0.18f, 1});
  Label(root, "Title", kTitle, {0.5f, 0.78f}, {900, 200}, 120);
  Label(root, "Kind", kind, {0.5f, 0.68f}, {900, 100}, 56);
  engine::Text& countdown = Label(root, "CountdownText", "", {0.5f, 0.5f}, {600, 260}, 200);
  engine::Button& close = TextButton(root, "CloseButton", "CLOSE", {0.5f, 0.3f}, {480, 170});
  close.GetSceneObject().SetActive(false);
  auto& advert = root.AddComponent<HouseAdvert>(kind, seconds, &countdown, &close.GetSceneObject());
  advert.closed_ = std::move(closed);
  // The listener holds a Ref and tests it before use, so it does not rely on the advert still
  // existing.
  close.onClick.AddListener([a = engine::Ref<HouseAdvert>(&advert)] {
    if (a) a->Close();
  });
  // Sets the first state at once; with a duration of zero the close button shows immediately.
  advert.Refresh();
  return advert;
}

void HouseAdvert::Update() {
  if (secondsLeft_ <= 0) return;
  secondsLeft_ = std::max(0.0f, secondsLeft_ - engine::Time::UnscaledDeltaTime());
  Refresh();
}

void HouseAdvert::Refresh() {
  // Rounds up, so 4.2 seconds reads "5" and "1" stays until the time has run out, when the text
  // becomes empty.
  if (engine::Text* text = countdown_.Get())
    text->SetText(Closable() ? std::string() : std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
  if (engine::SceneObject* button = closeButton_.Get(); button && button->ActiveSelf() != Closable())
    button->SetActive(Closable());
}

void HouseAdvert::Close() {
  // Does nothing during the countdown or on a second call, so the callback runs at most once.
  if (!Closable() || closed) return;
  closed = true;
  // Moved to a local first, because the member belongs to the object about to be destroyed.
  auto done = std::move(closed_);
  engine::Destroy(GetSceneObject());
  if (done) done();
}

BannerStrip& BannerStrip::Create(engine::Transform& parent, std::function<void()> clicked) {
  SceneObject& root = Canvas(parent, "BannerAdvert", kBannerOrder);
  SceneObject& strip = SceneObject::Create("Strip", &root.GetTransform());
  auto& rt = engine::RectTransform::Ensure(strip);
  // Anchored to both bottom corners with no extra width, the strip spans its parent; the bottom
  // pivot makes it grow upwards from the edge.
  rt.SetAnchors({0, 0}, {1, 0});
  rt.SetPivot({0.5f, 0});
  rt.SetSizeDelta({0, kHeight});
  rt.SetAnchoredPosition({0, 0});
  strip.AddComponent<engine::Image>().SetColor({0.95f, 0.95f, 0.9f, 1});
  strip.AddComponent<engine::Button>().onClick.AddListener(std::move(clicked));
  Label(strip, "BannerText", "Advert - Presswork house banner", {0.5f, 0.5f}, {1000, 110}, 44)
      .SetColor({0.1f, 0.1f, 0.1f, 1});
  return root.AddComponent<BannerStrip>(&rt);
}

void BannerStrip::Reserve() {
  // The reserve is in screen pixels while kHeight is in layout units, so the laid-out rectangle is
  // measured. A missing strip reserves nothing.
  const engine::RectTransform* strip = strip_.Get();
  const float height = strip ? strip->ScreenRect().height : 0;
  // Runs every LateUpdate, so the reserve is set only when the height differs.
  if (engine::SafeArea::BottomReserve() != height) engine::SafeArea::SetBottomReserve(height);
}

void BannerStrip::OnDisable() { engine::SafeArea::SetBottomReserve(0); }

engine::SceneObject& CreateMRecAdvert(engine::Transform& parent, std::function<void()> clicked) {
  SceneObject& root = Canvas(parent, "MRecAdvert", kBannerOrder);
  SceneObject& box = Child(root, "Box", {0.5f, 0.5f}, {900, 750});
  box.AddComponent<engine::Image>().SetColor({0.95f, 0.95f, 0.9f, 1});
  box.AddComponent<engine::Button>().onClick.AddListener(std::move(clicked));
  Label(box, "MRecText", "Advert", {0.5f, 0.5f}, {800, 200}, 80).SetColor({0.1f, 0.1f, 0.1f, 1});
  return root;
}

}  // namespace presswork
