// What a mode asks of the in-game frame: the one interface through which a mode's code uses the frame
// (GameScene) and its face (GameFace). The frame's other half, what the frame asks of a mode, is the mode's row
// (shell/ModeRow.h). Every call is safe without a running frame (a board built alone by a test or a benchmark):
// it does nothing then, and TouchAllowed is false.
//
// A mode's own face elements (the cryptogram's quote panel and option frame, the number link's DONE button and
// maximum text) stay fields of GameFace that the mode reads itself.
#pragma once
#include <string>

class Frame {
public:
  Frame() = delete;

  // Whether a frame is running ("GameScene" is loaded and awake).
  static bool Running();

  // --- Touch ---
  // Board touches count only while the frame allows them (no guide, alert, panel or animation in the way).
  static bool TouchAllowed();
  static void AllowTouch(bool allowed);

  // --- The level ---
  // The mode index and, for the pack modes, the 0-based level of the current pack (0 without a frame).
  static int CurrentMode();
  static int CurrentLevel();
  // The level is solved: the frame's level-finished routine runs after delay seconds, and stops touch then. A
  // pack mode passes no texts: the frame stores the pack's progress and names the panel. A mode that keeps its
  // own progress stores it first (or through FinishOwnLevel) and passes the panel's title and text.
  static void FinishLevel(float delay, const std::string& title = "", const std::string& content = "");
  // For a mode that keeps its own progress: "Finished." to the debug log, the next level stored under levelKey
  // (none past the last of levelCount), touch stopped at once, then FinishLevel with the panel's texts.
  static void FinishOwnLevel(float delay, const std::string& levelKey, int level, int levelCount,
                             const std::string& title, const std::string& content);
  // A level that cannot be played: the reader has logged what is wrong with the file; one warning
  // ("<mode>: no board for "<path>", back to ..."), touch stops and listScene opens with nothing stored.
  static void LeaveLevel(const std::string& mode, const std::string& path, const std::string& listScene);

  // --- The face ---
  // The count text over the board (letters or codes left).
  static void SetCountText(const std::string& text);
  // The message alert: a title and a text, closed with its close button.
  static void ShowMessage(const std::string& title, const std::string& text);
  // The top bar's clear button in place of help (true), or help back (false).
  static void ShowClear(bool shown);
  // The top bar's slide text in place of the level and detail texts while a slide is under way (the search
  // modes), or the series' slide text below the bar; and the text itself.
  static void ShowTopSlide(bool sliding);
  static void ShowSeriesSlide(bool sliding);
  static void SetSlideText(const std::string& text);
  static void SetSeriesSlideText(const std::string& text);

  // --- Banner ---
  // The board is built: when it leaves room for the banner under bottomY (screen pixels), the banner is allowed
  // from then on and shown.
  static void OfferBanner(float bottomY);
  static void HideBanner();
};
