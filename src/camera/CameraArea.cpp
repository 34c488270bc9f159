/*
 * Grows one box to enclose another by keeping the lower minimum and higher maximum on each axis.
 */
#include "src/camera/CameraArea.h"

#include <algorithm>

namespace presswork {

void CameraAreaBounds::Encapsulate(const CameraAreaBounds& other) {
  min = {std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z)};
  max = {std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z)};
}

}  // namespace presswork
