// FindExact keeps each object's answer between look-ups; every change of the object's components
// must make it look again, so each case asks once (filling the kept answer), changes the object,
// and asks again.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {
namespace {

class Marker final : public Component {};
class OtherMarker final : public Component {};

// Asks for its own class as it is disabled on the way out, when it no longer counts.
class SelfAsking final : public Component {
 public:
  explicit SelfAsking(const Component** seen) : seen_(seen) {}
  void OnDisable() override { *seen_ = FindExact<SelfAsking>(GetSceneObject()); }

 private:
  const Component** seen_;
};

using ExactComponentTest = EngineTest;

TEST_F(ExactComponentTest, AnswersFollowEveryChangeOfTheComponents) {
  struct Case {
    std::string name;
    // Makes the object, with what it carries before the change.
    std::function<void(SceneObject&)> setUp;
    std::function<void(SceneObject&)> change;
    bool markerAfter;
  };
  auto first = [](SceneObject& o) { return o.GetComponent<Marker>(); };
  const std::vector<Case> cases = {
      {"added", [](SceneObject&) {}, [](SceneObject& o) { o.AddComponent<Marker>(); }, true},
      {"destroy queued", [](SceneObject& o) { o.AddComponent<Marker>(); },
       [&](SceneObject& o) { Destroy(*first(o)); }, false},
      {"destroyed immediately", [](SceneObject& o) { o.AddComponent<Marker>(); },
       [&](SceneObject& o) { DestroyImmediate(*first(o)); }, false},
      {"object destroy queued", [](SceneObject& o) { o.AddComponent<Marker>(); },
       [](SceneObject& o) { Destroy(o); }, false},
      {"another class added", [](SceneObject&) {}, [](SceneObject& o) { o.AddComponent<OtherMarker>(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = SceneObject::Create("Probe");
    c.setUp(o);
    FindExact<Marker>(o);
    FindExact<OtherMarker>(o);
    c.change(o);
    EXPECT_EQ(FindExact<Marker>(o) != nullptr, c.markerAfter);
    EXPECT_EQ(FindExact<Marker>(o), c.markerAfter ? first(o) : nullptr);
  }
}

TEST_F(ExactComponentTest, ASecondComponentOfTheClassAnswersOnceTheFirstGoes) {
  SceneObject& o = SceneObject::Create("Probe");
  Marker& a = o.AddComponent<Marker>();
  Marker& b = o.AddComponent<Marker>();
  ASSERT_EQ(FindExact<Marker>(o), &a);
  Destroy(a);
  EXPECT_EQ(FindExact<Marker>(o), &b);
  Step();  // the queued destruction frees it and takes it off the list
  EXPECT_EQ(FindExact<Marker>(o), &b);
  DestroyImmediate(b);
  EXPECT_EQ(FindExact<Marker>(o), nullptr);
  Marker& c = o.AddComponent<Marker>();
  EXPECT_EQ(FindExact<Marker>(o), &c);
}

TEST_F(ExactComponentTest, AComponentOnItsWayOutNoLongerAnswers) {
  const std::vector<std::pair<std::string, std::function<void(SceneObject&, Component&)>>> ways = {
      {"component destroyed immediately", [](SceneObject&, Component& c) { DestroyImmediate(c); }},
      {"component destroy queued", [](SceneObject&, Component& c) { Destroy(c); }},
      {"object destroyed immediately", [](SceneObject& o, Component&) { DestroyImmediate(o); }},
      {"object destroy queued", [](SceneObject& o, Component&) { Destroy(o); }},
  };
  for (const auto& [name, destroy] : ways) {
    SCOPED_TRACE(name);
    const Component* seen = nullptr;
    SceneObject& o = SceneObject::Create("Probe");
    SelfAsking& c = o.AddComponent<SelfAsking>(&seen);
    ASSERT_EQ(FindExact<SelfAsking>(o), &c);
    seen = &c;
    destroy(o, c);
    Step();
    EXPECT_EQ(seen, nullptr);
  }
}

TEST_F(ExactComponentTest, EachClassKeepsItsOwnAnswer) {
  SceneObject& o = SceneObject::Create("Probe");
  Canvas& canvas = o.AddComponent<Canvas>();  // brings its RectTransform
  Marker& marker = o.AddComponent<Marker>();
  const RectTransform* rt = o.GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(FindExact<Canvas>(o), &canvas);
    EXPECT_EQ(FindExact<RectTransform>(o), rt);
    EXPECT_EQ(FindExact<Marker>(o), &marker);
    EXPECT_EQ(FindExact<OtherMarker>(o), nullptr);
  }
  // A component that went while another object's answer was kept leaves that answer alone.
  SceneObject& other = SceneObject::Create("Other");
  Marker& kept = other.AddComponent<Marker>();
  FindExact<Marker>(other);
  DestroyImmediate(marker);
  EXPECT_EQ(FindExact<Marker>(o), nullptr);
  EXPECT_EQ(FindExact<Marker>(other), &kept);
  EXPECT_EQ(FindExact<Canvas>(o), &canvas);
}

}  // namespace
}  // namespace engine::test
