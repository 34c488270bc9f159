#pragma once
// A world object that can be tapped. The object needs a collider on the same scene object: the
// world input handler finds clickables by a ray from the main camera.

namespace presswork {

class IClickable {
 public:
  virtual void Click() = 0;

 protected:
  ~IClickable() = default;
};

}  // namespace presswork
