#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::gl {
namespace {

constexpr const char* kBoxVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iPosition;
layout(location = 3) in vec4 iRotation;
layout(location = 4) in vec3 iSize;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uLight;
out vec4 vColor;
vec3 Rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 world = iPosition + Rotate(iRotation, aPosition * iSize);
  vec3 normal = Rotate(iRotation, aNormal);
  float diffuse = max(dot(normal, -uLight), 0.0);
  vColor = vec4(iColor.rgb * (0.42 + 0.58 * diffuse), iColor.a);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

constexpr const char* kBoxFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("GL shader: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return 0;
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("GL program: ") + log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// A unit cube centred on the origin, four vertices per face so each face has its own normal.
struct CubeVertex {
  float p[3];
  float n[3];
};
void BuildCube(std::vector<CubeVertex>& vertices, std::vector<uint16_t>& indices) {
  const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& n : faces) {
    // Two axes spanning the face.
    const float u[3] = {n[1] != 0 || n[2] != 0 ? 1.0f : 0.0f, n[0] != 0 ? 1.0f : 0.0f, 0};
    float v[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
    const auto base = static_cast<uint16_t>(vertices.size());
    const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : s) {
      CubeVertex cv{};
      for (int k = 0; k < 3; ++k) {
        cv.p[k] = 0.5f * (n[k] + c[0] * u[k] + c[1] * v[k]);
        cv.n[k] = n[k];
      }
      vertices.push_back(cv);
    }
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + i));
  }
}

// Column-major 4x4 of the camera's view and projection; view space looks along +z (the
// engine's left-handed convention), clip depth -1 at the near plane.
void ViewProjection(const Camera& camera, float aspect, float out[16]) {
  const Transform& t = camera.GetTransform();
  const Quaternion inv = t.Rotation().Inverse();
  const Vector3 pos = t.Position();
  const Vector3 ax = inv * Vector3{1, 0, 0}, ay = inv * Vector3{0, 1, 0}, az = inv * Vector3{0, 0, 1};
  const Vector3 tr = inv * (pos * -1.0f);
  // view[col][row]
  float view[16] = {ax.x, ax.y, ax.z, 0, ay.x, ay.y, ay.z, 0, az.x, az.y, az.z, 0, tr.x, tr.y, tr.z, 1};
  const float n = camera.NearClipPlane(), f = camera.FarClipPlane();
  float proj[16] = {};
  if (camera.Orthographic()) {
    const float h = camera.OrthographicSize();
    proj[0] = 1.0f / (h * aspect);
    proj[5] = 1.0f / h;
    proj[10] = 2.0f / (f - n);
    proj[14] = -(f + n) / (f - n);
    proj[15] = 1;
  } else {
    const float fy = 1.0f / std::tan(camera.FieldOfView() * 3.14159265f / 360.0f);
    proj[0] = fy / aspect;
    proj[5] = fy;
    proj[10] = (f + n) / (f - n);
    proj[11] = 1;
    proj[14] = -2.0f * f * n / (f - n);
  }
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += proj[k * 4 + r] * view[c * 4 + k];
      out[c * 4 + r] = s;
    }
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

GlRenderer::~GlRenderer() {
  if (boxProgram_) glDeleteProgram(boxProgram_);
  if (uiProgram_) glDeleteProgram(uiProgram_);
  GLuint buffers[] = {cubeVbo_, cubeIbo_, instanceVbo_, uiVbo_};
  glDeleteBuffers(4, buffers);
  GLuint arrays[] = {boxVao_, uiVao_};
  glDeleteVertexArrays(2, arrays);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
}

