#pragma once
// The look of a print machine: opaque while open, transparent while only offered, in the active
// currency's materials, and wider for the upgraded currencies' sheets.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "src/economy/CurrencyType.h"

namespace presswork {

class CurrencySystem;

struct PrintMachineRendererMaterials {
  std::string _opaqueMaterial;
  std::string _transparentMaterial;
};
using PrintMachineRendererDictionary = std::map<CurrencyType, PrintMachineRendererMaterials>;

class PrintMachineRenderer : public engine::Component {
 public:
  struct Links {
    const PrintMachineRendererDictionary* materials = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;
    engine::MeshRenderer* bitcoinAdditionalMeshRenderer = nullptr;  // shown for the upgraded currencies
    engine::MeshRenderer* stampMeshRenderer = nullptr;  // in the machine's material, ghostly while offered
    std::string moneyMesh;
    std::string bitcoinMesh;
  };

  PrintMachineRenderer() = default;
  explicit PrintMachineRenderer(Links links) : links_(std::move(links)) {}

  void SetMaterial(bool isOpaque);
  void SetCurrencyWidthAndChanges(float width, float height, CurrencyType currencyType);
  bool IsOpaque() const { return _isCurrentMatiralOpaque; }

  void OnEnable() override { SetMaterial(_isCurrentMatiralOpaque); }

 private:
  CurrencySystem* Currencies();

  Links links_;
  engine::Ref<CurrencySystem> _currencySystem;
  bool _isCurrentMatiralOpaque = true;
};

}  // namespace presswork
