/*
 * Numbers the kinds of help, with zero standing for none.
 */
#pragma once

enum class TypeHelp { none = 0, roll_back = 1, add_stick = 2, skip = 3, hint = 4 };
