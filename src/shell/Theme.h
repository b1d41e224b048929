#pragma once

// The game's palette. Written by scripts/art/palette.py, which the sprite
// scripts share, so code colours and art colours stay the same; edit the
// list there and run it again. docs/art.md shows where each one is used.

#include "platform/core/Math.h"

namespace mg::theme {

// Screen backgrounds
// #DCEBFF: home screen, top of the gradient (bg_home)
inline constexpr Color kBgHomeTop{0.863f, 0.922f, 1.0f, 1.0f};
// #EEE3FF: home screen, bottom of the gradient
inline constexpr Color kBgHomeBottom{0.933f, 0.89f, 1.0f, 1.0f};
// #E2F6F1: game screens, top (bg_game)
inline constexpr Color kBgGameTop{0.886f, 0.965f, 0.945f, 1.0f};
// #E3ECFF: game screens, bottom
inline constexpr Color kBgGameBottom{0.89f, 0.925f, 1.0f, 1.0f};
// #BFD8FF: loading screen behind loading_art
inline constexpr Color kBgLoading{0.749f, 0.847f, 1.0f, 1.0f};
// #EAF0FB: plain fallback background
inline constexpr Color kBgSolid{0.918f, 0.941f, 0.984f, 1.0f};
// #FFFFFF: card / panel face
inline constexpr Color kPanel{1.0f, 1.0f, 1.0f, 1.0f};
// #F3F5FC: inset areas inside panels
inline constexpr Color kPanelSoft{0.953f, 0.961f, 0.988f, 1.0f};
// #D4DCF2: thin rules and outlines on panels
inline constexpr Color kPanelBorder{0.831f, 0.863f, 0.949f, 1.0f};
// #10132A alpha 60%: dim layer behind popups (tint for overlay)
inline constexpr Color kOverlay{0.063f, 0.075f, 0.165f, 0.6f};
// #1A1433 alpha 18%: soft drop shadows drawn in code
inline constexpr Color kShadow{0.102f, 0.078f, 0.2f, 0.18f};

// Text
// #2E3350: main text on light backgrounds
inline constexpr Color kTextDark{0.18f, 0.2f, 0.314f, 1.0f};
// #525975: secondary text, captions; 4.5:1 on every light background
inline constexpr Color kTextMuted{0.322f, 0.349f, 0.459f, 1.0f};
// #3B3F8C: titles on light backgrounds
inline constexpr Color kTextTitle{0.231f, 0.247f, 0.549f, 1.0f};
// #FFFFFF: text on coloured buttons and dark panels
inline constexpr Color kTextLight{1.0f, 1.0f, 1.0f, 1.0f};
// #1A1433 alpha 25%: 1-2 px shadow under white text
inline constexpr Color kTextShadow{0.102f, 0.078f, 0.2f, 0.25f};
// #5A3B00: text on yellow / gold faces
inline constexpr Color kTextOnYellow{0.353f, 0.231f, 0.0f, 1.0f};

// Buttons (face, then the darker lip)
// #3D8BFF: blue button face
inline constexpr Color kButtonBlue{0.239f, 0.545f, 1.0f, 1.0f};
// #2A63C9
inline constexpr Color kButtonBlueLip{0.165f, 0.388f, 0.788f, 1.0f};
// #1F9D55: green button face (play, next, yes); dark enough for white labels
inline constexpr Color kButtonGreen{0.122f, 0.616f, 0.333f, 1.0f};
// #16783F
inline constexpr Color kButtonGreenLip{0.086f, 0.471f, 0.247f, 1.0f};
// #D96C00: orange button face (replay); dark enough for white labels
inline constexpr Color kButtonOrange{0.851f, 0.424f, 0.0f, 1.0f};
// #A65200
inline constexpr Color kButtonOrangeLip{0.651f, 0.322f, 0.0f, 1.0f};
// #FF5A64: red button face (quit, no)
inline constexpr Color kButtonRed{1.0f, 0.353f, 0.392f, 1.0f};
// #C73845
inline constexpr Color kButtonRedLip{0.78f, 0.22f, 0.271f, 1.0f};
// #9A66FF: purple button face
inline constexpr Color kButtonPurple{0.604f, 0.4f, 1.0f, 1.0f};
// #6B40CC
inline constexpr Color kButtonPurpleLip{0.42f, 0.251f, 0.8f, 1.0f};
// #B4BBCC: grey button face (disabled, locked)
inline constexpr Color kButtonGrey{0.706f, 0.733f, 0.8f, 1.0f};
// #878EA3
inline constexpr Color kButtonGreyLip{0.529f, 0.557f, 0.639f, 1.0f};

// Feedback
// #34C46C: right answer, win
inline constexpr Color kSuccess{0.204f, 0.769f, 0.424f, 1.0f};
// #FF4F5A: wrong answer, loss
inline constexpr Color kFail{1.0f, 0.31f, 0.353f, 1.0f};
// #FF9B2F: time running out
inline constexpr Color kWarning{1.0f, 0.608f, 0.184f, 1.0f};
// #FFC928: stars, trophies, highlights
inline constexpr Color kGold{1.0f, 0.788f, 0.157f, 1.0f};
// #A3ADC6: locked items
inline constexpr Color kLocked{0.639f, 0.678f, 0.776f, 1.0f};
// #D9DFEE: empty part of a bar drawn in code
inline constexpr Color kBarTrack{0.851f, 0.875f, 0.933f, 1.0f};
// #34C46C: time bar fill (tint for bar_fill)
inline constexpr Color kBarFill{0.204f, 0.769f, 0.424f, 1.0f};
// #FF4F5A: time bar fill when little time is left
inline constexpr Color kBarFillLow{1.0f, 0.31f, 0.353f, 1.0f};
// #FFC928: trophy progress (tint if bar_fill is used)
inline constexpr Color kTrophyFill{1.0f, 0.788f, 0.157f, 1.0f};
// #1B7A43: points gained, drawn over light boards
inline constexpr Color kSuccessText{0.106f, 0.478f, 0.263f, 1.0f};
// #C42B36: why a level failed, on the popup panel
inline constexpr Color kFailText{0.769f, 0.169f, 0.212f, 1.0f};

// Colour-word game (Left vs Right Brain): tints for shape_* and ink for the word
// #E8343F: "Red"
inline constexpr Color kWordRed{0.91f, 0.204f, 0.247f, 1.0f};
// #22B04B: "Green"
inline constexpr Color kWordGreen{0.133f, 0.69f, 0.294f, 1.0f};
// #2A62F0: "Blue"
inline constexpr Color kWordBlue{0.165f, 0.384f, 0.941f, 1.0f};
// #23232B: "Black"
inline constexpr Color kWordBlack{0.137f, 0.137f, 0.169f, 1.0f};
// #FFFFFF: "White" (draw the picture on a darker card)
inline constexpr Color kWordWhite{1.0f, 1.0f, 1.0f, 1.0f};
// #FFD21A: "Yellow"
inline constexpr Color kWordYellow{1.0f, 0.824f, 0.102f, 1.0f};
// #8E44E8: "Purple" (spare)
inline constexpr Color kWordPurple{0.557f, 0.267f, 0.91f, 1.0f};
// #FF8412: "Orange" (spare)
inline constexpr Color kWordOrange{1.0f, 0.518f, 0.071f, 1.0f};
// #5C6585: card behind the tinted shape, so white and yellow read
inline constexpr Color kWordCard{0.361f, 0.396f, 0.522f, 1.0f};

// Quick Search tile faces (tile_1 .. tile_7 use these)
// #FF5A64: red
inline constexpr Color kTile1{1.0f, 0.353f, 0.392f, 1.0f};
// #FF9B2F: orange
inline constexpr Color kTile2{1.0f, 0.608f, 0.184f, 1.0f};
// #F5B800: amber
inline constexpr Color kTile3{0.961f, 0.722f, 0.0f, 1.0f};
// #34C46C: green
inline constexpr Color kTile4{0.204f, 0.769f, 0.424f, 1.0f};
// #1FB5C4: teal
inline constexpr Color kTile5{0.122f, 0.71f, 0.769f, 1.0f};
// #3D8BFF: blue
inline constexpr Color kTile6{0.239f, 0.545f, 1.0f, 1.0f};
// #9A66FF: purple
inline constexpr Color kTile7{0.604f, 0.4f, 1.0f, 1.0f};

// The six picture colours of the colour-word game in the order of its words:
// Red, Green, Blue, Black, White, Yellow.
inline constexpr Color kWordColors[6] = {kWordRed,   kWordGreen, kWordBlue,
                                         kWordBlack, kWordWhite, kWordYellow};

// The seven Quick Search tile colours, tile_1 .. tile_7.
inline constexpr Color kTileColors[7] = {kTile1, kTile2, kTile3, kTile4,
                                         kTile5, kTile6, kTile7};

}  // namespace mg::theme
