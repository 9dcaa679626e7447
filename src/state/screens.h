// The screens of the game: the six of its flow and the calibration reached from the options.
#pragma once
#include "platform/engine.h"

inline constexpr pf::ScreenId rInit = 0;
inline constexpr pf::ScreenId rTitle = 1;
inline constexpr pf::ScreenId rSelect = 2;
inline constexpr pf::ScreenId rGame = 3;
inline constexpr pf::ScreenId rResult = 4;
inline constexpr pf::ScreenId rOption = 5;
inline constexpr pf::ScreenId rCalibrate = 6;
