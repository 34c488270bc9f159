#pragma once
// The two tabs of the upgrade menu. The money tab shows the list of the active currency, the gold
// tab the list of the current meta layer; the last tab shown is saved and opened again at start.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace presswork {

class CurrencySystem;
class Saver;

enum class TabButton : int32_t { Money = 0, Gold = 1 };

class UpgradeLayoutTabControl : public engine::Component {
 public:
  static constexpr const char* showedUpgradeTabKey = "ShowedUpgradeTabKey";

  struct Parts {
    engine::SceneObject* goldUpgrade = nullptr;
    engine::SceneObject* livingTownMetaGoldUpgrade = nullptr;
    engine::SceneObject* moneyUpgrade = nullptr;
    engine::SceneObject* cryptoUpgrade = nullptr;
    engine::SceneObject* thirdCurrencyUpgrade = nullptr;
    engine::SceneObject* fourthCurrencyUpgrade = nullptr;
    engine::Color selectColor;
    engine::Color unselectColor;
    engine::Button* moneyButton = nullptr;
    engine::Button* goldButton = nullptr;
  };

  UpgradeLayoutTabControl() = default;
  explicit UpgradeLayoutTabControl(const Parts& parts);

  void MoneyTab();
  void GoldTab();
  TabButton ShownTab() const { return shownTab_; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  Saver* GetSaver();
  CurrencySystem* Currencies();
  void ColorTabs(bool moneySelected);

  engine::Ref<engine::SceneObject> goldUpgrade;                 // authored
  engine::Ref<engine::SceneObject> _livingTownMetaGoldUpgrade;  // authored
  engine::Ref<engine::SceneObject> moneyUpgrade;                // authored
  engine::Ref<engine::SceneObject> _cryptoUpgrade;              // authored
  engine::Ref<engine::SceneObject> _thirdCurrencyUpgrade;       // authored
  engine::Ref<engine::SceneObject> _fourthCurrencyUpgrade;      // authored
  engine::Color selectColor;                                    // authored
  engine::Color unselectColor;                                  // authored
  engine::Ref<engine::Button> moneyButton;                      // authored
  engine::Ref<engine::Button> goldButton;                       // authored
  engine::Ref<Saver> saver_;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::UiEvent<>::Token moneyToken_ = 0;
  engine::UiEvent<>::Token goldToken_ = 0;
  TabButton shownTab_ = TabButton::Money;
};

}  // namespace presswork