bool GlRenderer::Init(const std::string& fontPath) {
  boxProgram_ = Link(kBoxVertex, kBoxFragment);
  uiProgram_ = Link(kUiVertex, kUiFragment);
  if (!boxProgram_ || !uiProgram_) return false;
  boxViewProj_ = glGetUniformLocation(boxProgram_, "uViewProj");
  boxLight_ = glGetUniformLocation(boxProgram_, "uLight");
  uiScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
  uiAtlas_ = glGetUniformLocation(uiProgram_, "uAtlas");

  std::vector<CubeVertex> vertices;
  std::vector<uint16_t> indices;
  BuildCube(vertices, indices);
  glGenVertexArrays(1, &boxVao_);
  glBindVertexArray(boxVao_);
  glGenBuffers(1, &cubeVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, cubeVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CubeVertex)), vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex), reinterpret_cast<void*>(offsetof(CubeVertex, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(CubeVertex), reinterpret_cast<void*>(offsetof(CubeVertex, n)));
  glGenBuffers(1, &cubeIbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cubeIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &instanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const struct {
    GLuint location;
    GLint count;
    size_t offset;
  } attributes[] = {{2, 3, offsetof(BoxInstance, position)},
                    {3, 4, offsetof(BoxInstance, rotation)},
                    {4, 3, offsetof(BoxInstance, size)},
                    {5, 4, offsetof(BoxInstance, color)}};
  for (const auto& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.count, GL_FLOAT, GL_FALSE, sizeof(BoxInstance), reinterpret_cast<void*>(a.offset));
    glVertexAttribDivisor(a.location, 1);
  }

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);

  if (!font_.Bake(fontPath)) return false;
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.Width(), font_.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, font_.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void GlRenderer::Render(int width, int height) {
  stats_ = {};
  const Camera* camera = Camera::Main();
  const Color background = camera ? camera->BackgroundColor() : Color{0.1f, 0.1f, 0.12f, 1};
  glViewport(0, 0, width, height);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) {
    CollectBoxes(camera);
    DrawBoxes(camera, width, height);
  }
  ui_.clear();
  if (camera) CollectWorldTexts(camera);
  CollectCanvases();
  DrawUi(width, height);
}

void GlRenderer::CollectBoxes(const Camera* camera) {
  renderers_.clear();
  opaque_.clear();
  translucent_.clear();
  FindObjectsOfType(renderers_);
  for (const MeshRenderer* r : renderers_) {
    // A renderer without a mesh only holds a material for others to copy.
    if (!r->IsEnabled() || r->mesh.empty()) continue;
    const MaterialLook& look = palette_.Look(r->material.empty() ? r->mesh : r->material);
    const Transform& t = r->GetTransform();
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    const Vector3 s = Scale(palette_.BoxSize(r->mesh), t.LossyScale());
    const Color c = Mul(look.color, r->color);
    BoxInstance b{{p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}, {s.x, s.y, s.z}, {c.r, c.g, c.b, c.a}};
    (look.translucent || c.a < 0.99f ? translucent_ : opaque_).push_back(b);
  }
  // Translucent boxes far to near, so they blend over what lies behind them.
  const Vector3 eye = camera->GetTransform().Position();
  depthKeys_.clear();
  for (uint32_t i = 0; i < translucent_.size(); ++i) {
    const float* p = translucent_[i].position;
    depthKeys_.push_back({-((p[0] - eye.x) * (p[0] - eye.x) + (p[1] - eye.y) * (p[1] - eye.y) + (p[2] - eye.z) * (p[2] - eye.z)), i});
  }
  std::sort(depthKeys_.begin(), depthKeys_.end(), [](const DepthKey& a, const DepthKey& b) { return a.depth < b.depth; });
  sortedTranslucent_.clear();
  for (const DepthKey& k : depthKeys_) sortedTranslucent_.push_back(translucent_[k.index]);
  stats_.boxes = static_cast<int>(opaque_.size() + translucent_.size());
  stats_.translucentBoxes = static_cast<int>(translucent_.size());
}

