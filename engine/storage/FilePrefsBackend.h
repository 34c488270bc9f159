#pragma once
// Stored preferences in one file (PrefsCodec's JSON), read when opened and replaced
// atomically on each save, so a crash mid-save keeps the previous file whole.

#include <string>

#include "engine/storage/PrefsBackend.h"

namespace engine {

class FilePrefsBackend final : public PrefsBackend {
 public:
  explicit FilePrefsBackend(std::string path) : path_(std::move(path)) {}

  // A missing file is a first run: empty, silently. An unreadable or corrupt one is logged as
  // a warning and answers empty; it is replaced on the next save.
  PrefsValues Load() override;
  bool Save(const PrefsValues& values) override;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine
