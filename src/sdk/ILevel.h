#pragma once
// A level as the level system and the SDK's level reports see it: its controller's class and its
// name. The shell's level data implements it.

#include <string>

namespace presswork {

class ILevel {
 public:
  virtual ~ILevel() = default;
  // The class name of the controller that loads this level.
  virtual const std::string& LevelControllerType() const = 0;
  virtual const std::string& ID() const = 0;
  virtual void SetID(std::string id) = 0;
};

}  // namespace presswork
