/*
 * Reads a transform's pose into plain records, with or without direction vectors, and shortens
 * qualified type names. Three base readers choose the space and the scale; the direction variants
 * pass their result through one of two helpers, so a change to a base reader reaches its variants
 * too.
 */
#include "src/framework/Extentions.h"

#include <algorithm>

namespace presswork {
namespace {

// The ray starts at the position in data, while its direction comes from the transform itself,
// whichever reader filled data.
TransformDataWithDirection WithDirection(const engine::Transform& transform, TransformData data) {
  return {data, engine::Ray(data.Position(), transform.Forward())};
}

TransformDataWithDirections WithDirections(const engine::Transform& transform, TransformData data) {
  return {data, transform.Up(), transform.Right(), transform.Forward()};
}

}  // namespace

// Only position and rotation leave the local accessors here; the scale is still the local one. The
// lossy-scale reader differs in that field alone.
TransformData TransformExtentions::GetTransformData(const engine::Transform& transform) {
  return {transform.Position(), transform.Rotation(), transform.LocalScale()};
}

TransformData TransformExtentions::GetLocalTransformData(const engine::Transform& transform) {
  return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

TransformData TransformExtentions::GetTransformDataWithLossyScale(const engine::Transform& transform) {
  return {transform.Position(), transform.Rotation(), transform.LossyScale()};
}

TransformDataWithDirection TransformExtentions::GetTransformDataWithDirection(const engine::Transform& transform) {
  return WithDirection(transform, GetTransformData(transform));
}

TransformDataWithDirection TransformExtentions::GetLocalTransformDataWithDirection(
    const engine::Transform& transform) {
  return WithDirection(transform, GetLocalTransformData(transform));
}

TransformDataWithDirection TransformExtentions::GetTransformDataWithDirectionAndLossyScale(
    const engine::Transform& transform) {
  return WithDirection(transform, GetTransformDataWithLossyScale(transform));
}

TransformDataWithDirections TransformExtentions::GetTransformDataWithDirections(
    const engine::Transform& transform) {
  return WithDirections(transform, GetTransformData(transform));
}

TransformDataWithDirections TransformExtentions::GetLocalTransformDataWithDirections(
    const engine::Transform& transform) {
  return WithDirections(transform, GetLocalTransformData(transform));
}

TransformDataWithDirections TransformExtentions::GetTransformDataWithDirectionsAndLossyScale(
    const engine::Transform& transform) {
  return WithDirections(transform, GetTransformDataWithLossyScale(transform));
}

// Cuts after whichever separator ends later: in "a.b::C" the dot gives 2 and the scope gives 5, so
// the result is "C". A name without separators comes back whole, and one ending in a separator
// gives an empty string.
std::string StringExtentions::GetLastType(std::string_view fullTypeName) {
  const std::size_t dot = fullTypeName.rfind('.');
  const std::size_t scope = fullTypeName.rfind("::");
  std::size_t start = 0;
  if (dot != std::string_view::npos) start = dot + 1;
  // The npos test matters: npos + 2 wraps round to 1 and would cut the first letter off a plain
  // name.
  if (scope != std::string_view::npos) start = std::max(start, scope + 2);
  return std::string(fullTypeName.substr(start));
}

}  // namespace presswork
