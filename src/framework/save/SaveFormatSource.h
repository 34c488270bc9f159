#pragma once
// Which format the save file is read and written in is the application's setting. The save
// system only asks; the application provides the answer through the registry (Vantor::Provide),
// and without one the save is JSON.

#include "src/framework/save/SaveCodec.h"

namespace presswork {

class ISaveFormatSource {
 public:
  virtual ~ISaveFormatSource() = default;
  virtual SaveFormat SaveDataFormat() const = 0;
};

}  // namespace presswork
