// A demo scene of every drawable kind: the executable's first scene until the game's own scenes exist, the
// subject of the renderer's tests and of the frame benchmark.
#pragma once

namespace eng {

class Engine;

// Registers "DemoScene": a grid of tinted cells with labels, a few lines, a canvas with a title and a button
// named "btnDemo" whose clicks count up in the text "txtClicks".
void RegisterDemoScene();
// Builds the demo content with the given numbers of sprites, texts and lines into the running scene.
void BuildDemoContent(Engine& engine, int sprites, int texts, int lines);

}  // namespace eng
