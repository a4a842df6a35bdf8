/*
 * Expands one macro list of milestone names into the enumeration and its count; MlEventType.cpp
 * expands the same list again into the name table. Code passes values around, and ToText turns
 * them into the text that is sent, while MlEventTypeFromName goes the other way, as ReportDay3Pair
 * does to check that a partner exists. An entry's spelling is therefore the event name itself and
 * also the key for its attribution token, so renaming one changes both. When appending, the entry
 * that was last needs a trailing backslash, or the macro ends there.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The milestone events, each sent as a bare event named after its value.
// Declared once: the enumeration, its numbers and its names all come from
// this list, so a name can never drift from its number. Append only.
#define ML_EVENT_TYPE_LIST(X) \
  X(session1_fullads_1) /* 0 */ \
  X(session1_fullads_2) /* 1 */ \
  X(session1_fullads_3) /* 2 */ \
  X(session1_fullads_4) /* 3 */ \
  X(session1_fullads_5) /* 4 */ \
  X(session1_fullads_6) /* 5 */ \
  X(session1_fullads_7) /* 6 */ \
  X(session1_fullads_8) /* 7 */ \
  X(session1_fullads_9) /* 8 */ \
  X(session1_fullads_10) /* 9 */ \
  X(session1_fullads_11) /* 10 */ \
  X(session1_fullads_12) /* 11 */ \
  X(session1_fullads_13) /* 12 */ \
  X(session1_fullads_14) /* 13 */ \
  X(session1_fullads_15) /* 14 */ \
  X(session1_fullads_16) /* 15 */ \
  X(session1_fullads_17) /* 16 */ \
  X(session1_fullads_18) /* 17 */ \
  X(session1_fullads_19) /* 18 */ \
  X(session1_fullads_20) /* 19 */ \
  X(session1_rewardads_1) /* 20 */ \
  X(session1_rewardads_2) /* 21 */ \
  X(session1_rewardads_3) /* 22 */ \
  X(session1_rewardads_4) /* 23 */ \
  X(session1_rewardads_5) /* 24 */ \
  X(session1_rewardads_6) /* 25 */ \
  X(session1_rewardads_7) /* 26 */ \
  X(session1_rewardads_8) /* 27 */ \
  X(session1_rewardads_9) /* 28 */ \
  X(session1_rewardads_10) /* 29 */ \
  X(day1_fullads_4) /* 30 */ \
  X(fs_level_up_24_s1) /* 31 */ \
  X(fs_level_up_32_s1) /* 32 */ \
  X(fs_level_up_37_d0) /* 33 */ \
  X(fs_level_up_46_d0) /* 34 */ \
  X(fs_total_session_1) /* 35 */ \
  X(fs_total_session_3) /* 36 */ \
  X(fs_total_session_5) /* 37 */ \
  X(fs_total_session_7) /* 38 */ \
  X(fs_total_session_10) /* 39 */ \
  X(fs_force_ad_success_3) /* 40 */ \
  X(fs_force_ad_success_5) /* 41 */ \
  X(fs_force_ad_success_7) /* 42 */ \
  X(fs_force_ad_success_10) /* 43 */ \
  X(fs_reward_ad_success_3) /* 44 */ \
  X(fs_reward_ad_success_5) /* 45 */ \
  X(fs_reward_ad_success_7) /* 46 */ \
  X(fs_level_win_5) /* 47 */ \
  X(fs_level_win_10) /* 48 */ \
  X(fs_level_win_15) /* 49 */ \
  X(fs_level_win_20) /* 50 */ \
  X(fs_level_win_25) /* 51 */ \
  X(fs_level_win_30) /* 52 */ \
  X(fs3_day_play_3) /* 53 */ \
  X(fs3_level_30_day_play_3) /* 54 */ \
  X(fs3_level_42_day_play_3) /* 55 */ \
  X(fs3_total_session_3_d3) /* 56 */ \
  X(fs3_force_ads_15_d3) /* 57 */ \
  X(fs3_level_win_20_d3) /* 58 */ \
  X(fs3_level_win_31_d3) /* 59 */ \
  X(fs4_day_play_3) /* 60 */ \
  X(fs4_level_30_day_play_3) /* 61 */ \
  X(fs4_level_42_day_play_3) /* 62 */ \
  X(fs4_total_session_3_d3) /* 63 */ \
  X(fs4_force_ads_15_d3) /* 64 */ \
  X(fs4_level_win_20_d3) /* 65 */ \
  X(fs4_level_win_31_d3) /* 66 */ \
  X(play_level_fist_session_1) /* 67 */ \
  X(play_level_fist_session_2) /* 68 */ \
  X(play_level_fist_session_3) /* 69 */ \
  X(play_level_fist_session_4) /* 70 */ \
  X(play_level_fist_session_5) /* 71 */ \
  X(play_level_fist_session_6) /* 72 */ \
  X(play_level_fist_session_7) /* 73 */ \
  X(play_level_fist_session_8) /* 74 */ \
  X(play_level_fist_session_9) /* 75 */ \
  X(play_level_fist_session_10) /* 76 */ \
  X(play_level_fist_session_11) /* 77 */ \
  X(play_level_fist_session_12) /* 78 */ \
  X(play_level_fist_session_13) /* 79 */ \
  X(play_level_fist_session_14) /* 80 */ \
  X(play_level_fist_session_15) /* 81 */ \
  X(play_level_fist_session_30) /* 82 */ \
  X(play_level_fist_session_35) /* 83 */ \
  X(play_level_fist_session_40) /* 84 */ \
  X(play_level_fist_session_45) /* 85 */ \
  X(play_level_fist_session_50) /* 86 */ \
  X(play_level_fist_session_55) /* 87 */ \
  X(inter_ad_10) /* 88 */ \
  X(inter_ad_20) /* 89 */ \
  X(inter_ad_30) /* 90 */ \
  X(inter_ad_40) /* 91 */ \
  X(inter_ad_50) /* 92 */ \
  X(inter_ad_60) /* 93 */ \
  X(inter_ad_70) /* 94 */ \
  X(reward_ad_5) /* 95 */ \
  X(reward_ad_10) /* 96 */ \
  X(reward_ad_15) /* 97 */ \
  X(reward_ad_20) /* 98 */ \
  X(reward_ad_25) /* 99 */ \
  X(reward_ad_30) /* 100 */ \
  X(reward_ad_40) /* 101 */ \
  X(reward_ad_50) /* 102 */ \
  X(play_level_4) /* 103 */ \
  X(play_level_10) /* 104 */ \
  X(play_level_11) /* 105 */ \
  X(play_level_14) /* 106 */ \
  X(play_level_30) /* 107 */ \
  X(play_level_40) /* 108 */ \
  X(play_level_50) /* 109 */ \
  X(play_level_55) /* 110 */ \
  X(play_level_60) /* 111 */ \
  X(play_level_70) /* 112 */ \
  X(show_full_ad) /* 113 */ \
  X(show_reward_ad_add_stick) /* 114 */ \
  X(show_full_ad_replay) /* 115 */ \
  X(show_reward_ad_rollback) /* 116 */ \
  X(show_reward_ad_add_stick_x3) /* 117 */ \
  X(show_reward_ad_roll_back_x3) /* 118 */ \
  X(fs_level_win_90) /* 119 */ \
  X(fs_level_win_100) /* 120 */ \
  X(fs_level_win_110) /* 121 */ \
  X(fs_level_win_120) /* 122 */ \
  X(fs_level_win_130) /* 123 */ \
  X(fs_level_win_140) /* 124 */ \
  X(fs_level_win_150) /* 125 */ \
  X(fs_reward_ad_success_10) /* 126 */ \
  X(fs_reward_ad_success_15) /* 127 */ \
  X(fs_reward_ad_success_20) /* 128 */ \
  X(fs_reward_ad_success_25) /* 129 */ \
  X(fs_reward_ad_success_30) /* 130 */

