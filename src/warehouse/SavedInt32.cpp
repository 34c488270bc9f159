/*
 * Reads go through the saver, while writes go straight to the save system under a key resolved on
 * the first write.
 */
#include "src/warehouse/SavedInt32.h"

#include "src/framework/save/SaveSystem.h"
#include "src/framework/save/Saver.h"

namespace presswork {

int32_t SavedInt32::Read(Saver* saver, int32_t fallback) { return saver ? saver->GetValue<int32_t>(key_, fallback) : fallback; }

void SavedInt32::Write(Saver* saver, int32_t value) {
  if (!saver) return;
  // The first saver passed fixes the key for later writes.
  if (fullKey_.empty()) fullKey_ = saver->GetFullSaveKey(key_);
  if (!saveSystem_) saveSystem_ = Vantor::GetSystem<SaveSystem>();
  if (SaveSystem* save = saveSystem_.Get()) save->Set<int32_t>(fullKey_, value);
}

}  // namespace presswork
