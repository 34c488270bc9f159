/*
 * Dresses a print machine for the active currency: SetMaterial picks the opaque or transparent
 * material and gives it to each linked mesh, while SetCurrencyWidthAndChanges reapplies it and
 * then fits mesh, scale and height to the sheet size.
 */
#include "src/production/PrintMachineRenderer.h"

#include "engine/core/SceneObject.h"
#include "src/economy/CurrencySystem.h"

namespace presswork {

CurrencySystem* PrintMachineRenderer::Currencies() { return Vantor::GetSystem(_currencySystem); }

void PrintMachineRenderer::SetMaterial(bool isOpaque) {
  // Stored before the early returns, so a state set while no material can be found is still
  // applied by the next OnEnable or resize.
  _isCurrentMatiralOpaque = isOpaque;
  const CurrencySystem* currencies = Currencies();
  if (!links_.materials || !currencies) return;
  auto it = links_.materials->find(currencies->ActiveCurrencyType());
  if (it == links_.materials->end()) return;
  const std::string& material = isOpaque ? it->second._opaqueMaterial : it->second._transparentMaterial;
  if (links_.meshRenderer) links_.meshRenderer->material = material;
  if (links_.bitcoinAdditionalMeshRenderer) links_.bitcoinAdditionalMeshRenderer->material = material;
  if (links_.stampMeshRenderer) links_.stampMeshRenderer->material = material;
}

void PrintMachineRenderer::SetCurrencyWidthAndChanges(float width, float height, CurrencyType type) {
  SetMaterial(_isCurrentMatiralOpaque);
  const bool fourth = type == CurrencyType::FourthCurrency;
  if (engine::MeshRenderer* mesh = links_.meshRenderer) {
    mesh->mesh = fourth ? links_.moneyMesh : links_.bitcoinMesh;
    const CurrencySystem* currencies = Currencies();
    const float moneyHeight = currencies ? currencies->MoneyHeight() : 0;
    engine::Transform& t = mesh->GetTransform();
    engine::Vector3 scale = t.LocalScale();
    scale.x = width * 0.5f;
    // A sheet as high as the money sheet gives 0.8, one 1.5 times as high gives 1.2. With no known
    // money height the old depth scale stays, which avoids dividing by zero.
    if (moneyHeight > 0) scale.z = height / moneyHeight * 0.8f;
    t.SetLocalScale(scale);
    engine::Vector3 p = t.LocalPosition();
    p.y = fourth ? 0 : -0.12f;
    t.SetLocalPosition(p);
  }
  if (links_.bitcoinAdditionalMeshRenderer) links_.bitcoinAdditionalMeshRenderer->GetSceneObject().SetActive(!fourth);
}

}  // namespace presswork
