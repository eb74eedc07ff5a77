// The scene data of "GameScene": the frame with its eight mode controller objects, the face with its top bar,
// alert, option panel, level-finished panel and guide pictures, and the camera zoom.
#pragma once

void RegisterGameScene();
