#include "engine/ui/LayoutWatch.h"

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace engine {
namespace {

// Bits, not ==: a zero that turned negative still counts as a change.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameRect(const Rect& a, const Rect& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) && SameBits(a.height, b.height);
}

template <class T>
bool SameList(const std::vector<T*>& now, const std::vector<const T*>& noted) {
  return std::equal(now.begin(), now.end(), noted.begin(), noted.end());
}

bool HasParentRect(const Transform& t) {
  return t.Parent() && FindExact<RectTransform>(t.Parent()->GetSceneObject()) != nullptr;
}

}  // namespace

LayoutWatch::Look LayoutWatch::LookAt(const Canvas& root) {
  Look r;
  // The root's effective mode (a camera-space root without a working camera counts as an overlay).
  RenderMode mode = root.GetRenderMode();
  if (mode == RenderMode::ScreenSpaceCamera)
    if (const Camera* cam = root.WorldCamera(); !cam || !cam->IsActiveAndEnabled()) mode = RenderMode::ScreenSpaceOverlay;
  r.mode = static_cast<uint8_t>(mode);
  // A world-space tree is laid out in its own space, wherever it stands.
  if (mode == RenderMode::WorldSpace) return r;
  if (const Transform* parent = root.GetTransform().Parent()) {
    r.parentPosition = parent->Position();
    r.parentRotation = parent->Rotation();
    r.parentScale = parent->LossyScale();
  }
  if (mode == RenderMode::ScreenSpaceCamera) {
    const Camera& cam = *root.WorldCamera();
    r.camera = &cam;
    r.cameraPosition = cam.GetTransform().Position();
    r.cameraRotation = cam.GetTransform().Rotation();
    r.projection = cam.GetProjection();
    r.fieldOfView = cam.FieldOfView();
    r.orthographicSize = cam.OrthographicSize();
    r.nearPlane = cam.NearClipPlane();
    r.farPlane = cam.FarClipPlane();
    r.pixels = cam.PixelRect();
  }
  return r;
}

bool LayoutWatch::Same(const Look& a, const Look& b) {
  return a.mode == b.mode && SameBits(a.parentPosition, b.parentPosition) &&
         SameBits(a.parentRotation, b.parentRotation) && SameBits(a.parentScale, b.parentScale) &&
         a.camera == b.camera && SameBits(a.cameraPosition, b.cameraPosition) &&
         SameBits(a.cameraRotation, b.cameraRotation) && a.projection == b.projection &&
         SameBits(a.fieldOfView, b.fieldOfView) && SameBits(a.orthographicSize, b.orthographicSize) &&
         SameBits(a.nearPlane, b.nearPlane) && SameBits(a.farPlane, b.farPlane) && SameRect(a.pixels, b.pixels);
}

int LayoutWatch::TreeOf(const Canvas* root) const {
  for (size_t i = 0; i < trees_.size(); ++i)
    if (trees_[i].root == root) return static_cast<int>(i);
  return -1;
}

int LayoutWatch::CoveringTree(const SafeArea& area) const {
  const Canvas* nearest = Canvas::Nearest(area.GetSceneObject());
  if (!nearest) return -1;
  const Canvas* root = nearest->RootCanvas();
  const int tree = TreeOf(root);
  if (tree < 0 || root->GetRenderMode() == RenderMode::WorldSpace) return -1;
  const Transform* parent = area.GetTransform().Parent();
  if (!parent || !FindExact<RectTransform>(parent->GetSceneObject())) return tree;  // the screen is its area
  // The parent's rectangle on screen: every level up to the root must be one the stamps watch.
  for (const Transform* t = parent; t; t = t->Parent()) {
    if (!t->LayoutWatched()) return -1;
    if (t == &root->GetTransform()) return tree;
  }
  return -1;
}

