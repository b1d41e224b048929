#pragma once

// The settings keys and layer names every scene shares.

namespace mg {

// Names shared by every scene: settings keys and layer names.
class GameConsts {
 public:
  // Only static members, so no instance can be made.
  GameConsts() = delete;

  // Highest-level records, one per game.
  static constexpr const char* NUMBER_POP_LV_MAX = "number_pop_lv_max";
  // The text does not always follow the wording used elsewhere for a game, so take the key from
  // here and don't build it from a scene name or title.
  static constexpr const char* TRUE_COLOR_LV_MAX = "true_color_lv_max";
  static constexpr const char* MASTER_ICON_LV_MAX = "master_icon_lv_max";
  static constexpr const char* MEMORIZE_FACE_LV_MAX = "memorize_face_lv_max";
  static constexpr const char* CONCENTRATION_LV_MAX = "concentration_lv_max";
  static constexpr const char* TRUE_MATH_LV_MAX = "true_math_lv_max";
  static constexpr const char* MULTITASKING_LV_MAX = "multitasking_lv_max";
  static constexpr const char* NUMBER_TAP_LV_MAX = "number_tap_lv_max";
  static constexpr const char* ODD_NUMBER_LV_MAX = "odd_number_lv_max";
  static constexpr const char* MEMORY_MATCH_LV_MAX = "memory_match_lv_max";
  static constexpr const char* MEMORY_BACK_LV_MAX = "memory_back_lv_max";
  static constexpr const char* MEMORY_GRID_LV_MAX = "memory_grid_lv_max";
  static constexpr const char* WORD_MEMORY_LV_MAX = "word_memory_lv_max";
  static constexpr const char* ROTATION_MEMORY_LV_MAX = "rotation_memory_lv_max";
  static constexpr const char* GO_ASCENDING_LV_MAX = "go_ascending_lv_max";
  static constexpr const char* ODD_ONE_OUT_LV_MAX = "odd_one_out_lv_max";
  static constexpr const char* SPEED_MOVING_LV_MAX = "speed_moving_lv_max";
  static constexpr const char* ANAGRAM_LV_MAX = "anagram_lv_max";
  static constexpr const char* FASTER_FINGERS_LV_MAX = "faster_fingers_lv_max";

  // Trophy counts, derived from the records by the home screen.
  static constexpr const char* TROPHIES_NUMBER_POP = "trophies_number_pop";
  // A trophy key can't be formed from the record key by swapping affixes: the fourth record is
  // "memorize_face_lv_max", while the fourth trophy key is "trophies_memories_faces".
  static constexpr const char* TROPHIES_TRUE_COLOR = "trophies_true_color";
  static constexpr const char* TROPHIES_MASTER_ICON = "trophies_master_icon";
  static constexpr const char* TROPHIES_MEMORIES_FACES = "trophies_memories_faces";
  static constexpr const char* TROPHIES_CONCENTRATIONS = "trophies_concentrations";
  static constexpr const char* TROPHIES_TRUE_MATH = "trophies_true_math";
  static constexpr const char* TROPHIES_MULTITASKING = "trophies_multitasking";
  static constexpr const char* TROPHIES_NUMBER_TAP = "trophies_number_tap";
  static constexpr const char* TROPHIES_ODD_NUMBER = "trophies_odd_number";
  static constexpr const char* TROPHIES_MEMORY_MATCH = "trophies_memory_match";
  static constexpr const char* TROPHIES_MEMORY_BACK = "trophies_memory_back";
  static constexpr const char* TROPHIES_MEMORY_GRID = "trophies_memory_grid";
  static constexpr const char* TROPHIES_WORD_MEMORY = "trophies_word_memory";
  // The stored key is misspelt; saved data depends on it.
  static constexpr const char* TROPHIES_ROTATION_MEMORY = "trophies_roration_memory";
  // Spelled "asceding" in both the name and the stored key, unlike the record key
  // "go_ascending_lv_max".
  static constexpr const char* TROPHIES_GO_ASCEDING = "trophies_go_asceding";
  static constexpr const char* TROPHIES_ODD_ONE_OUT = "trophies_odd_one_out";
  static constexpr const char* TROPHIES_SPEED_MOVING = "trophies_speed_moving";
  static constexpr const char* TROPHIES_ANAGRAM = "trophies_anagram";
  static constexpr const char* TROPHIES_FASTEST_FINGERS = "trophies_fastest_fingers";
  // The sum has a key of its own, beside the nineteen per-game counts.
  static constexpr const char* TROPHIES_TOTAL = "trophies_total";

  // Remote ad settings, and the text that stands for them until a fetch stored one.
  static constexpr const char* ADS_CONFIG = "ADS_CONFIG";
  // The two literals join into one JSON object. Its flags are the strings "0" and "1", not numbers
  // or booleans, so a reader has to fetch them as text.
  static constexpr const char* ADS_CONFIG_DEFAULT =
      "{   \"banner\": \"0\",   \"fullscreen\": \"0\",   \"video\": \"0\",  \"open_app\": "
      "\"0\",   \"lost_focus\": \"1\" }";

  // Layer names.
  static constexpr const char* LAYER_UI = "UI";
  static constexpr const char* LAYER_ITEM = "Item";
  // The constant's name and its text are spelled differently; lookups by layer name need the text,
  // "ForeGround".
  static constexpr const char* LAYER_FORGROUND = "ForeGround";
};

// Kept for data compatibility; nothing reads it.
class Const {
 public:
  Const() = delete;
  // Unlike the constexpr pointers above, this pointer can itself be reassigned; inline gives all
  // translation units the same single variable.
  static inline const char* GAME_1 = "";
};

}  // namespace mg
