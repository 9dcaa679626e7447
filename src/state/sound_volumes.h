// The player's volumes, as the sound groups' gains.
#pragma once

struct Settings;

// Sets each sound group's gain from the settings: music, the note sounds (silent while they are
// off) and the screens' sounds. Followed every frame, so that a change reaches every screen and
// the sounds already playing at once, whichever screen made it.
void follow_sound_volumes(const Settings& s);
