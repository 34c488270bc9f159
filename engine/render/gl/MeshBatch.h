#pragma once
// Instanced drawing of the procedural primitives: instances are gathered per primitive, opaque
// ones drawn first (one draw per primitive), translucent ones after them, far to near, again
// one draw per primitive. Buffers grow to the largest frame and are then reused.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/MeshLibrary.h"

#include "engine/render/ChangedArea.h"

namespace engine::gl {

struct MeshInstance {
  float position[3];
  float rotation[4];
  float size[3];
  float color[4];
  float params[4];  // emission, stripes per unit, stripe offset, unused
};

struct MeshDrawSettings {
  float viewProj[16];
  float light[3];  // direction the light travels, normalised
  float eye[3];
  float fogStart, fogEnd;
  float fogColor[3];
};

class MeshBatch {
 public:
  MeshBatch() = default;
  ~MeshBatch();
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;

  bool Init();
  void Clear();
  void Add(Primitive primitive, const MeshInstance& instance, bool translucent, float distanceSquared);
  // Sorts the translucent instances; call once after the last Add of a frame.
  void Finish();
  // Returns the number of draw calls issued.
  int Draw(const MeshDrawSettings& settings);

  size_t Count() const;
  size_t TranslucentCount() const { return translucent_.size(); }
  // Folds the frame's instances into a running hash (for skipping identical frames).
  uint64_t Hash(uint64_t h) const;
  // Adds to area where this frame's instances differ from the ones kept by KeepAsLast (the
  // whole screen when their numbers differ); call after Finish.
  void AddChanges(const float viewProj[16], ChangedArea& area) const;
  void KeepAsLast();

 private:
  static constexpr size_t kPrimitives = static_cast<size_t>(Primitive::Count);
  struct Translucent {
    float key;
    Primitive primitive;
    MeshInstance instance;
  };
  struct Geometry {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  void BindInstances(size_t firstInstance);

  uint32_t program_ = 0;
  int viewProj_ = -1, light_ = -1, eye_ = -1, fog_ = -1, fogColor_ = -1;
  uint32_t instanceVbo_ = 0;
  size_t capacity_ = 0;
  std::array<Geometry, kPrimitives> geometry_{};
  std::array<std::vector<MeshInstance>, kPrimitives> opaque_;
  std::vector<Translucent> translucent_;
  // Upload order: opaque per primitive, then translucent grouped per primitive (sorted within).
  std::vector<MeshInstance> upload_;
  std::array<size_t, kPrimitives> translucentCount_{};
  std::vector<MeshInstance> last_;
  std::array<size_t, kPrimitives> lastOpaqueCount_{}, lastTranslucentCount_{};
  mutable std::vector<engine::KeyedPart> lastKeys_, keys_;
};

}  // namespace engine::gl
