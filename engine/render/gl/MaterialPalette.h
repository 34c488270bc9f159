#pragma once
// How the first renderer shows a mesh renderer without art: a box of a size chosen by the mesh
// name and a colour chosen by the material name. Names the tables do not know get a unit box
// and a colour hashed from the name, so an unknown part is still visible and keeps its colour
// from run to run.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Vector.h"

namespace engine::gl {

struct MaterialLook {
  Color color;
  bool translucent = false;
};

class MaterialPalette {
 public:
  // Cached per name: the prefix rules run once per distinct name.
  const MaterialLook& Look(const std::string& materialName);
  const Vector3& BoxSize(const std::string& meshName);

  static MaterialLook LookFor(std::string_view materialName);
  // A stand-in colour for a UI sprite until sprites are drawn: states and roles read from
  // the name (active, inactive, panel, hand), anything else a light hashed tint.
  const Color& SpriteTint(const std::string& spriteName);
  static Color SpriteTintFor(std::string_view spriteName);
  static Vector3 BoxSizeFor(std::string_view meshName);

 private:
  std::unordered_map<std::string, MaterialLook> looks_;
  std::unordered_map<std::string, Vector3> sizes_;
  std::unordered_map<std::string, Color> tints_;
};

}  // namespace engine::gl
