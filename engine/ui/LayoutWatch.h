#pragma once
// Which parts of the UI layout pass can be passed over this frame: what the pass read when it
// last laid out each root canvas's tree, against how things stand now.
//
// Laying out a root canvas's tree (its safe areas, then its rectangles top-down) is a fixed
// function of what lies in the tree (local poses of the laid-out Transforms, RectTransforms,
// canvases, safe areas, hierarchy, activity), which advances the root's Transform layout stamp;
// of the screen; and, for a screen-space root, of its camera and of the pose of what it hangs
// under, noted here. A tree whose pass itself changed something (a rectangle taking in a move,
// a safe area setting anchors) is laid out again next frame, until it settles. Whenever this
// cannot tell (the canvases or safe areas changed, a safe area reads what is not noted), every
// tree is laid out.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace engine {

class Canvas;
class SafeArea;

class LayoutWatch {
 public:
  // Forgets what was noted: the next pass lays out every tree.
  void Forget() { valid_ = false; }
  // Before the pass: decides which trees it must lay out.
  void Begin(const std::vector<Canvas*>& canvases, const std::vector<SafeArea*>& safeAreas, float bottomReserve);
  // Whether the pass must apply safeAreas[index], or look at canvases[index] as a root.
  bool StaleArea(size_t index) const;
  bool StaleCanvas(size_t index) const;
  // After the pass: notes what it read.
  void End(const std::vector<Canvas*>& canvases, const std::vector<SafeArea*>& safeAreas, float bottomReserve);

 private:
  // What a root's placement reads besides the screen.
  struct Look {
    uint8_t mode = 0;
    Vector3 parentPosition, parentScale;
    Quaternion parentRotation;
    const Camera* camera = nullptr;
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    Projection projection = Projection::Perspective;
    float fieldOfView = 0, orthographicSize = 0, nearPlane = 0, farPlane = 0;
    Rect pixels;
  };
  struct Tree {
    const Canvas* root = nullptr;
    uint64_t stamp = 0;
    Look look;
    bool settled = false;
    bool stale = true;
  };
  static Look LookAt(const Canvas& root);
  // Notes the tree of canvases[index] after laying it out.
  void NoteTree(Tree& t, size_t index) const;
  // Notes again the trees laid out this frame; false if they regrouped.
  bool Renote(const std::vector<Canvas*>& canvases, const std::vector<SafeArea*>& safeAreas);
  static bool Same(const Look& a, const Look& b);
  // The tree whose root is the canvas (one of canvases_), or -1.
  int TreeOf(const Canvas* root) const;
  // The tree the safe area lies in if everything it reads is noted by that tree: its parent
  // rectangle (if any) hangs through laid-out Transforms from a screen-space root. Else -1.
  int CoveringTree(const SafeArea& area) const;

  bool valid_ = false;  // the notes below describe the last pass
  bool all_ = true;     // this frame's pass lays out every tree
  std::vector<const Canvas*> canvases_;
  std::vector<const SafeArea*> areas_;
  std::vector<const Canvas*> begun_;    // the canvases as this frame's pass began
  std::vector<uint64_t> stampsBefore_;  // and their stamps then
  std::vector<int> canvasTree_, areaTree_;
  std::vector<Tree> trees_;
  int width_ = 0, height_ = 0;
  Rect safeArea_;
  float bottomReserve_ = 0;
};

}  // namespace engine
