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
  static Vector3 BoxSizeFor(std::string_view meshName);

 private:
  std::unordered_map<std::string, MaterialLook> looks_;
  std::unordered_map<std::string, Vector3> sizes_;
};

}  // namespace engine::gl
