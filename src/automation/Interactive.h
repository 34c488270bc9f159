#pragma once
// When a client's start-up counts as done: the first frame at which a player's touch reaches the
// game. The ready state comes earlier, while the loading curtain still covers the level and
// catches the pointer as it fades, so a tap then would be lost.

namespace presswork::automation {

// Past the initial state with input open, and either a tap in the middle of the screen reaches
// the level's input surface, or a pop-up the saved game opened is waiting for one.
bool LevelTakesTouches();

}  // namespace presswork::automation
