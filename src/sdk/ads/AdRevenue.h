#pragma once
// Advert revenue records for the attribution service's ad-revenue reporting: the advert's
// network, the mediation network, the revenue in US dollars and a few named texts. The SDK
// installs the real reporter; until then records go nowhere. One reporter per engine run.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace presswork {

struct AdRevenueRecord {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  double revenue = 0;
  std::string currency;
  std::vector<std::pair<std::string, std::string>> parameters;  // in order
};

class IAdRevenueReporter {
 public:
  virtual ~IAdRevenueReporter() = default;
  virtual void Report(const AdRevenueRecord& record) = 0;
};

// Keeps every record, for tests and the automation.
class RecordingAdRevenue final : public IAdRevenueReporter {
 public:
  void Report(const AdRevenueRecord& record) override { records.push_back(record); }
  std::vector<AdRevenueRecord> records;
};

struct AdRevenue {
  static constexpr const char* kMediationNetwork = "AppLovinMax";
  static constexpr const char* kCurrency = "USD";
  // The installed reporter, or null.
  static IAdRevenueReporter* Reporter();
  // Not owned; null removes it.
  static void SetReporter(IAdRevenueReporter* reporter);
  static void Report(std::string_view network, double revenue,
                     std::initializer_list<std::pair<std::string, std::string>> parameters);
};

}  // namespace presswork
