#pragma once
// The desktop's sound: OpenAL's default device when the build has OpenAL and the machine a
// sound device; otherwise the engine keeps its silent null device. Nothing on the desktop
// vibrates.

namespace engine {
class Engine;
}

namespace presswork::desktop {

void StartDesktopAudio(engine::Engine& engine);

}  // namespace presswork::desktop
