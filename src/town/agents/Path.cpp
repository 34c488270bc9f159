/*
 * Keeps a route as a list of transforms and turns it into positions on request; the returning
 * forms hand a fresh vector to the filling ones.
 */
#include "src/town/agents/Path.h"

#include "engine/core/Transform.h"

namespace presswork {

std::vector<engine::Vector3> Path::PathPoints() const {
  std::vector<engine::Vector3> out;
  PathPoints(out);
  return out;
}

std::vector<engine::Vector3> Path::GetReversePathPoints() const {
  std::vector<engine::Vector3> out;
  GetReversePathPoints(out);
  return out;
}

void Path::PathPoints(std::vector<engine::Vector3>& out) const {
  out.clear();
  // Null entries are skipped, so the result can be shorter than Transforms().
  for (const engine::Transform* t : _transforms)
    if (t) out.push_back(t->Position());
}

void Path::GetReversePathPoints(std::vector<engine::Vector3>& out) const {
  out.clear();
  for (auto it = _transforms.rbegin(); it != _transforms.rend(); ++it)
    if (*it) out.push_back((*it)->Position());
}

// `other` must be a different path, because the list is cleared before `other` is read.
void Path::SetPath(engine::Transform* first, const Path& other) {
  _transforms.clear();
  _transforms.push_back(first);
  _transforms.insert(_transforms.end(), other._transforms.begin(), other._transforms.end());
}

}  // namespace presswork
