// The cryptogram's scene data: its six templates, and what it adds to "GameScene": the controller with its
// templates, the 16 option buttons of the face's option frame, the quote panel on canvasCG and the gesture guide on
// canvasCG_GuideHandGuesture.
#pragma once

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// Registers the templates (once, when the row is enrolled).
void EnrolTemplatesCG();
// Adds the controller to its object and fills the face's cryptogram objects; they stay hidden until the mode uses
// them.
void BuildSceneCG(eng::Engine& e, eng::GameObject* controllerObject);
