/*
 * Flattens a frame's mesh instances into one array and draws each run that shares a primitive with
 * one instanced call. A frame goes Clear, Add, Finish, then Draw; Finish builds upload_, which
 * Count, Hash, AddChanges and Draw read. The opaque_ sizes and translucentCount_ cut upload_ into
 * runs, so they must keep matching it. KeepAsLast copies the frame for the next AddChanges to
 * compare against.
 */
#include "engine/render/gl/MeshBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/render/ChangedArea.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

MeshBatch::~MeshBatch() {
  if (program_) glDeleteProgram(program_);
  for (Geometry& g : geometry_) {
    GLuint buffers[] = {g.vbo, g.ibo};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &g.vao);
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool MeshBatch::Init() {
  program_ = LinkProgram(kMeshVertexShader, kMeshFragmentShader);
  if (!program_) return false;
  viewProj_ = glGetUniformLocation(program_, "uViewProj");
  light_ = glGetUniformLocation(program_, "uLight");
  eye_ = glGetUniformLocation(program_, "uEye");
  fog_ = glGetUniformLocation(program_, "uFog");
  fogColor_ = glGetUniformLocation(program_, "uFogColor");
  glGenBuffers(1, &instanceVbo_);
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  for (size_t p = 0; p < kPrimitives; ++p) {
    MeshLibrary::BuildPrimitive(static_cast<Primitive>(p), vertices, indices);
    Geometry& g = geometry_[p];
    g.indexCount = static_cast<int>(indices.size());
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Attributes 2 to 6 step once per instance rather than per vertex. Their pointers depend on
    // where a run begins, so BindInstances sets them before each draw.
    for (GLuint a = 2; a <= 6; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);
  return true;
}

// Empties the lists but keeps their memory. upload_ and translucentCount_ hold the old frame until
// the next Finish, so Finish is needed even when nothing was added.
void MeshBatch::Clear() {
  for (auto& list : opaque_) list.clear();
  translucent_.clear();
}

// The key is the negated squared distance, so an ascending sort gives far to near: squared
// distances 4 and 25 become -4 and -25, and -25 comes first. Opaque instances ignore the distance.
void MeshBatch::Add(Primitive primitive, const MeshInstance& instance, bool translucent, float distanceSquared) {
  if (translucent)
    translucent_.push_back({-distanceSquared, primitive, instance});
  else
    opaque_[static_cast<size_t>(primitive)].push_back(instance);
}

void MeshBatch::Finish() {
  std::sort(translucent_.begin(), translucent_.end(), [](const Translucent& a, const Translucent& b) { return a.key < b.key; });
  upload_.clear();
  for (const auto& list : opaque_) upload_.insert(upload_.end(), list.begin(), list.end());
  // One draw per primitive keeps the far-to-near order within each primitive, which is what
  // the overlapping translucent parts (print machine shells) need.
  for (size_t p = 0; p < kPrimitives; ++p) {
    translucentCount_[p] = 0;
    for (const Translucent& t : translucent_)
      if (static_cast<size_t>(t.primitive) == p) {
        upload_.push_back(t.instance);
        ++translucentCount_[p];
      }
  }
}

size_t MeshBatch::Count() const { return upload_.size(); }

// Hashes the instances of both frames and passes the two key lists to DiffParts, whose callbacks
// index last_ and upload_. The seed includes p * 2 + pass, so equal bytes under another primitive
// or in the other pass start differently: primitive 1 adds 2 when opaque and 3 when translucent.
// Run it before Clear, as the opaque counts come from opaque_.
void MeshBatch::AddChanges(const float viewProj[16], ChangedArea& area) const {
  // Keys by upload order: the opaque instances per primitive, then the translucent ones.
  const auto keysOf = [](const std::vector<MeshInstance>& list, const std::array<size_t, kPrimitives>& opaque,
                         const std::array<size_t, kPrimitives>& translucent, std::vector<KeyedPart>& keys) {
    keys.clear();
    size_t i = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (size_t p = 0; p < kPrimitives; ++p)
        for (size_t n = (pass == 0 ? opaque : translucent)[p]; n > 0 && i < list.size(); --n, ++i)
          keys.push_back({HashBytes(&list[i], sizeof(MeshInstance), 0xcbf29ce484222325ull + p * 2 + pass),
                          static_cast<uint32_t>(i)});
  };
  std::array<size_t, kPrimitives> opaque{};
  for (size_t p = 0; p < kPrimitives; ++p) opaque[p] = opaque_[p].size();
  keysOf(last_, lastOpaqueCount_, lastTranslucentCount_, lastKeys_);
  keysOf(upload_, opaque, translucentCount_, keys_);
  // Every primitive fits in the unit cube, so its turned, scaled cube bounds an instance; a
  // little more keeps its edges and rounding inside.
  const auto add = [&](const MeshInstance& m) {
    // Half the unit cube is 0.5, so size 2 gives 1.025 instead of 1.0. The constant part keeps a
    // size of 0 from becoming an empty box.
    const Vector3 half{m.size[0] * 0.51f + 0.005f, m.size[1] * 0.51f + 0.005f, m.size[2] * 0.51f + 0.005f};
    const Quaternion q{m.rotation[0], m.rotation[1], m.rotation[2], m.rotation[3]};
    area.AddWorldBox(viewProj, {m.position[0], m.position[1], m.position[2]}, q, half);
  };
  DiffParts(
      lastKeys_, keys_, [&](uint32_t i) { add(last_[i]); }, [&](uint32_t i) { add(upload_[i]); });
}

// Call after Finish and before Clear: opaque_ must still have the sizes that upload_ was built
// from.
void MeshBatch::KeepAsLast() {
  last_.assign(upload_.begin(), upload_.end());
  for (size_t p = 0; p < kPrimitives; ++p) lastOpaqueCount_[p] = opaque_[p].size();
  lastTranslucentCount_ = translucentCount_;
}

// Folds 32-bit words, 18 per instance, so order and exact bits matter: 0.0 and -0.0 count as
// different. With no instances h comes back unchanged.
uint64_t MeshBatch::Hash(uint64_t h) const {
  const size_t words = upload_.size() * sizeof(MeshInstance) / sizeof(uint32_t);
  const auto* data = reinterpret_cast<const uint32_t*>(upload_.data());
  for (size_t i = 0; i < words; ++i) h = (h ^ data[i]) * 0x100000001B3ull;
  return h ^ upload_.size();
}

// GLES 3.0 has no draw call with a first-instance argument, so the attribute pointers are moved
// instead. With first = 10 the base is 720 bytes and rotation is read from 732. The target vertex
// array and instanceVbo_ must be bound, as glVertexAttribPointer records both.
void MeshBatch::BindInstances(size_t first) {
  const size_t base = first * sizeof(MeshInstance);
  const struct {
    GLuint location;
    GLint count;
    size_t offset;
  } attributes[] = {{2, 3, offsetof(MeshInstance, position)},
                    {3, 4, offsetof(MeshInstance, rotation)},
                    {4, 3, offsetof(MeshInstance, size)},
                    {5, 4, offsetof(MeshInstance, color)},
                    {6, 4, offsetof(MeshInstance, params)}};
  for (const auto& a : attributes)
    glVertexAttribPointer(a.location, a.count, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<void*>(base + a.offset));
}

int MeshBatch::Draw(const MeshDrawSettings& s) {
  if (upload_.empty()) return 0;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (upload_.size() > capacity_) {
    capacity_ = std::max(upload_.size(), capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(MeshInstance)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(MeshInstance)), upload_.data());
  glUseProgram(program_);
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, s.viewProj);
  glUniform3fv(light_, 1, s.light);
  glUniform3fv(eye_, 1, s.eye);
  glUniform2f(fog_, s.fogStart, s.fogEnd);
  glUniform3fv(fogColor_, 1, s.fogColor);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  int draws = 0;
  // Runs on across both passes, since the translucent runs follow the opaque ones in upload_. A
  // primitive with no instances is skipped without moving it.
  size_t first = 0;
  // One instanced draw of a primitive's next n instances in the upload.
  auto drawNext = [&](size_t p, size_t n) {
    if (n == 0) return;
    glBindVertexArray(geometry_[p].vao);
    BindInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, geometry_[p].indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(n));
    ++draws;
    first += n;
  };
  for (size_t p = 0; p < kPrimitives; ++p) drawNext(p, opaque_[p].size());
  if (!translucent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent surfaces are tested against the opaque depth but do not write their own, so one
    // does not hide another that is drawn later behind it.
    glDepthMask(GL_FALSE);
    for (size_t p = 0; p < kPrimitives; ++p) drawNext(p, translucentCount_[p]);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
  return draws;
}

}  // namespace engine::gl