void GlRenderer::DrawBoxes(const Camera* camera, int width, int height) {
  if (opaque_.empty() && sortedTranslucent_.empty()) return;
  float viewProj[16];
  ViewProjection(*camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1)), viewProj);
  glUseProgram(boxProgram_);
  glUniformMatrix4fv(boxViewProj_, 1, GL_FALSE, viewProj);
  // Light from above, a little from the front and the left.
  const float lx = 0.35f, ly = -0.85f, lz = 0.4f, ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  glUniform3f(boxLight_, lx / ll, ly / ll, lz / ll);
  glBindVertexArray(boxVao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t total = opaque_.size() + sortedTranslucent_.size();
  if (total > instanceCapacity_) {
    instanceCapacity_ = std::max(total, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(BoxInstance)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(opaque_.size() * sizeof(BoxInstance)), opaque_.data());
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(opaque_.size() * sizeof(BoxInstance)),
                  static_cast<GLsizeiptr>(sortedTranslucent_.size() * sizeof(BoxInstance)), sortedTranslucent_.data());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (!opaque_.empty()) glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(opaque_.size()));
  if (!sortedTranslucent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The instance attributes start past the opaque ones.
    const size_t base = opaque_.size() * sizeof(BoxInstance);
    const size_t offsets[] = {offsetof(BoxInstance, position), offsetof(BoxInstance, rotation), offsetof(BoxInstance, size),
                              offsetof(BoxInstance, color)};
    const GLint counts[] = {3, 4, 3, 4};
    for (GLuint i = 0; i < 4; ++i)
      glVertexAttribPointer(2 + i, counts[i], GL_FLOAT, GL_FALSE, sizeof(BoxInstance), reinterpret_cast<void*>(base + offsets[i]));
    glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(sortedTranslucent_.size()));
    for (GLuint i = 0; i < 4; ++i)
      glVertexAttribPointer(2 + i, counts[i], GL_FLOAT, GL_FALSE, sizeof(BoxInstance), reinterpret_cast<void*>(offsets[i]));
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
}

void GlRenderer::CollectWorldTexts(const Camera* camera) {
  worldTexts_.clear();
  FindObjectsOfType(worldTexts_);
  const Vector3 up = camera->GetTransform().Up();
  for (const TextMesh* t : worldTexts_) {
    if (!t->IsEnabled() || t->text.empty()) continue;
    const Vector3 p = t->GetTransform().Position();
    const Vector3 a = camera->WorldToScreenPoint(p);
    if (a.z <= camera->NearClipPlane()) continue;
    // A line of world text stands about half a unit tall.
    const float height = 0.5f * t->GetTransform().LossyScale().y;
    const Vector3 b = camera->WorldToScreenPoint(p + up * height);
    const float size = std::fabs(b.y - a.y);
    if (size < 3) continue;
    worldTextParse_.Parse(t->text, size);
    TextInBox(worldTextParse_.Plain(), a.x - 400, a.y - size, a.x + 400, a.y + size, size, static_cast<int>(TextAlignment::Center),
              false, false, 0, 0, t->color);
  }
}

