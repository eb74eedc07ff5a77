// Enrols every play mode of modes/ModeList.def with the frame: their rows, templates and scenes.
#pragma once

// Safe to call again: each row replaces the one of its index.
void EnrolModes();
// The rows of the list without their enrol steps (no templates or scenes): Common's mode tables for the level
// tools, which run no scene. Nothing when the list's rows are there already.
void ListModes();
