/*
 * Loads the camera's settings from a JSON file and picks the set that suits the screen's shape.
 * LoadCameraData runs one Reader over the file: the base fields come first, then each ByAspect
 * entry starts as a copy of the finished base and replaces what it names. The field readers return
 * false at the first problem, which ends the whole load with an error and no data. ForScreen later
 * chooses among the entries in file order and falls back to the base.
 */
#include "src/camera/CameraDataAsset.h"

#include <vector>

#include "engine/render/Camera.h"
#include "src/framework/data/DataFileReader.h"

namespace presswork {
namespace {

using Json = nlohmann::json;

struct Reader : DataFileReader {
  using DataFileReader::DataFileReader;

  // Field names in messages carry where the field sits ("ByAspect[0].MinFov").
  std::string prefix;
  // In a ByAspect entry every field is optional: the base's value stays.
  bool overriding = false;

  // Hides the base's Fail so that the readers below get the prefix without asking; a message
  // without it must call DataFileReader::Fail by its full name.
  bool Fail(const std::string& field, const std::string& reason) { return DataFileReader::Fail(prefix + field, reason); }

  // Both limits are inclusive and checked on the double; even the default ones lie within float's
  // range, so the cast cannot overflow. A missing or refused value leaves out as it was.
  bool Float(const Json& obj, const char* key, float& out, double min = -1e30, double max = 1e30) {
    const auto it = obj.find(key);
    if (it == obj.end()) return overriding || Fail(key, "is missing");
    if (!it->is_number()) return Fail(key, "must be a number");
    const double d = it->get<double>();
    if (d < min) return Fail(key, "must be at least " + Json(min).dump());
    if (d > max) return Fail(key, "must be at most " + Json(max).dump());
    out = static_cast<float>(d);
    return true;
  }
  // An optional number: the code default stays when the file leaves it out.
  bool OptionalFloat(const Json& obj, const char* key, float& out, double min) {
    // Looks for the key first because Float refuses a missing one in the base; a key that is there
    // must still pass Float's checks.
    return obj.find(key) == obj.end() || Float(obj, key, out, min);
  }
  bool Bool(const Json& obj, const char* key, bool& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return overriding || Fail(key, "is missing");
    if (!it->is_boolean()) return Fail(key, "must be true or false");
    out = it->get<bool>();
    return true;
  }
  // [x, y, z], optional.
  bool Vector(const Json& obj, const char* key, engine::Vector3& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
      return Fail(key, "must be a list of three numbers");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
  }

  // [[x, height], ...], optional; a list of at least two places, along x in one direction.
  bool Path(const Json& obj, const char* key, CameraHeightPath& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string field = key;
    if (!it->is_array() || it->size() < 2) return Fail(field, "must be a list of at least two places");
    std::vector<engine::Vector3> points;
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& p = (*it)[i];
      const std::string at = field + "[" + std::to_string(i) + "]";
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        return Fail(at, "must be a list of x and height");
      points.push_back({p[0].get<float>(), p[1].get<float>(), 0});
      // The height above a place is looked up along x: the line must not turn back.
      const float step = i == 0 ? 1 : points[i].x - points[i - 1].x;
      // The first step sets the direction and need only not be zero. With x of 0, 5, 3 the third
      // place steps by -2 against a first step of 5; the product -10 is negative, so it is
      // refused.
      if (step == 0 || (i > 1 && step * (points[1].x - points[0].x) < 0))
        return Fail(at, "must go on along x the way the places before it go");
    }
    out.SetPoints(std::move(points));
    return true;
  }

  // {"interpolation": "Linear" | "Smooth", "keys": [[time, value], ...]}. Linear keys join by
  // straight lines; smooth keys take the slope between their neighbours, flat at the ends.
  bool Curve(const Json& obj, const char* key, engine::AnimationCurve& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return overriding || Fail(key, "is missing");
    const std::string field = key;
    if (!it->is_object()) return Fail(field, "must be an object");
    const auto mode = it->find("interpolation");
    if (mode == it->end() || !mode->is_string() || (*mode != "Linear" && *mode != "Smooth"))
      return Fail(field + ".interpolation", "must be Linear or Smooth");
    const bool linear = *mode == "Linear";
    const auto keys = it->find("keys");
    if (keys == it->end() || !keys->is_array() || keys->empty()) return Fail(field + ".keys", "must be a non-empty list");
    std::vector<engine::Keyframe> frames;
    for (size_t i = 0; i < keys->size(); ++i) {
      const Json& k = (*keys)[i];
      const std::string at = field + ".keys[" + std::to_string(i) + "]";
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
        return Fail(at, "must be a list of time and value");
      engine::Keyframe f;
      f.time = k[0].get<float>();
      f.value = k[1].get<float>();
      // Strictly rising times also keep the slopes below from dividing by zero.
      if (!frames.empty() && f.time <= frames.back().time) return Fail(at, "must come after the key before it");
      frames.push_back(f);
    }
    const auto slope = [&](size_t a, size_t b) {
      return (frames[b].value - frames[a].value) / (frames[b].time - frames[a].time);
    };
    for (size_t i = 0; i < frames.size(); ++i) {
      const bool first = i == 0, last = i + 1 == frames.size();
      // Each side of a linear key takes the slope of its own segment: for keys (0,0), (1,2), (3,3)
      // the middle one gets 2 coming in and 0.5 going out.
      if (linear) {
        frames[i].inTangent = first ? 0 : slope(i - 1, i);
        frames[i].outTangent = last ? 0 : slope(i, i + 1);
      } else {
        // The ends are tested first, since they lack a neighbour to index. The same middle key
        // gets (3 - 0) / (3 - 0) = 1 on both sides.
        const float s = first || last ? 0 : (frames[i + 1].value - frames[i - 1].value) / (frames[i + 1].time - frames[i - 1].time);
        frames[i].inTangent = frames[i].outTangent = s;
      }
    }
    // In a ByAspect entry out already holds the base's curve, so the new keys must replace it, not
    // join it.
    out.Clear();
    for (const engine::Keyframe& f : frames) out.AddKey(f);
    return true;
  }

