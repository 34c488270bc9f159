/*
 * Reaches the settings through the current engine, so one must exist before any call here, and
 * changes do not carry over to another engine.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

ApplicationSettings& Application::Settings() { return Engine::Get().Local<ApplicationSettings>(); }

bool Application::SetQualityLevel(int index) {
  ApplicationSettings& s = Settings();
  // With the three default names, 0 to 2 pass; a refused index leaves the level unchanged.
  if (index < 0 || index >= static_cast<int>(s.qualityNames.size())) return false;
  s.qualityLevel = index;
  return true;
}

int Application::QualityIndexOf(std::string_view name) {
  const auto& names = Settings().qualityNames;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
