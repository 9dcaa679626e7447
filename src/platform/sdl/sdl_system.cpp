#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

#include "platform/save_folder.h"

namespace pf::sdl {

std::string two_letter_language(const char* language) {
    // Only a two-letter language part counts ("ja", "zh_TW", "pt-BR"): a three-letter code such as
    // "haw" must not read as another language ("ha").
    if (!language) return "en";
    int letters = 0;
    while (std::isalpha(static_cast<unsigned char>(language[letters]))) ++letters;
    const char after = language[letters];
    if (letters != 2 || (after != '\0' && after != '_' && after != '-' && after != '.')) return "en";
    std::string code;
    for (int i = 0; i < 2; ++i) code += static_cast<char>(std::tolower(static_cast<unsigned char>(language[i])));
    return code;
}

std::string preferred_language() {
    // NULL under a bare C locale (LANG=C.UTF-8): that means English.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    const std::string code = two_letter_language(locales ? locales[0].language : nullptr);
    SDL_free(locales);
    return code;
}

LocalTime local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// The place SDL_GetPrefPath would choose, but a folder that cannot be made is said and falls back
// to the default instead of the working folder.
std::string preference_dir() { return choose_save_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

Tilt tilt_from_gravity(const float v[3]) {
    return {v[0] / SDL_STANDARD_GRAVITY, -v[1] / SDL_STANDARD_GRAVITY, v[2] / SDL_STANDARD_GRAVITY};
}

int display_orientation(SDL_Window* window) {
    const int display = SDL_GetWindowDisplayIndex(window);
    switch (SDL_GetDisplayOrientation(display < 0 ? 0 : display)) {
        case SDL_ORIENTATION_PORTRAIT: return 1;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return 2;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return 3;
        default: return 0;  // landscape, or unknown on a desktop display
    }
}

// Touch-synthesised mouse events are what would turn a second quick tap into a double click; they
// are ignored by the event input anyway, and switching them off spares SDL making them. Mouse
// double clicks always arrive as one more press and release.
void set_double_tap_detection(bool on) { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, on ? "1" : "0"); }

}  // namespace pf::sdl