  bool Fields(const Json& j, CameraDataAsset& d) {
    if (!(Float(j, "FollowSmooth", d.FollowSmooth, 0) && Float(j, "PanSpeed", d.PanSpeed, 0) &&
          Float(j, "MinPanSpeed", d.MinPanSpeed, 0) && Float(j, "MaxPanSpeed", d.MaxPanSpeed, 0) &&
          Float(j, "MinForwardPos", d.MinForwardPos) && Float(j, "MaxForwardPos", d.MaxForwardPos) &&
          OptionalFloat(j, "SetPositionTime", d.SetPositionTime, 0) && Float(j, "MinFov", d.MinFov, 1, 179) &&
          Float(j, "MaxFov", d.MaxFov, 1, 179) && OptionalFloat(j, "FovSmooth", d.FovSmooth, 0) &&
          Curve(j, "FovChangeCurve", d.FovChangeCurve) && Float(j, "AdditionalZoomSpeed", d.AdditionalZoomSpeed, 0) &&
          Float(j, "MaxAdditionalZoom", d.MaxAdditionalZoom, 0) && Bool(j, "EnableSnapping", d.EnableSnapping) &&
          Float(j, "SnapDetectionDistance", d.SnapDetectionDistance, 0) &&
          Float(j, "SnapBreakDistance", d.SnapBreakDistance, 0) &&
          Float(j, "PanSpeedPenaltyWhenSnapped", d.PanSpeedPenaltyWhenSnapped, 0) && Vector(j, "MountOffset", d.MountOffset) &&
          Path(j, "HeightPath", d.HeightPath)))
      return false;
    // Compared after the merge, so an entry that sets one limit is held against the base's other:
    // with a base of 0 to 10, an entry giving only MinForwardPos 12 is refused.
    if (d.MaxForwardPos < d.MinForwardPos) return Fail("MaxForwardPos", "must not be below MinForwardPos");
    // A snap that broke closer than it catches would catch again on the next release at once.
    if (d.SnapBreakDistance < d.SnapDetectionDistance)
      return Fail("SnapBreakDistance", "must not be below SnapDetectionDistance");
    return true;
  }

  bool Read(CameraDataAsset& d) {
    Json j;
    if (!Parse(j) || !Fields(j, d)) return false;
    const auto aspects = j.find("ByAspect");
    if (aspects == j.end()) return true;
    if (!aspects->is_array()) return Fail("ByAspect", "must be a list");
    // Set only once the base has been read, since from here on a missing field passes and keeps
    // the copied value.
    overriding = true;
    float narrower = 0;
    for (size_t i = 0; i < aspects->size(); ++i) {
      const Json& entry = (*aspects)[i];
      prefix = "ByAspect[" + std::to_string(i) + "].";
      if (!entry.is_object()) return DataFileReader::Fail("ByAspect[" + std::to_string(i) + "]", "must be an object");
      // Copied from the base and not from the entry before, so entries do not inherit from each
      // other. The copy also brings the entries already stored in d, which are cleared so that
      // variants do not nest.
      CameraDataAsset variant = d;
      variant.ByAspect.clear();
      // Tested here because Float lets a missing key pass while overriding is set.
      if (entry.find("UpToAspect") == entry.end()) return Fail("UpToAspect", "is missing");
      if (!Float(entry, "UpToAspect", variant.UpToAspect, 0.01) || !Fields(entry, variant)) return false;
      // Looked up in order: a wider entry first would hide the narrower ones after it.
      if (variant.UpToAspect <= narrower) return Fail("UpToAspect", "must be wider than the entry before it");
      narrower = variant.UpToAspect;
      d.ByAspect.push_back(std::move(variant));
    }
    return true;
  }
};

}  // namespace

const CameraDataAsset& CameraDataAsset::ForAspect(float aspect) const {
  for (const CameraDataAsset& variant : ByAspect)
    if (aspect <= variant.UpToAspect) return variant;
  return *this;
}

// The result refers into this asset, so it must not outlive it or a change to ByAspect.
const CameraDataAsset& CameraDataAsset::ForScreen() const {
  if (ByAspect.empty()) return *this;
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  // Cast before dividing, as whole numbers would turn 1080 by 1920 into 0; without a height there
  // is no aspect and the base serves.
  return h > 0 ? ForAspect(static_cast<float>(w) / static_cast<float>(h)) : *this;
}

std::string CameraDataPath(const std::string& dataRoot) { return dataRoot + "/camera/CameraData.json"; }

CameraDataResult LoadCameraData(const std::string& path) {
  Reader r(path);
  CameraDataAsset data;
  if (!r.Read(data)) return {std::nullopt, r.error};
  return {std::move(data), {}};
}

}  // namespace presswork
