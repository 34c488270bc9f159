#pragma once
// The page's start, step by step, as marks on the browser's performance timeline (read by
// bench/web/start-timing.mjs), and the first frame at which a player's tap would be taken: on a
// first visit the consent window's Agree button, later the level itself.

namespace presswork::web {

// A mark named "presswork:<step>" at this moment (milliseconds since navigation start).
void MarkStartStep(const char* step);

// The first screen takes input: marks it and tells the page ("presswork-first-input" on the
// window), which then starts what waits for the start to be over (the service worker).
void AnnounceFirstInput();

// Whether a tap now would reach something that takes it: the consent window's Agree button
// (shown over the loading window on a first visit), the forced-update window's button, or the
// level's input surface or a pop-up of the game.
bool TapWouldBeTaken();

}  // namespace presswork::web