void LayoutWatch::Begin(const std::vector<Canvas*>& canvases, const std::vector<SafeArea*>& safeAreas,
                        float bottomReserve) {
  begun_.assign(canvases.begin(), canvases.end());
  stampsBefore_.clear();
  for (const Canvas* c : canvases) stampsBefore_.push_back(c->GetTransform().LayoutStamp());
  all_ = !valid_ || !SameList(canvases, canvases_) || !SameList(safeAreas, areas_) || Screen::Width() != width_ ||
         Screen::Height() != height_ || !SameRect(Screen::SafeArea(), safeArea_) ||
         !SameBits(bottomReserve, bottomReserve_);
  if (all_) return;
  for (Tree& t : trees_)
    t.stale = !t.settled || t.root->GetTransform().LayoutStamp() != t.stamp || !Same(LookAt(*t.root), t.look);
}

bool LayoutWatch::StaleArea(size_t index) const {
  return all_ || index >= areaTree_.size() || trees_[static_cast<size_t>(areaTree_[index])].stale;
}

bool LayoutWatch::StaleCanvas(size_t index) const {
  return all_ || index >= canvasTree_.size() || trees_[static_cast<size_t>(canvasTree_[index])].stale;
}

void LayoutWatch::End(const std::vector<Canvas*>& canvases, const std::vector<SafeArea*>& safeAreas,
                      float bottomReserve) {
  if (!all_ && Renote(canvases, safeAreas)) return;
  // Note everything afresh (the trees may have regrouped).
  valid_ = false;
  if (!SameList(canvases, begun_)) return;  // registered during the pass: start over next frame
  canvases_.assign(canvases.begin(), canvases.end());
  areas_.assign(safeAreas.begin(), safeAreas.end());
  width_ = Screen::Width();
  height_ = Screen::Height();
  safeArea_ = Screen::SafeArea();
  bottomReserve_ = bottomReserve;
  trees_.clear();
  canvasTree_.clear();
  areaTree_.clear();
  for (size_t i = 0; i < canvases.size(); ++i)
    if (canvases[i]->IsRootCanvas()) {
      Tree& t = trees_.emplace_back();
      t.root = canvases[i];
      NoteTree(t, i);
    }
  for (const Canvas* c : canvases) {
    const int tree = TreeOf(c->RootCanvas());
    if (tree < 0) return;  // a root that is not registered: nothing can be told
    canvasTree_.push_back(tree);
  }
  for (const SafeArea* area : safeAreas) {
    const int tree = CoveringTree(*area);
    if (tree < 0) return;
    areaTree_.push_back(tree);
  }
  valid_ = true;
}

void LayoutWatch::NoteTree(Tree& t, size_t index) const {
  t.stamp = t.root->GetTransform().LayoutStamp();
  t.look = LookAt(*t.root);
  // Settled if laying it out changed nothing; a root laid out inside a parent rectangle
  // depends on what lies outside its tree, so it is laid out every frame.
  t.settled = t.stamp == stampsBefore_[index] && !HasParentRect(t.root->GetTransform());
  t.stale = false;
}

bool LayoutWatch::Renote(const std::vector<Canvas*>& canvases, const std::vector<SafeArea*>& safeAreas) {
  // Only the trees laid out this frame can have regrouped: each still has the same canvases and
  // safe areas, under the same root, or everything is noted afresh.
  if (!SameList(canvases, begun_)) return false;
  for (size_t i = 0; i < canvases.size(); ++i) {
    Tree& t = trees_[static_cast<size_t>(canvasTree_[i])];
    if (!t.stale) continue;
    if (t.root == canvases[i] ? !canvases[i]->IsRootCanvas() : canvases[i]->RootCanvas() != t.root) return false;
  }
  for (size_t i = 0; i < safeAreas.size(); ++i)
    if (trees_[static_cast<size_t>(areaTree_[i])].stale && CoveringTree(*safeAreas[i]) != areaTree_[i]) return false;
  for (size_t i = 0; i < canvases.size(); ++i)
    if (Tree& t = trees_[static_cast<size_t>(canvasTree_[i])]; t.stale && t.root == canvases[i]) NoteTree(t, i);
  return true;
}

}  // namespace engine
