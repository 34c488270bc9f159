#pragma once
// The adverts the game draws itself for the local ad service: the full-screen house advert
// ("Advert", a countdown in real seconds, then a close button), the banner strip along the
// bottom of the screen (every safe area stays clear of it while it shows) and the medium
// rectangle in the middle. Objects carry clear names for automation:
// "HouseAdvert/CountdownText", "HouseAdvert/CloseButton", "BannerAdvert/Strip", "MRecAdvert/Box".

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace presswork {

class HouseAdvert : public engine::Component {
 public:
  static constexpr const char* kTitle = "Advert";

  HouseAdvert(std::string kind, float seconds, engine::Text* countdown, engine::SceneObject* closeButton)
      : kind_(std::move(kind)), secondsLeft_(seconds), countdown_(countdown), closeButton_(closeButton) {}

  // A full-screen advert of that kind ("Rewarded", "Interstitial") under parent; closing it by
  // its button calls closed once.
  static HouseAdvert& Create(engine::Transform& parent, const std::string& kind, float seconds,
                             std::function<void()> closed);

  const std::string& Kind() const { return kind_; }
  float SecondsLeft() const { return secondsLeft_; }
  bool Closable() const { return secondsLeft_ <= 0; }
  void Close();

  void Start() override { Refresh(); }
  // Counts real time: the game's time stands still while the advert is up.
  void Update() override;

 private:
  void Refresh();

  std::string kind_;
  float secondsLeft_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::SceneObject> closeButton_;
  std::function<void()> closed_;
  bool closed = false;
};

// Keeps every safe area clear of the strip's height while it is shown.
class BannerStrip : public engine::Component {
 public:
  static constexpr float kHeight = 110;  // reference units of the 1080 x 1920 layout

  explicit BannerStrip(engine::RectTransform* strip) : strip_(strip) {}
  static BannerStrip& Create(engine::Transform& parent, std::function<void()> clicked);

  void OnEnable() override { Reserve(); }
  void LateUpdate() override { Reserve(); }
  void OnDisable() override;

 private:
  void Reserve();
  engine::Ref<engine::RectTransform> strip_;
};

// The medium rectangle, centred.
engine::SceneObject& CreateMRecAdvert(engine::Transform& parent, std::function<void()> clicked);

}  // namespace presswork