void GlRenderer::CollectCanvases() {
  canvases_.clear();
  for (Canvas* c : Canvas::AllCanvases())
    if (c->IsRootCanvas()) canvases_.push_back(c);
  // Camera-drawn canvases first (by camera depth, then order, then far to near), overlays on top.
  auto key = [](const Canvas* c) {
    const bool overlay = c->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    const Camera* cam = c->EventCamera();
    float distance = 0;
    if (cam && !overlay) distance = -(c->GetTransform().Position() - cam->GetTransform().Position()).Length();
    return std::make_tuple(overlay ? 1 : 0, cam && !overlay ? cam->Depth() : 0.0f, c->SortingOrder(), distance);
  };
  std::stable_sort(canvases_.begin(), canvases_.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
  for (const Canvas* c : canvases_) {
    graphics_.clear();
    c->CollectGraphics(graphics_);
    for (const Graphic* g : graphics_) CollectGraphic(*g);
  }
}

void GlRenderer::CollectGraphic(const Graphic& graphic) {
  const RectTransform* rt = graphic.GetRectTransform();
  if (!rt) return;
  const Color color = graphic.DrawColor();
  if (color.a <= 0.003f) return;
  const Camera* camera = rt->EventCamera();
  const RectTransform::Corners world = rt->WorldCorners();
  Vector2 c[4];
  for (int i = 0; i < 4; ++i) {
    if (camera && camera->WorldToScreenPoint(world[static_cast<size_t>(i)]).z <= 0) return;
    c[i] = WorldToScreenPoint(camera, world[static_cast<size_t>(i)]);
  }
  // Corners come bottom-left, top-left, top-right, bottom-right.
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    Vector2 q[4] = {c[0], c[3], c[2], c[1]};
    if (image->Type() == ImageType::Filled && image->FillAmount() < 1) {
      const float a = image->FillAmount();
      if (a <= 0) return;
      const bool reversed = image->GetFillOrigin() == 1;
      if (image->GetFillMethod() == FillMethod::Horizontal) {
        if (!reversed) {
          q[1] = c[0] + (c[3] - c[0]) * a;
          q[2] = c[1] + (c[2] - c[1]) * a;
        } else {
          q[0] = c[3] + (c[0] - c[3]) * a;
          q[3] = c[2] + (c[1] - c[2]) * a;
        }
      } else if (image->GetFillMethod() == FillMethod::Vertical) {
        if (!reversed) {
          q[3] = c[0] + (c[1] - c[0]) * a;
          q[2] = c[3] + (c[2] - c[3]) * a;
        } else {
          q[0] = c[1] + (c[0] - c[1]) * a;
          q[1] = c[2] + (c[3] - c[2]) * a;
        }
      }
    }
    Quad(q, image->HasSprite() ? Mul(color, palette_.SpriteTint(image->Sprite())) : color);
    return;
  }
  if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    const std::string& plain = text->PlainText();
    if (plain.empty()) return;
    const Rect r = rt->GetRect();
    const float pixelsPerUnit = r.height > 0 ? (c[1] - c[0]).Length() / r.height : 1.0f;
    const float xMin = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), xMax = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float yMin = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), yMax = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    TextInBox(plain, xMin, yMin, xMax, yMax, text->FontSize() * pixelsPerUnit, static_cast<int>(text->Alignment()),
              text->WordWrap(), text->AutoSize(), text->FontSizeMin() * pixelsPerUnit, text->FontSizeMax() * pixelsPerUnit,
              color);
  }
}

void GlRenderer::Quad(const Vector2 (&q)[4], Color color) {
  const float u = font_.WhiteU(), v = font_.WhiteV();
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) ui_.push_back({q[i].x, q[i].y, u, v, color.r, color.g, color.b, color.a});
  ++stats_.quads;
}

void GlRenderer::GlyphQuad(float x0, float y0, float x1, float y1, const Glyph& g, Color c) {
  // y0 is the top edge (screen y up), v0 the top of the glyph in the atlas.
  const UiVertex v[4] = {{x0, y1, g.u0, g.v1, c.r, c.g, c.b, c.a},
                         {x1, y1, g.u1, g.v1, c.r, c.g, c.b, c.a},
                         {x1, y0, g.u1, g.v0, c.r, c.g, c.b, c.a},
                         {x0, y0, g.u0, g.v0, c.r, c.g, c.b, c.a}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) ui_.push_back(v[i]);
  ++stats_.quads;
}

void GlRenderer::TextLine(std::string_view line, float x, float baseline, float size, Color color) {
  const float k = size / FontAtlas::kBakeSize;
  for (char ch : line) {
    const Glyph& g = font_.GlyphFor(static_cast<unsigned char>(ch));
    if (g.width > 0 && ch != ' ') {
      const float x0 = x + g.xOffset * k, top = baseline - g.yOffset * k;
      GlyphQuad(x0, top, x0 + g.width * k, top - g.height * k, g, color);
    }
    x += g.advance * k;
  }
}

