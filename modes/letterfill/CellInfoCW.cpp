// The codeword's cell component (see CellInfoCW.h).
#include "modes/letterfill/CellInfoCW.h"

#include "engine/Render.h"
#include "shell/Common.h"

// Passes a cell's letter, number and colour on to its two text children, skipping a missing one.
// The letter is also kept here, so GetLetter works without its text child.
void CellInfoCW::Start() {
  if (_letterGO) _letterGO->sortingOrder = Common::Z_ORDER + 1;
  if (_numGO) _numGO->sortingOrder = Common::Z_ORDER + 1;
}

void CellInfoCW::SetLetter(const std::string& letter) {
  letter_ = letter;
  if (_letterGO) _letterGO->text = letter;
}

std::string CellInfoCW::GetLetter() const { return letter_; }

void CellInfoCW::SetNumber(int num) {
  if (_numGO) _numGO->text = std::to_string(num);
}

void CellInfoCW::SetNumberVisible(bool visible) {
  // Switches the object, leaving the number's text unchanged.
  if (_numGO && _numGO->gameObject()) _numGO->gameObject()->SetActive(visible);
}

void CellInfoCW::SetLetterColor(eng::Color color) {
  if (_letterGO) _letterGO->color = color;
}
