#pragma once

// The two kinds of cosmetic the shop sells.
enum class TypeItem { Skin, Theme };