// No enumerator has an explicit value, so numbering starts at 0 and follows the list:
// session1_fullads_1 is 0 and fs_reward_ad_success_30 is 130. An entry inserted in the middle
// would shift every number after it. The numbers beside the entries are plain comments that the
// compiler does not compare. ToText uses the value directly as an array index, so the enumeration
// must stay without gaps.
enum class ML_EVENT_TYPE {
#define ML_EVENT_TYPE_VALUE(name) name,
  ML_EVENT_TYPE_LIST(ML_EVENT_TYPE_VALUE)
#undef ML_EVENT_TYPE_VALUE
};

// Every entry expands to +1 whatever its name, so a list of two would give 0 +1 +1 = 2; this list
// gives 131, one more than its last value. The count sizes the name table and bounds both ToText
// and the reverse search, so it grows with the list without being edited. Being inline, it can be
// defined in a header that several sources include.
inline constexpr int kMlEventTypeCount = 0
#define ML_EVENT_TYPE_ONE(name) +1
    ML_EVENT_TYPE_LIST(ML_EVENT_TYPE_ONE);
#undef ML_EVENT_TYPE_ONE

// The value's name ("fs_level_win_5"); empty for a number outside the list.
const char* ToText(ML_EVENT_TYPE value);
// "fs_level_win_5" gives the value numbered 47, while "fs_level_win_6" gives nullopt because the
// list has no such entry. Test the result before using it: 0 is a real milestone and cannot stand
// for "not found".
std::optional<ML_EVENT_TYPE> MlEventTypeFromName(std::string_view name);
