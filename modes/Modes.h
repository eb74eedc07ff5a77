// Enrols every play mode of modes/ModeList.def with the frame: their rows, templates and scenes.
#pragma once

// Safe to call again: each row replaces the one of its index.
void EnrolModes();
