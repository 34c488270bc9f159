#pragma once
// How a system's start and end reach the save system, without every system header including
// it: defaults written, fields loaded, fields saved.

namespace presswork {

class ISavable;

void SaveDefaultsThroughSaveSystem(ISavable* target);
void LoadThroughSaveSystem(ISavable* target);
void SaveThroughSaveSystem(ISavable* target);

}  // namespace presswork
