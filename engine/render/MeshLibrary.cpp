#include "engine/render/MeshLibrary.h"

#include <cmath>

namespace engine {
namespace {

using P = Primitive;
using S = MaterialSlot;

MeshPart Part(P p, Vector3 offset, Vector3 size, S slot = S::Body) { return {p, offset, size, slot}; }
MeshPart Box(Vector3 offset, Vector3 size, S slot = S::Body) { return Part(P::Box, offset, size, slot); }
// A box standing on the ground plane of the mesh.
MeshPart Block(float x, float z, Vector3 size, S slot = S::Body, float base = 0) {
  return Box({x, base + size.y * 0.5f, z}, size, slot);
}
MeshPart Column(float x, float z, float radius, float height, S slot = S::Accent, float base = 0) {
  return Part(P::Column, {x, base + height * 0.5f, z}, {radius * 2, height, radius * 2}, slot);
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A building of the living town: the kind sets the body, the style its roof and trim. The
// footprint stays within about 5 units, the spacing of the town's plots.
MeshShape Building(std::string_view style, std::string_view kind) {
  MeshShape s;
  auto& p = s.parts;
  Vector3 body{3, 2.2f, 3};
  if (kind == "Apartment") body = {3.4f, 6, 3.4f};
  else if (kind == "Tower") body = {2.8f, 10, 2.8f};
  else if (kind == "Hotel") body = {4, 7, 3.2f};
  else if (kind == "Bank" || kind == "Museum") body = {4.4f, 3.4f, 3.6f};
  else if (kind == "Factory") body = {5, 3, 4};
  else if (kind == "Hospital") body = {5, 4, 4};
  else if (kind == "School" || kind == "Workshop") body = {4.4f, 2.8f, 3.4f};
  else if (kind == "Station") body = {6, 2.4f, 3};
  else if (kind == "Bakery" || kind == "Cafe" || kind == "Market") body = {3.6f, 2.4f, 3};

  if (kind == "Park") {
    p.push_back(Block(0, 0, {5, 0.15f, 5}, S::Accent));
    for (int i = 0; i < 3; ++i) {
      const float x = -1.5f + 1.5f * static_cast<float>(i), z = i == 1 ? 1.2f : -1;
      p.push_back(Column(x, z, 0.15f, 1.2f, S::Dark));
      p.push_back(Box({x, 1.7f, z}, {1.2f, 1.2f, 1.2f}, S::Accent));
    }
    return s;
  }
  if (kind == "Stadium") {
    p.push_back(Block(0, 0, {7, 0.1f, 6}, S::Accent));
    p.push_back(Block(0, 2.7f, {7, 2, 0.6f}));
    p.push_back(Block(0, -2.7f, {7, 2, 0.6f}));
    p.push_back(Block(3.2f, 0, {0.6f, 1.6f, 4.8f}));
    p.push_back(Block(-3.2f, 0, {0.6f, 1.6f, 4.8f}));
    p.push_back(Block(0, 2.7f, {7.2f, 0.2f, 0.8f}, S::Glow, 2));
    return s;
  }
  if (kind == "Monument") {
    p.push_back(Block(0, 0, {3, 0.6f, 3}, S::Dark));
    p.push_back(Block(0, 0, {1, 5, 1}, S::Body, 0.6f));
    p.push_back(Block(0, 0, {1.4f, 0.5f, 1.4f}, S::Glow, 5.6f));
    return s;
  }

  p.push_back(Block(0, 0, body));
  // A door and a row of windows face the camera (+x), so every building reads as a building.
  p.push_back(Box({body.x * 0.5f + 0.02f, 0.6f, 0}, {0.06f, 1.2f, 0.8f}, S::Dark));
  for (float y = 1.6f; y + 0.4f < body.y; y += 1.4f)
    p.push_back(Box({body.x * 0.5f + 0.02f, y, 0}, {0.06f, 0.5f, body.z * 0.7f}, style == "Neon" ? S::Glow : S::Dark));

  if (kind == "Factory") p.push_back(Column(-1.5f, -1.2f, 0.35f, 3, S::Dark, body.y));
  if (kind == "Hospital") {
    p.push_back(Box({body.x * 0.5f + 0.05f, body.y - 0.8f, 0}, {0.08f, 1, 0.3f}, S::Glow));
    p.push_back(Box({body.x * 0.5f + 0.05f, body.y - 0.8f, 0}, {0.08f, 0.3f, 1}, S::Glow));
  }
  if (kind == "Bakery" || kind == "Cafe" || kind == "Market")
    p.push_back(Part(P::Prism, {body.x * 0.5f + 0.3f, 2.0f, 0}, {0.6f, 0.4f, body.z * 0.95f}, S::Accent));

  if (style == "Rome") {
    p.push_back(Part(P::Prism, {0, body.y + 0.6f, 0}, {body.x + 0.4f, 1.2f, body.z + 0.4f}, S::Accent));
    for (float z : {-0.38f, 0.38f})
      p.push_back(Column(body.x * 0.5f + 0.35f, z * body.z, 0.16f, body.y, S::Accent));
  } else if (style == "Future") {
    p.push_back(Column(0, 0, body.x * 0.38f, 0.6f, S::Accent, body.y));
    p.push_back(Block(0, 0, {body.x * 0.3f, 0.12f, body.x * 0.3f}, S::Glow, body.y + 0.6f));
  } else if (style == "Neon") {
    p.push_back(Block(0, 0, {body.x + 0.1f, 0.15f, body.z + 0.1f}, S::Glow, body.y));
  } else if (kind == "House" || kind == "School" || kind == "Workshop") {
    p.push_back(Part(P::Prism, {0, body.y + 0.6f, 0}, {body.x + 0.3f, 1.2f, body.z + 0.3f}, S::Accent));
  } else {
    p.push_back(Block(0, 0, {body.x + 0.2f, 0.2f, body.z + 0.2f}, S::Accent, body.y));
  }
  return s;
}

// A person: legs, body and head, about 1.1 tall.
MeshShape Person(S bodySlot) {
  MeshShape s;
  s.parts.push_back(Block(0, 0, {0.3f, 0.45f, 0.2f}, S::Dark));
  s.parts.push_back(Block(0, 0, {0.4f, 0.45f, 0.25f}, bodySlot, 0.45f));
  s.parts.push_back(Block(0, 0, {0.24f, 0.24f, 0.24f}, S::Accent, 0.92f));
  return s;
}

MeshShape Vehicle() {
  MeshShape s;
  s.parts.push_back(Block(0, 0, {1.1f, 0.5f, 2}, S::Body, 0.2f));
  s.parts.push_back(Block(0, -0.15f, {0.95f, 0.4f, 1.1f}, S::Accent, 0.7f));
  for (float x : {-0.55f, 0.55f})
    for (float z : {-0.65f, 0.65f}) s.parts.push_back(Part(P::Cylinder, {x, 0.22f, z}, {0.15f, 0.44f, 0.44f}, S::Dark));
  return s;
}

}  // namespace

MeshShape MeshLibrary::ShapeFor(std::string_view name) {
  MeshShape s;
  auto& p = s.parts;
  if (name == "Sheet") {
    p.push_back(Box({}, {0.9f, 0.035f, 2.2f}));
    // A paler inner panel so a sheet reads as a printed note, not a green slab.
    p.push_back(Box({0, 0.018f, 0}, {0.62f, 0.004f, 1.6f}, S::Accent));
  } else if (name == "GoldBar") {
    p.push_back(Box({0, -0.04f, 0}, {0.6f, 0.17f, 1.1f}));
    p.push_back(Box({0, 0.08f, 0}, {0.46f, 0.09f, 0.94f}, S::Accent));
  } else if (name == "SheetPlate") {
    p.push_back(Box({}, {0.5f, 0.01f, 0.5f}, S::Accent));
  } else if (name == "BandSegment") {
    p.push_back(Box({}, {1.0f, 0.1f, 119.6f / 12}));
    // Legs down to the factory floor, 0.9 below the belt.
    for (float z : {-3.5f, 3.5f}) p.push_back(Box({0, -0.47f, z}, {0.5f, 0.84f, 0.12f}, S::Dark));
  } else if (name == "SideWall") {
    p.push_back(Box({}, {0.1f, 0.4f, 119.6f}));
    p.push_back(Box({0, 0.21f, 0}, {0.14f, 0.04f, 119.6f}, S::Accent));
  } else if (name == "LockedLane") {
    p.push_back(Box({}, {0.9f, 0.05f, 119.6f}));
  } else if (name == "FakeBand") {
    p.push_back(Box({}, {1.0f, 0.1f, 119.6f}));
    for (int i = 0; i < 12; ++i)
      p.push_back(Box({0, -0.47f, -54.0f + 9.8f * static_cast<float>(i)}, {0.5f, 0.84f, 0.12f}, S::Dark));
  } else if (name == "BoostStrip") {
    p.push_back(Box({}, {0.9f, 0.02f, 119.6f}, S::Glow));
  } else if (name == "MoneyRoll") {
    p.push_back(Part(P::Cylinder, {}, {1.0f, 0.8f, 0.8f}));
    p.push_back(Part(P::Cylinder, {}, {1.3f, 0.16f, 0.16f}, S::Dark));
    for (float x : {-0.52f, 0.52f}) p.push_back(Part(P::Cylinder, {x, 0, 0}, {0.05f, 0.86f, 0.86f}, S::Dark));
    // The loose end of the paper, so the roll is seen to turn.
    p.push_back(Box({0, 0.4f, 0}, {0.98f, 0.03f, 0.16f}, S::Accent));
  } else if (name == "RollPart") {
    p.push_back(Part(P::Cylinder, {}, {1.05f, 0.5f, 0.5f}, S::Accent));
  } else if (name == "PressMachine") {
    // A cantilever press: a stout pillar on the far side of the lanes (local x below 0, away
    // from a camera that looks across the floor from +x) standing on the factory floor (0.9
    // under the belts), its motor on top, and a crown beam over every lane ending just past the
    // gold lane (local x 5.84). Two hydraulic cylinders run through the crown; the head's rods
    // slide in them. Everything tall stands beyond z 1, clear of the print machines and the
    // machine's buy button (2 wide) below and before it; the crown stands further out than the
    // head, so a camera from above sees the head strike beside it.
    constexpr float kCrownZ = 1.85f, kRodZ = 1.75f, kFloor = -0.9f;
    p.push_back(Block(-1.6f, 1.7f, {1.5f, 0.22f, 1.5f}, S::Dark, kFloor));
    p.push_back(Block(-1.6f, kCrownZ, {0.72f, 4.55f, 0.6f}, S::Body, kFloor + 0.22f));
    // A motor housing with its lamp on top.
    p.push_back(Block(-1.55f, kCrownZ, {1.3f, 0.7f, 0.7f}, S::Dark, 3.9f));
    p.push_back(Box({-0.88f, 4.3f, kCrownZ}, {0.04f, 0.16f, 0.4f}, S::Glow));
    // The crown, a dark cap on its free end and a lamp strip on top.
    p.push_back(Box({2.2f, 3.72f, kCrownZ}, {8.2f, 0.44f, 0.6f}, S::Accent));
    p.push_back(Box({2.3f, 3.955f, kCrownZ + 0.22f}, {7.4f, 0.03f, 0.1f}, S::Glow));
    p.push_back(Box({6.2f, 3.66f, kCrownZ}, {0.2f, 0.52f, 0.64f}, S::Dark));
    for (float x : {0.7f, 3.7f}) {
      p.push_back(Column(x, kRodZ, 0.19f, 0.95f, S::Body, 3.94f));
      p.push_back(Column(x, kRodZ, 0.16f, 1.0f, S::Body, 2.5f));
    }
  } else if (name == "PressHead") {
    // The ram: a heavy plate over every lane beside the print heads, its local x at the third
    // lane (press-machine local 2.2), with a dark striking face and two rods that rise into
    // the crown's cylinders (long enough to stay in them from the top of the stroke to the
    // bottom, where the face meets the sheets on the belt).
    constexpr float kHeadZ = 1.5f, kRodZ = 1.75f;
    p.push_back(Box({0.74f, 0, kHeadZ}, {5.9f, 0.3f, 0.9f}));
    p.push_back(Box({0.74f, -0.19f, kHeadZ}, {5.7f, 0.08f, 0.82f}, S::Dark));
    p.push_back(Box({0.74f, 0.06f, kHeadZ - 0.46f}, {5.6f, 0.05f, 0.02f}, S::Glow));
    for (float x : {-1.5f, 1.5f}) p.push_back(Column(x, kRodZ, 0.07f, 2.1f, S::Accent, 0.15f));
  } else if (name == "PrintMachine" || name == "PrintMachineWide") {
    const bool wide = name == "PrintMachineWide";
    const float w = wide ? 0.9f : 0.72f, d = wide ? 0.8f : 0.7f;
    p.push_back(Box({}, {w, 0.45f, d}));
    p.push_back(Box({0, 0.28f, 0}, {w * 0.7f, 0.12f, d * 0.7f}, S::Accent));
    p.push_back(Box({0, -0.27f, 0}, {w * 0.9f, 0.1f, d * 0.9f}, S::Dark));
    p.push_back(Box({0, 0.05f, -d * 0.5f - 0.01f}, {w * 0.8f, 0.08f, 0.03f}, S::Glow));
  } else if (name == "PrintStamp") {
    // The stamp under a print head: a dark inked pad, which shows on a pale sheet, on a rod long
    // enough to stay in the head over the whole stroke.
    p.push_back(Box({0, 0.03f, 0}, {0.56f, 0.06f, 0.5f}, S::Dark));
    p.push_back(Block(0, 0, {0.1f, 0.8f, 0.1f}, S::Accent, 0.06f));
  } else if (name == "PrintMachinePart") {
    p.push_back(Box({}, {0.9f, 0.2f, 0.8f}, S::Accent));
  } else if (name == "Pallet") {
    for (float x : {-0.4f, 0.0f, 0.4f}) p.push_back(Box({x, -0.015f, 0}, {0.14f, 0.09f, 2.4f}, S::Dark));
    for (int i = 0; i < 5; ++i)
      p.push_back(Box({0, 0.045f, -0.96f + 0.48f * static_cast<float>(i)}, {1.0f, 0.03f, 0.34f}));
  } else if (name == "SliceHead") {
    p.push_back(Box({}, {5.0f, 0.25f, 0.5f}));
    p.push_back(Box({0, -0.16f, 0}, {4.9f, 0.06f, 0.08f}, S::Glow));
  } else if (name == "Knife") {
    p.push_back(Box({}, {0.05f, 0.4f, 0.6f}));
    p.push_back(Box({0, 0.24f, 0}, {0.12f, 0.08f, 0.64f}, S::Dark));
  } else if (name == "FactoryFloor") {
    // The factory floor, 22 by 136 around the object, its top at the object's y: a slab, a
    // seam between tiles every 6.8 along the lanes and two across, and a kerb on each long side.
    constexpr float kWidth = 22, kLength = 136;
    p.push_back(Box({0, -0.3f, 0}, {kWidth, 0.6f, kLength}));
    for (int i = 1; i < 20; ++i)
      p.push_back(Box({0, 0.005f, -kLength * 0.5f + 6.8f * static_cast<float>(i)}, {kWidth, 0.01f, 0.08f}, S::Accent));
    for (float x : {-5.5f, 5.5f}) p.push_back(Box({x, 0.005f, 0}, {0.08f, 0.01f, kLength}, S::Accent));
    for (float x : {-kWidth * 0.5f, kWidth * 0.5f}) p.push_back(Box({x, 0.06f, 0}, {0.3f, 0.12f, kLength}, S::Dark));
  } else if (name == "FactoryYard") {
    // The land everything stands on, far past the floor and the town on every side, so that no
    // view the camera can take shows the sky below the horizon. Its top at the object's y.
    p.push_back(Box({0, -0.5f, 0}, {400, 1, 400}));
  } else if (name == "TownGround") {
    // Grass under the town, 42 by 106 around the object with its top at the object's y and
    // its foot 0.9 lower, where the factory floor meets it: paved streets between the plots.
    constexpr float kWidth = 42, kLength = 106;
    p.push_back(Box({0, -0.45f, 0}, {kWidth, 0.9f, kLength}));
    // The town's road runs along z between its two rows of plots, the footpaths across
    // between the plots (the plots lie every 18 from 9 past the ground's start).
    p.push_back(Box({1.5f, 0.005f, 0}, {4.4f, 0.01f, kLength}, S::Dark));
    for (float z : {-47.0f, -22.0f, -4.0f, 14.0f, 32.0f}) p.push_back(Box({0, 0.004f, z}, {kWidth, 0.008f, 1.8f}, S::Accent));
    p.push_back(Box({kWidth * 0.5f - 0.2f, 0.02f, 0}, {0.4f, 0.04f, kLength}, S::Accent));
  } else if (name == "TownTrees") {
    // What grows and stands between the town's plots, in the ground's frame (see TownGround):
    // trees on both sides of every footpath, lamps along both kerbs of the road and a hedge
    // along the far edge. Nothing stands on a plot or on the road, so buildings, their buttons
    // and the traffic stay in sight.
    constexpr float kFootpaths[] = {-47.0f, -22.0f, -4.0f, 14.0f, 32.0f};
    for (float z : kFootpaths)
      for (float side : {-2.3f, 2.3f})
        for (float x : {-17.0f, -8.0f, -3.6f, 7.0f, 15.0f}) {
          // A little variety from the place, the same on every run.
          const float h = 1.6f + 0.5f * std::fabs(std::sin(x * 1.7f + z * 0.31f + side));
          p.push_back(Block(x, z + side, {0.16f, h, 0.16f}, S::Accent));
          p.push_back(Block(x, z + side, {1.4f, 1.5f, 1.4f}, S::Body, h - 0.3f));
        }
    for (int i = 0; i < 9; ++i) {
      const float z = -49.5f + 12.5f * static_cast<float>(i);
      for (float x : {-1.1f, 4.1f}) {
        p.push_back(Block(x, z, {0.12f, 2.4f, 0.12f}, S::Dark));
        p.push_back(Box({x, 2.45f, z}, {0.3f, 0.14f, 0.3f}, S::Glow));
      }
    }
    p.push_back(Block(-20.3f, 0, {0.9f, 0.9f, 104}, S::Body));
  } else if (name == "TownLot") {
    // A building's plot: a paved square with a kerb, so an empty plot reads as a lot waiting
    // for its building and a built one stands on its own forecourt.
    p.push_back(Box({0, 0.02f, 0}, {5.74f, 0.04f, 5.74f}, S::Dark));
    p.push_back(Box({0, 0.025f, 0}, {5.5f, 0.04f, 5.5f}, S::Accent));
  } else if (name == "Town_Scaffolding") {
    for (float x : {-1.6f, 1.6f})
      for (float z : {-1.6f, 1.6f}) p.push_back(Column(x, z, 0.08f, 3, S::Body));
    for (float y : {1.0f, 2.0f, 3.0f}) p.push_back(Box({0, y, 1.6f}, {3.4f, 0.08f, 0.5f}));
    p.push_back(Block(0, 0, {3, 0.6f, 3}, S::Dark));
  } else if (name == "Town_Crane") {
    p.push_back(Block(0, 0, {0.25f, 4, 0.25f}));
    p.push_back(Box({0.8f, 4, 0}, {2.6f, 0.2f, 0.2f}, S::Accent));
    p.push_back(Box({1.8f, 3.4f, 0}, {0.04f, 1.2f, 0.04f}, S::Dark));
  } else if (name == "Town_RevealSign") {
    p.push_back(Column(0, 0, 0.06f, 1.2f, S::Dark));
    p.push_back(Box({0, 1.4f, 0}, {0.1f, 0.7f, 1.2f}));
  } else if (name == "Town_WorkerArea") {
    p.push_back(Block(0, 0, {8, 0.1f, 3}, S::Accent));
    for (float z : {-1.5f, 1.5f}) p.push_back(Block(0, z, {8, 0.5f, 0.08f}, S::Dark));
    p.push_back(Block(-3.6f, 0, {0.8f, 1.6f, 1.2f}));
  } else if (name == "TownWorker") {
    s = Person(S::Glow);
  } else if (name == "WarehouseGround") {
    // The yard of the warehouse meta, its top at the object's y: a concrete apron with a path
    // from the stack to the sites.
    p.push_back(Box({0, -0.45f, 0}, {34, 0.9f, 72}));
    p.push_back(Box({2.5f, 0.005f, 12}, {3, 0.01f, 44}, S::Accent));
  } else if (name == "Warehouse_Building") {
    // A shed with a gable roof and a wide door facing the camera (+x) where the band comes out.
    p.push_back(Block(0, 0, {8, 4, 8}));
    p.push_back(Part(P::Prism, {0, 5, 0}, {8.6f, 2, 8.6f}, S::Accent));
    p.push_back(Box({4.02f, 1.4f, 0}, {0.06f, 2.8f, 3.2f}, S::Dark));
    p.push_back(Box({0, 1.0f, 4.02f}, {2, 1.4f, 0.06f}, S::Dark));
    p.push_back(Box({4.05f, 3.3f, 0}, {0.08f, 0.5f, 5}, S::Glow));
  } else if (name == "Warehouse_Band") {
    p.push_back(Box({}, {1.4f, 0.3f, 8.5f}));
    for (float z : {-3.6f, 0.0f, 3.6f}) p.push_back(Box({0, -0.3f, z}, {1.0f, 0.5f, 0.2f}, S::Dark));
  } else if (name == "Warehouse_Unit") {
    // A construction unit: a crate with bands round it, 0.8 on a side so the stack's 1-unit
    // grid leaves gaps between them.
    p.push_back(Box({}, {0.8f, 0.8f, 0.8f}));
    p.push_back(Box({}, {0.84f, 0.14f, 0.84f}, S::Accent));
    p.push_back(Box({}, {0.14f, 0.84f, 0.84f}, S::Accent));
  } else if (name == "Warehouse_Worker") {
    s = Person(S::Body);
    // A hard hat, so a worker reads as one from the camera's height.
    s.parts.push_back(Block(0, 0, {0.3f, 0.1f, 0.3f}, S::Glow, 1.04f));
  } else if (name == "Warehouse_WorkerArm") {
    p.push_back(Box({0, -0.2f, 0}, {0.1f, 0.4f, 0.1f}, S::Accent));
    p.push_back(Box({0, -0.42f, 0.1f}, {0.08f, 0.08f, 0.3f}, S::Dark));
  } else if (StartsWith(name, "Warehouse_")) {
    // The sites' buildings: Warehouse_House, _Shop, _Office, _Tower.
    s = Building("Modern", name.substr(10) == "Shop" ? "Market" : name.substr(10) == "Office" ? "Bank"
                               : name.substr(10) == "Tower" ? "Apartment" : "House");
  } else if (StartsWith(name, "Town_")) {
    // Town_<style>_<kind>, or Town_<look>_Character<N> / _Vehicle<N> for the town's traffic.
    const std::string_view rest = name.substr(5);
    const size_t cut = rest.find('_');
    const std::string_view style = rest.substr(0, cut), kind = cut == std::string_view::npos ? "" : rest.substr(cut + 1);
    if (StartsWith(kind, "Character")) s = Person(kind.back() == '0' ? S::Body : S::Accent);
    else if (StartsWith(kind, "Vehicle")) s = Vehicle();
    else s = Building(style, kind);
  } else if (name == "Crown" || name == "HeadSet" || name == "VR" || StartsWith(name, "Headphone")) {
    p.push_back(Box({0, 1.1f, 0}, {0.28f, 0.08f, 0.28f}, S::Glow));
  } else if (name == "Shield") {
    p.push_back(Box({0.24f, 0.6f, 0}, {0.05f, 0.4f, 0.3f}, S::Accent));
  } else if (StartsWith(name, "Sword") || StartsWith(name, "Watch")) {
    p.push_back(Box({-0.24f, 0.6f, 0.1f}, {0.04f, 0.04f, 0.5f}, S::Accent));
  } else {
    p.push_back(Box({}, {1, 1, 1}));
  }
  return s;
}

const MeshShape& MeshLibrary::Shape(const std::string& name) {
  auto it = shapes_.find(name);
  if (it == shapes_.end()) it = shapes_.emplace(name, ShapeFor(name)).first;
  return it->second;
}

void MeshLibrary::BuildPrimitive(Primitive primitive, std::vector<MeshVertex>& vertices, std::vector<uint16_t>& indices) {
  vertices.clear();
  indices.clear();
  // A planar polygon (a fan from its first corner) with one normal.
  auto fan = [&](const Vector3* corners, size_t count, Vector3 normal) {
    const auto base = static_cast<uint16_t>(vertices.size());
    for (size_t i = 0; i < count; ++i)
      vertices.push_back({{corners[i].x, corners[i].y, corners[i].z}, {normal.x, normal.y, normal.z}});
    for (size_t i = 1; i + 1 < count; ++i) {
      indices.push_back(base);
      indices.push_back(static_cast<uint16_t>(base + i));
      indices.push_back(static_cast<uint16_t>(base + i + 1));
    }
  };
  auto face = [&](std::initializer_list<Vector3> corners, Vector3 normal) { fan(corners.begin(), corners.size(), normal); };
  auto polygon = [&](const std::vector<Vector3>& corners, Vector3 normal) { fan(corners.data(), corners.size(), normal); };
  const float h = 0.5f;
  switch (primitive) {
    case Primitive::Box:
    case Primitive::Count:
      face({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
      face({{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {-1, 0, 0});
      face({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
      face({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});
      face({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});
      face({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
      break;
    case Primitive::Prism: {
      face({{-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}}, {0, -1, 0});
      const float n = 1.0f / std::sqrt(2.0f);  // the slopes of a unit gable rise at 45 degrees in unit space
      face({{h, -h, -h}, {0, h, -h}, {0, h, h}, {h, -h, h}}, {n, n, 0});
      face({{-h, -h, h}, {0, h, h}, {0, h, -h}, {-h, -h, -h}}, {-n, n, 0});
      face({{-h, -h, h}, {h, -h, h}, {0, h, h}}, {0, 0, 1});
      face({{h, -h, -h}, {-h, -h, -h}, {0, h, -h}}, {0, 0, -1});
      break;
    }
    case Primitive::Cylinder:
    case Primitive::Column: {
      // Built along x, then turned to stand along y for a column.
      const bool upright = primitive == Primitive::Column;
      auto put = [upright](float axis, float a, float b) {
        return upright ? Vector3{a, axis, b} : Vector3{axis, a, b};
      };
      std::vector<Vector3> capPlus, capMinus;
      for (int i = 0; i < kCylinderFacets; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kCylinderFacets;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kCylinderFacets;
        const float am = 0.5f * (a0 + a1);
        const float c0 = h * std::cos(a0), s0 = h * std::sin(a0), c1 = h * std::cos(a1), s1 = h * std::sin(a1);
        face({put(-h, c0, s0), put(-h, c1, s1), put(h, c1, s1), put(h, c0, s0)}, put(0, std::cos(am), std::sin(am)));
        capPlus.push_back(put(h, c0, s0));
        capMinus.push_back(put(-h, std::cos(-a0) * h, std::sin(-a0) * h));
      }
      polygon(capPlus, put(1, 0, 0));
      polygon(capMinus, put(-1, 0, 0));
      break;
    }
  }
}

}  // namespace engine
