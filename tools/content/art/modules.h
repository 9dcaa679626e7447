// The art, one list of sprite drawings per area of the game (see README.md for the table).
#pragma once
#include <string>
#include <vector>

#include "roster.h"
#include "sprite.h"

namespace content::art {

std::vector<SpriteMaker> common_sprites();  // fades, the screen pass, lines, segments, sparks
std::vector<SpriteMaker> field_sprites();   // the play field's 3D textures
std::vector<SpriteMaker> hud_sprites();     // the play screen's flat layer and captions
std::vector<SpriteMaker> select_sprites(const std::vector<SongInfo>& listed);
std::vector<SpriteMaker> result_sprites();
std::vector<SpriteMaker> title_sprites();
std::vector<SpriteMaker> option_sprites();

// The back buttons of the song select and options screens share one look.
Sprite back_button_sprite(const std::string& name, Typesetter& type);

}  // namespace content::art
