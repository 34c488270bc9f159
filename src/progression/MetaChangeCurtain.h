#pragma once
// Covers the screen with the meta-change loading window whenever a currency turn begins. The
// wallet only announces the turn; this answers it, on the systems' object.

#include "engine/core/Component.h"

namespace presswork {

struct CurrencyTurnStartingEvent;

class MetaChangeCurtain : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTurnStarting(CurrencyTurnStartingEvent& e);
};

}  // namespace presswork
