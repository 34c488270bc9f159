#pragma once
// What the agents read of the town they move through. The agents live below the town's
// buildings and view, so they see them only through these two small interfaces: the town
// building implements IAgentWorkSite, the town's view (or whoever assembles the town) IAgentTown.

namespace presswork {

class LivingTownWorkerController;

// A town building as the agents see it.
class IAgentWorkSite {
 public:
  // The worker reached the working spot: the building's timer may start.
  virtual void SetWorkerAndStartConstruction() = 0;
  // Records the worker that builds the site (none when it is released); the building tells it
  // to run its next command when the timer runs out.
  virtual void SetWorkerController(LivingTownWorkerController* worker) = 0;
  // Whether the building stands in production (routes that need it may be walked).
  virtual bool IsInProduction() const = 0;

 protected:
  ~IAgentWorkSite() = default;
};

// The town around the agent managers.
class IAgentTown {
 public:
  // Number of town buildings in production; indexes the spawn data's concurrent counts.
  virtual int ProductionBuildingCount() const = 0;
  // Whether the worker area has been bought (workers exist only then).
  virtual bool IsWorkerAreaInProduction() const = 0;

 protected:
  ~IAgentTown() = default;
};

}  // namespace presswork
