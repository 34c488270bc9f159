#pragma once
// The renderer's two GLSL ES 3.00 programs (lit instanced meshes; textured UI and text quads)
// and the compile and link helpers. Plain GLES 3.0, so the same sources run on WebGL2.

#include <cstdint>

namespace engine::gl {

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

// The linked program, or 0 (with log lines) if a stage does not compile or link.
uint32_t LinkProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine::gl
