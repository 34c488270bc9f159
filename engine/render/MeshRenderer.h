#pragma once
// What a mesh looks like: which procedural mesh, which material, a texture offset for scrolling
// materials and a tint. Game code sets these; the renderer draws whatever is enabled on an active
// object. Mesh and material are names the renderer maps to its own procedural assets.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::string meshName, std::string materialName = {})
      : mesh(std::move(meshName)), material(std::move(materialName)) {}

  std::string mesh;
  std::string material;
  Vector2 textureOffset;
  Color color = Color::White();
};

// A text drawn in the world (a label over a machine, the amount on a sheet).
class TextMesh : public Component {
 public:
  std::string text;
  Color color = Color::White();
  std::string material;
  // True: the text stands facing the camera, in front of whatever it labels. False: it lies on
  // the surface its object's up axis points out of (an amount printed on a sheet), turned to
  // read from the camera's side, so whatever lies on top of that surface hides it.
  bool faceCamera = true;
};

// A particle emitter reduced to what game code asks of it: emit a burst now. The renderer turns
// pending particles into its own short-lived sprites; headless runs only count them.
class ParticleSystem : public Component {
 public:
  void Emit(int count) {
    if (count <= 0) return;
    pending_ += count;
    emitted_ += count;
  }
  // Particles emitted since the renderer last took them.
  int TakePending() {
    const int n = pending_;
    pending_ = 0;
    return n;
  }
  long long EmittedTotal() const { return emitted_; }

 private:
  int pending_ = 0;
  long long emitted_ = 0;
};

}  // namespace engine
