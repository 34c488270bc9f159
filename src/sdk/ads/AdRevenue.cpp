/*
 * Keeps one reporter pointer per engine run and hands it each revenue record, stamped with the
 * fixed mediation network and currency.
 */
#include "src/sdk/ads/AdRevenue.h"

#include "engine/core/Engine.h"

namespace presswork {

namespace {
struct InstalledReporter {
  IAdRevenueReporter* reporter = nullptr;
};
InstalledReporter& Installed() { return engine::Engine::Get().Local<InstalledReporter>(); }
}  // namespace

// Null without an engine, so Report then drops the record.
IAdRevenueReporter* AdRevenue::Reporter() { return engine::Engine::Exists() ? Installed().reporter : nullptr; }

// Needs an engine, since the pointer lives in its locals.
void AdRevenue::SetReporter(IAdRevenueReporter* reporter) { Installed().reporter = reporter; }

void AdRevenue::Report(std::string_view network, double revenue,
                       std::initializer_list<std::pair<std::string, std::string>> parameters) {
  IAdRevenueReporter* reporter = Reporter();
  if (!reporter) return;
  reporter->Report({std::string(network), kMediationNetwork, revenue, kCurrency, {parameters.begin(), parameters.end()}});
}

}  // namespace presswork
