#pragma once
// What the world shows where the meta layer stands while no layer exists: its visuals come back
// when a layer is released and go away when one is created, and while they are shown their
// texts read "The City is Loading" with a dot more every second, starting again every four.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace presswork {

struct MetaCreatedEvent;
struct MetaReleasedEvent;

class MetaPlaceHolder : public engine::Component {
 public:
  static constexpr std::string_view TEXT = "The City is Loading";

  MetaPlaceHolder() = default;
  // renderersParent: the visuals, a child object (the placeholder itself stays active).
  MetaPlaceHolder(std::vector<engine::Text*> worldTexts, engine::SceneObject* renderersParent);

  // TEXT followed by the dots shown at the game clock's second: 0 to 3 dots.
  static std::string_view LoadingText(double gameSeconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnMetaCreated(MetaCreatedEvent& e);
  void OnMetaReleased(MetaReleasedEvent& e);

  std::vector<engine::Ref<engine::Text>> _worldTexts;  // authored
  engine::Ref<engine::SceneObject> _renderersParentGO;  // authored
  int shownDots_ = -1;  // the texts already read this; -1 = not yet set
};

}  // namespace presswork
