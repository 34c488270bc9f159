#pragma once
// The stamp under a print head: each print its machine makes drives it down onto the sheet at
// once, and it eases back up into the head, where it is put away (not drawn) until the next
// print. It only moves and shows its own object, so nothing a print credits depends on it.

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace presswork {

class PrintStamp : public engine::Component {
 public:
  static constexpr float kReturnSeconds = 0.24f;

  PrintStamp() = default;
  PrintStamp(float restY, float strikeY) : restY_(restY), strikeY_(strikeY) {}

  // A print just landed: the pad is on the sheet now.
  void Strike();
  bool IsStriking() const { return striking_; }
  // 0 at rest in the head, 1 on the sheet.
  float Depth() const;

  void OnEnable() override { Place(); }
  void Update() override;
  void OnDisable() override;

 private:
  void Place();

  float restY_ = 0;
  float strikeY_ = 0;
  float elapsed_ = kReturnSeconds;
  bool striking_ = false;
  engine::MeshRenderer* mesh_ = nullptr;  // on the same object, found at the first placing
};

}  // namespace presswork
