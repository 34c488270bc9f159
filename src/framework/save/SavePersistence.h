#pragma once
// How a system's start and end reach the save system, without every system header including
// it: defaults written, fields loaded, fields saved, and the object forgotten when it goes.

namespace presswork {

class ISavable;

void SaveDefaultsThroughSaveSystem(ISavable* target);
void LoadThroughSaveSystem(ISavable* target);
void SaveThroughSaveSystem(ISavable* target);
// The object is going away: no later load or save may reach it.
void ForgetThroughSaveSystem(ISavable* target);

}  // namespace presswork