void GlRenderer::TextInBox(const std::string& text, float xMin, float yMin, float xMax, float yMax, float size, int alignment,
                           bool wrap, bool autoSize, float minSize, float maxSize, Color color) {
  if (size <= 0.5f) return;
  const float boxWidth = xMax - xMin, boxHeight = yMax - yMin;
  // Lines as (begin, length) into lineBuffer_: the text with wrapped spaces turned into breaks.
  auto layout = [&](float s) {
    lineBuffer_.assign(text);
    if (!wrap) return;
    size_t lineStart = 0, lastSpace = std::string::npos;
    for (size_t i = 0; i <= lineBuffer_.size(); ++i) {
      if (i == lineBuffer_.size() || lineBuffer_[i] == '\n' || lineBuffer_[i] == ' ') {
        if (font_.LineWidth(std::string_view(lineBuffer_).substr(lineStart, i - lineStart), s) > boxWidth &&
            lastSpace != std::string::npos) {
          lineBuffer_[lastSpace] = '\n';
          lineStart = lastSpace + 1;
        }
        if (i < lineBuffer_.size() && lineBuffer_[i] == '\n') {
          lineStart = i + 1;
          lastSpace = std::string::npos;
        } else {
          lastSpace = i;
        }
      }
    }
  };
  auto measure = [&](float s, float& widest, int& lines) {
    widest = 0;
    lines = 0;
    size_t start = 0;
    while (start <= lineBuffer_.size()) {
      size_t end = lineBuffer_.find('\n', start);
      if (end == std::string::npos) end = lineBuffer_.size();
      widest = std::max(widest, font_.LineWidth(std::string_view(lineBuffer_).substr(start, end - start), s));
      ++lines;
      start = end + 1;
    }
  };
  float s = autoSize ? std::max(maxSize, minSize) : size;
  float widest = 0;
  int lines = 1;
  layout(s);
  measure(s, widest, lines);
  if (autoSize) {
    const float lineHeight = font_.LineHeight() / FontAtlas::kBakeSize;
    for (int step = 0; step < 12 && s > minSize; ++step) {
      if (widest <= boxWidth && lineHeight * s * static_cast<float>(lines) <= boxHeight) break;
      const float fitW = widest > 0 ? boxWidth / widest : 1.0f;
      const float fitH = boxHeight / (lineHeight * s * static_cast<float>(lines));
      s = std::max(minSize, s * std::min({fitW, fitH, 0.95f}));
      layout(s);
      measure(s, widest, lines);
    }
  }
  const float k = s / FontAtlas::kBakeSize;
  const float lineHeight = font_.LineHeight() * k, ascent = font_.Ascent() * k;
  const float blockHeight = lineHeight * static_cast<float>(lines);
  const int column = alignment % 3, row = alignment / 3;
  float top = row == 0 ? yMax : row == 1 ? (yMin + yMax + blockHeight) * 0.5f : yMin + blockHeight;
  size_t start = 0;
  while (start <= lineBuffer_.size()) {
    size_t end = lineBuffer_.find('\n', start);
    if (end == std::string::npos) end = lineBuffer_.size();
    const std::string_view line = std::string_view(lineBuffer_).substr(start, end - start);
    const float w = font_.LineWidth(line, s);
    const float x = column == 0 ? xMin : column == 1 ? (xMin + xMax - w) * 0.5f : xMax - w;
    // Centre the ascent-to-descent band in each line's height; a soft drop shadow keeps light
    // text readable on light buttons.
    const float baseline = top - (lineHeight - ascent) * 0.5f - ascent * 0.92f;
    const float shadow = std::max(1.0f, s * 0.06f);
    TextLine(line, x + shadow, baseline - shadow, s, {0, 0, 0, color.a * 0.55f});
    TextLine(line, x, baseline, s, color);
    top -= lineHeight;
    start = end + 1;
  }
}

void GlRenderer::DrawUi(int width, int height) {
  if (ui_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  glUniform2f(uiScreen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(uiAtlas_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  if (ui_.size() > uiCapacity_) {
    uiCapacity_ = std::max(ui_.size(), uiCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_ * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ui_.size() * sizeof(UiVertex)), ui_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ui_.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

bool GlRenderer::SaveScreenshot(const std::string& path, int width, int height) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom to top; PNG rows top to bottom.
  stbi_flip_vertically_on_write(1);
  // The window is opaque whatever alpha the blending left behind.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  const int ok = stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) Log::Error("screenshot: cannot write " + path);
  return ok != 0;
}

}  // namespace engine::gl
