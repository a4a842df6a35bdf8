/*
 * Joins the first locale's language and country, as in "en_US"; without a language the base class
 * answers instead.
 */
#include "platform/sdl/sdl_device.hpp"

#include <SDL2/SDL.h>

std::string SdlDevice::PreferredLanguage() {
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      code = locales[0].language;
      if (locales[0].country) code += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
  }
  return code.empty() ? MachineDevice::PreferredLanguage() : code;
}
