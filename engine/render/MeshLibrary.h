#pragma once
// The procedural meshes the renderer draws for mesh names: each name is a compound of a few
// unit primitives (boxes, cylinders, gable prisms), each with a local offset, a size and a
// material slot. Names the library does not know are one unit box, so an unknown part is
// still visible. GL-free, so shapes and primitive geometry can be tested without a display.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Unit primitives centred on the origin, spanning -0.5..0.5 on each axis.
enum class Primitive : uint8_t {
  Box,
  Cylinder,  // axis along x, twelve flat facets
  Column,    // the same cylinder standing along y
  Prism,     // a gable: full width at the bottom (y -0.5), a ridge along z at the top
  Count
};

// Which colour of the material a part takes.
enum class MaterialSlot : uint8_t { Body, Accent, Dark, Glow };

struct MeshPart {
  Primitive primitive = Primitive::Box;
  Vector3 offset;  // local, in the mesh's units (scaled by the object's scale)
  Vector3 size{1, 1, 1};
  MaterialSlot slot = MaterialSlot::Body;
};

struct MeshShape {
  std::vector<MeshPart> parts;
};

struct MeshVertex {
  float position[3];
  float normal[3];
};

class MeshLibrary {
 public:
  // Cached per name: the rules run once per distinct name.
  const MeshShape& Shape(const std::string& meshName);
  static MeshShape ShapeFor(std::string_view meshName);

  // Flat-shaded geometry of a unit primitive: every face has its own vertices and normal.
  static void BuildPrimitive(Primitive primitive, std::vector<MeshVertex>& vertices, std::vector<uint16_t>& indices);
  static constexpr int kCylinderFacets = 12;

 private:
  std::unordered_map<std::string, MeshShape> shapes_;
};

}  // namespace engine
