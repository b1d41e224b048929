/*
 * Holds the wording of the level-select tutorials as two fixed lists, fifteen headings and fifteen
 * descriptions. Nothing but position ties them together: entry n of one list belongs to entry n of
 * the other and to tutorial n of the catalogue. Adding, removing or moving a game's text therefore
 * means making the same change in both lists and in the catalogue.
 */
#include "screens/TutorialTexts.h"

namespace mg {

// The list is built on the first call and then lives until the program ends, so callers may keep
// the reference.
const std::vector<std::string>& TutorialHeadings() {
  // Indexes count from 0 along the rows, five to a row: "Multitasking" opens the second row and is
  // entry 5, "Anagram" is entry 14.
  static const std::vector<std::string> kHeadings = {
      "Quick Search", "Left vs Right Brain", "Memory Power", "Remember Faces", "Concentration",
      "Multitasking", "Focus Skill",         "Odd Number",   "Quick Decision", "Grid Challenge",
      "Word Memory",  "Go Ascending",        "Odd One Out",  "Speed Moving",   "Anagram",
  };
  return kHeadings;
}

// Built once on first use, like the headings. The same index fits both lists: entry 7 is the text
// for "Odd Number" here and its heading there.
const std::vector<std::string>& TutorialDescriptions() {
  // Neighbouring literals without a comma join into one string, so the comma closing each entry
  // matters. Leaving one out would still compile, but it would merge two descriptions and shift
  // all later ones by one game. Lines inside an entry need their trailing space to keep words
  // apart.
  static const std::vector<std::string> kDescriptions = {
      // Quick Search
      "Numbered tiles drop onto the board. Tap them from the highest number down to the "
      "lowest before the time runs out. A wrong tap costs 5 seconds.",
      // Left vs Right Brain
      "Does the word name the colour of the picture? Answer with the buttons. Ignore the "
      "colour of the ink! Answer each one before its clock runs out; one mistake ends the game.",
      // Memory Power
      "Icons appear one after another. Then tap them on the board in the same order. One "
      "wrong tap ends the game.",
      // Remember Faces
      "Remember each face and the name under it. Then tap the face that belongs to the "
      "name you are asked for.",
      // Concentration
      "Keep your eye on the chicken that looks different: soon it looks like all the "
      "others. When the flock stops, tap it.",
      // Multitasking
      "Two sums at once! Tap True or False for the top sum and for the bottom sum. Each "
      "half has three hearts; reach the target score to win.",
      // Focus Skill
      "Remember the number to avoid. A new digit shows every second: tap the screen for "
      "every digit except that one. Lose three hearts and the game is over.",
      // Odd Number
      "Look at the digit named at the top and tap every button that shows it before the "
      "time runs out. Tapping any other number ends the game.",
      // Quick Decision
      "Cards slide in one after another. Does the new card show the same picture as the "
      "one before it? Answer before the clock runs out.",
      // Grid Challenge
      "Cells of the grid light up one after another. Then tap the same cells in the same "
      "order.",
      // Word Memory
      "Read the words as they float up the screen. Then answer Yes or No: was this word "
      "among them? Get both questions right to win.",
      // Go Ascending
      "Remember the numbered balls for 10 seconds. When they are covered, tap them from "
      "the smallest number to the largest.",
      // Odd One Out
      "All the pictures look the same except one. Tap the odd one out. Solve three boards "
      "within 30 seconds.",
      // Speed Moving
      "The chickens race around for 7 seconds, each at its own speed. When they stop, tap "
      "the one that ran fastest.",
      // Anagram
      "Tap the option that holds the letters of the jumbled word sorted in order. Ten "
      "right answers in a row win; watch the clock!",
  };
  return kDescriptions;
}

}  // namespace mg
