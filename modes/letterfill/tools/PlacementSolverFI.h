// Fill-in's placement solver for the level tools: places a level's listed words into its slots by the play rules
// (a word goes into a slot of its length when it agrees with the letters shown there: given letters and the
// letters of the words already placed across it; every word once), counts the placements, and measures how hard
// the level is to solve by those rules.
#pragma once
#include <string>
#include <vector>

#include "modes/letterfill/CommonFI.h"

struct PlacementProblemFI {
  int rows = 0, cols = 0;
  std::vector<WordSlotFI> slots;
  std::vector<std::vector<std::string>> shown;  // [row][col]: the given letter, "" for a cell to fill
  std::vector<std::string> words;               // the list: one entry per slot

  // From a level as the game reads it: its slots in slot order, its given letters, its words.
  static PlacementProblemFI FromLevel(const GridLevelFI& level);
};

class PlacementSolverFI {
public:
  // The number of complete placements, counted up to limit; each one found goes to *placements (a word per slot).
  static int CountPlacements(const PlacementProblemFI& p, int limit,
                             std::vector<std::vector<std::string>>* placements = nullptr);
  // How much a player has to weigh: over a solve that always fills the empty slot with the fewest fitting words
  // (with its own word), the sum at every step of the fitting words of every empty slot. It grows with the
  // slots, with the words of a length, and as fewer letters are given.
  static long Difficulty(const PlacementProblemFI& p);
  // The slots that exactly one listed word fits at the start, by its length and the given letters alone (no
  // crossing used): the slots a player can fill at once. A level all of whose slots are such is settled by its
  // givens alone.
  static int SettledAtStart(const PlacementProblemFI& p);
};
