#pragma once
// The upgrade menu: a pop-up holding the money and gold tabs and their lists of entries.

#include "src/app/windows/BasePopUp.h"

namespace presswork {

class MenuUpgradePopUp final : public BasePopUp {};

}  // namespace presswork
