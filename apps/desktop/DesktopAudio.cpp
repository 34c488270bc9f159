/*
 * Opens the OpenAL device and moves it into the engine; if none opens, the engine's audio device
 * stays unchanged.
 */
#include "DesktopAudio.h"

#include "engine/core/Engine.h"

#ifdef PRESSWORK_OPENAL
#include "engine/audio/openal/OpenAlDevice.h"
#endif

namespace presswork::desktop {

void StartDesktopAudio(engine::Engine& engine) {
#ifdef PRESSWORK_OPENAL
  if (auto device = engine::OpenAlDevice::Open()) engine.SetAudioDevice(std::move(device));
#else
  (void)engine;
#endif
}

}  // namespace presswork::desktop
