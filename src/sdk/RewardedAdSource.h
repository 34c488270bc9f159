#pragma once
// What the game bridge asks before the game offers a rewarded advert: whether a request sent now
// would be answered. The SDK's rewarded handler answers it (an advert loaded, or a skip ticket it
// would spend instead) and installs itself in the bridge; until one is installed no request can
// be answered, so the game offers none.

namespace presswork {

class IRewardedAdSource {
 public:
  virtual bool IsRewardedReady() const = 0;

 protected:
  ~IRewardedAdSource() = default;
};

}  // namespace presswork
