#pragma once
// The version gate as a package of its own, declared after the others so that it runs last, as
// the last step of the revenue package would: whether or not adverts are built, an unplayable
// version never reaches the game.

#include <string>

#include "engine/core/Template.h"
#include "src/sdk/core/IZephelPackage.h"

namespace presswork {

struct ForcedUpdateData {
  std::string appStoreID;
  engine::Template window;  // the update window; its root holds a ForcedUpdateWindowController
};

class ForcedUpdatePackage final : public IZephelPackage {
 public:
  static constexpr int kPriority = 3;

  explicit ForcedUpdatePackage(ForcedUpdateData data) : data_(std::move(data)) {}

  int Priority() const override { return kPriority; }
  engine::Task<> Initialize() override;
  void DeInitialize() override {}

 private:
  ForcedUpdateData data_;
};

}  // namespace presswork
