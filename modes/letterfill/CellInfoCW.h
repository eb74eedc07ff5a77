// The codeword's cell component, on the grid cell and on the option templates: the letter text and the small code
// number text of one cell, children of its object.
#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {
class TextMesh;
}

class CellInfoCW : public eng::Component {
public:
  // The two text children, set by the template.
  eng::TextMesh* _letterGO = nullptr;
  eng::TextMesh* _numGO = nullptr;

  void Start() override;

  // The letter is drawn as given: a cell shows it as the level writes it, an option is handed its capital.
  void SetLetter(const std::string& letter);
  // The letter currently shown.
  std::string GetLetter() const;
  void SetNumber(int num);
  void SetNumberVisible(bool visible);
  void SetLetterColor(eng::Color color);

private:
  std::string letter_;
};
