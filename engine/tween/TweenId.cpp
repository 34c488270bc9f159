/*
 * Tags a transform with its scene object's identity, so both match.
 */
#include "engine/tween/TweenId.h"

#include "engine/core/SceneObject.h"

namespace engine {

TweenId::TweenId(const Transform& transform) : TweenId(transform.GetSceneObject().Id()) {}

}  // namespace engine
