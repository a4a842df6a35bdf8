#pragma once
#include <memory>

#include "board/TypeHelp.hpp"
#include "engine/sprite_cache.hpp"
#include "engine/ui/image.hpp"

// Drawn pictures of the reward screens: diamonds, booster icons, the chest.
namespace RewardArt {
Image::SpriteFn Diamond();
// Booster icons on a round coloured badge.
Image::SpriteFn RollBackIcon();
Image::SpriteFn AddStickIcon();
Image::SpriteFn HintIcon();
// The icon of a booster the offer popup sells.
Image::SpriteFn BoosterIcon(TypeHelp type);
// The hint's light bulb alone, white, for the round HUD button.
Image::SpriteFn Bulb();
// The level chest; `open` runs 0 (shut) to 1 (lid up, glowing).
Image::SpriteFn Chest(std::shared_ptr<float> open);
// The shut chest's breathing steps, each painted once and copied after.
SpriteCache& ChestPictures();
// Soft rays behind the chest; `turn` is their rotation in turns, `alpha` their strength.
Image::SpriteFn Rays(std::shared_ptr<float> turn, std::shared_ptr<float> alpha);
Image::SpriteFn Star(Color fill);
Image::SpriteFn CheckMark();
// A little stuck board: three sticks with rings and no move left.
Image::SpriteFn StuckBoard();
}  // namespace RewardArt
