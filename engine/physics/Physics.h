#pragma once
// PLACEHOLDER: replaced by the physics module.

namespace engine {
class PhysicsWorld {};
}  // namespace engine
