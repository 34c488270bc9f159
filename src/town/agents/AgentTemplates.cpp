/*
 * Builds the object trees that agents are instantiated from. Each function returns a template
 * holding a name and a build lambda that works on a given root object. The lambda first has
 * AddAgent put the controller and movement on the root and create the model child, then fills the
 * model with its mesh, with an animator for humans, and with the renderer. The order matters,
 * because a renderer is constructed from pointers to components and accessories that must already
 * exist.
 */
#include "src/town/agents/AgentTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "src/town/agents/AgentAnimator.h"
#include "src/town/agents/AgentController.h"
#include "src/town/agents/AgentMovementController.h"
#include "src/town/agents/AgentRenderers.h"

namespace presswork {
namespace {

// Links both ways: the movement receives the controller in its constructor, so the controller is
// added first and gets its pointer back afterwards. The returned object is the model, not the
// root.
template <class Controller, class Movement>
engine::SceneObject& AddAgent(engine::SceneObject& root) {
  auto& controller = root.AddComponent<Controller>();
  auto& movement = root.AddComponent<Movement>(&controller);
  controller.agentMovementController = &movement;
  return engine::SceneObject::Create("Model", &root.GetTransform());
}

// The whole object starts inactive, as the Rome renderer takes its accessories as scene objects.
engine::SceneObject& Accessory(engine::SceneObject& model, const char* name) {
  engine::SceneObject& o = engine::SceneObject::Create(name, &model.GetTransform());
  o.AddComponent<engine::MeshRenderer>(name);
  o.SetActive(false);
  return o;
}

// Here the object stays active and just its mesh renderer is off, because the Future renderer is
// handed mesh renderers rather than objects.
engine::MeshRenderer* Gadget(engine::SceneObject& model, const char* name) {
  engine::SceneObject& o = engine::SceneObject::Create(name, &model.GetTransform());
  auto& r = o.AddComponent<engine::MeshRenderer>(name);
  r.SetEnabled(false);
  return &r;
}

}  // namespace

engine::Template WorkerAgentTemplate(std::string name) {
  return {std::move(name), [](engine::SceneObject& root) {
            engine::SceneObject& model = AddAgent<LivingTownWorkerController, HumanAgentMovementController>(root);
            // The mesh is fixed here since the worker renderer, unlike the pedestrian and vehicle
            // ones, picks none when enabled.
            auto& mesh = model.AddComponent<engine::MeshRenderer>("TownWorker");
            auto& animator = model.AddComponent<AgentAnimator>();
            model.AddComponent<WorkerAgentRenderer>(&mesh, &animator);
          }};
}

engine::Template PedestrianAgentTemplate(const AgentRenderData* renderData, PedestrianLook look, std::string name) {
  return {std::move(name), [renderData, look](engine::SceneObject& root) {
            engine::SceneObject& model = AddAgent<PedestrianAgentController, HumanAgentMovementController>(root);
            auto& mesh = model.AddComponent<engine::MeshRenderer>();
            auto& animator = model.AddComponent<AgentAnimator>();
            // There is no default branch, so a new look needs its own case, or its model ends up
            // without an agent renderer.
            switch (look) {
              case PedestrianLook::Plain:
                model.AddComponent<PedestrianAgentRenderer>(&mesh, &animator, renderData);
                break;
              case PedestrianLook::Rome: {
                // Filled by position in the order crown, shield, sword0, sword1. All four have the
                // same type, so a swap would still compile.
                RomeAccessories a{&Accessory(model, "Crown"), &Accessory(model, "Shield"), &Accessory(model, "Sword0"),
                                  &Accessory(model, "Sword1")};
                model.AddComponent<RomePedestrianAgentRenderer>(&mesh, &animator, renderData, a);
                break;
              }
              case PedestrianLook::Future: {
                FutureAccessories a;
                a.headSet = Gadget(model, "HeadSet");
                a.headphone = Gadget(model, "Headphone");
                a.vr = Gadget(model, "VR");
                a.watch = Gadget(model, "Watch");
                a.headPhoneMeshes = {"Headphone0", "Headphone1"};
                a.watchMeshes = {"Watch0", "Watch1"};
                model.AddComponent<FuturePedestrianAgentRenderer>(&mesh, &animator, renderData, std::move(a));
                break;
              }
            }
          }};
}

engine::Template VehicleAgentTemplate(const AgentRenderData* renderData, bool romeLook, std::string name) {
  return {std::move(name), [renderData, romeLook](engine::SceneObject& root) {
            engine::SceneObject& model = AddAgent<VehicleAgentController, VehicleAgentMovementController>(root);
            auto& mesh = model.AddComponent<engine::MeshRenderer>();
            // Both renderers get the same mesh; the Rome one keeps it in its own field and leaves
            // the base class's mesh pointer null.
            if (romeLook)
              model.AddComponent<RomeVehicleAgentRenderer>(renderData, &mesh);
            else
              model.AddComponent<VehicleAgentRenderer>(renderData, &mesh);
          }};
}

}  // namespace presswork
