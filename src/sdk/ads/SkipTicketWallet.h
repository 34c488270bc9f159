#pragma once
// The skip tickets the rewarded handler spends instead of showing an advert. The wallet lives
// above the SDK; whoever connects it provides this through Vantor::Provide while it lives.

namespace presswork {

class ISkipTicketWallet {
 public:
  virtual double SkipTickets() const = 0;
  // One ticket out of the wallet, with no sender.
  virtual void SpendSkipTicket() = 0;

 protected:
  ~ISkipTicketWallet() = default;
};

}  // namespace presswork
