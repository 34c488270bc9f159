/*
 * Supplies the GLSL sources for instanced meshes and for atlas-textured quads, and turns a vertex
 * and a fragment source into one linked program. MeshBatch::Init and UiBatch::Init each hand their
 * pair to LinkProgram and give up when it returns 0. Attribute locations are fixed in the sources,
 * so a change there has to be matched by the glVertexAttribPointer calls in the batch that feeds
 * them. A GL context must be current before LinkProgram runs.
 */
#include "engine/render/gl/GlShaders.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {

// Instances carry a pose, a size, a colour and parameters: x the emission (0 lit, 1 unlit),
// y the stripes per unit along the part's z (0 none), z the stripes' scroll offset.
const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iPosition;
layout(location = 3) in vec4 iRotation;
layout(location = 4) in vec3 iSize;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec3 uLight;
uniform vec3 uEye;
uniform vec2 uFog;
out vec4 vColor;
out float vStripe;
out float vFog;
vec3 Rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 local = aPosition * iSize;
  vec3 world = iPosition + Rotate(iRotation, local);
  // Dividing by the size keeps face normals right under non-uniform scale.
  vec3 normal = normalize(Rotate(iRotation, aNormal / max(iSize, vec3(1e-4))));
  float diffuse = max(dot(normal, -uLight), 0.0);
  float sky = 0.5 + 0.5 * normal.y;
  vec3 lit = iColor.rgb * (0.28 + 0.16 * sky + 0.62 * diffuse);
  vColor = vec4(mix(lit, iColor.rgb, iParams.x), iColor.a);
  vStripe = iParams.y > 0.0 ? local.z * iParams.y + iParams.z : -1.0;
  vFog = clamp((distance(world, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 0.55);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The vertex stage sends -1 for parts without stripes, which fails the first test. Otherwise the
// last 45 percent of a stripe period is darkened: 1.5 keeps its colour, 1.6 is multiplied by 0.72.
// Fog arrives capped at 0.55, so a distant part keeps at least 45 percent of its own colour, and
// alpha is not fogged.
const char* const kMeshFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec3 uFogColor;
in vec4 vColor;
in float vStripe;
in float vFog;
out vec4 fragColor;
void main() {
  vec3 c = vColor.rgb;
  if (vStripe >= 0.0 && fract(vStripe) > 0.55) c *= 0.72;
  fragColor = vec4(mix(c, uFogColor, vFog), vColor.a);
}
)";

// UiBatch::Draw sets uMatrix before each of its draws, to the world view-projection or to a
// pixel-to-clip matrix, so both kinds of quad share this program.
const char* const kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const kUiFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uAtlas, vUv);
  fragColor = vColor * t;
  if (fragColor.a < 0.004) discard;
}
)";

namespace {

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    // The log has to be read before the shader is deleted; text beyond 1023 characters is cut.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("GL shader: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

uint32_t LinkProgram(const char* vertex, const char* fragment) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The program keeps its attached shaders alive, so this only marks them; they are freed together
  // with the program.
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

}  // namespace engine::gl
