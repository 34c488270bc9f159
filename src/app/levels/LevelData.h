#pragma once
// Level data: the list of levels and what each needs to be brought up.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "src/sdk/ILevel.h"

namespace presswork {

class BaseLevel : public ILevel {
 public:
  const std::string& LevelControllerType() const override { return levelControllerType; }
  const std::string& ID() const override { return id; }
  void SetID(std::string value) override { id = std::move(value); }

 protected:
  explicit BaseLevel(std::string controllerType) : levelControllerType(std::move(controllerType)) {}
  std::string levelControllerType;
  std::string id;
};

class LevelData : public BaseLevel {
 public:
  LevelData() : BaseLevel("DefaultLevelController") {}
  explicit LevelData(std::string levelId, std::shared_ptr<engine::Template> controller = nullptr,
                     std::string controllerType = "DefaultLevelController")
      : BaseLevel(std::move(controllerType)), LevelController(std::move(controller)) {
    id = std::move(levelId);
  }
  // Optional template of a custom level controller, instantiated with the level.
  std::shared_ptr<engine::Template> LevelController;
};

class BonusLevelData : public BaseLevel {
 public:
  BonusLevelData() : BaseLevel("BonusLevelController") {}
};

struct AllLevels {
  std::vector<std::shared_ptr<BaseLevel>> Levels;
};

}  // namespace presswork
