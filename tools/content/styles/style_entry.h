// A style of the library, registered whole: the vocabulary its seeded songs are composed from,
// its sound and its picture. A roster row names a style; the music, the charts and the song
// picture all take their parts from its registration.
#pragma once
#include <string>
#include <utility>

#include "art/motifs/pen.h"
#include "music/family.h"
#include "music/sound.h"

namespace content {

struct StyleEntry {
    // Every part is required: a registration without one does not compile.
    StyleEntry(const char* name, music::Family family, music::Sound sound, void (&motif)(art::Pen&))
        : name(name), family(std::move(family)), sound(sound), motif(motif) {
        this->family.name = name;
    }

    const char* name;
    music::Family family;
    music::Sound sound;
    art::Motif motif;
};

// The registered style of that name; aborts on an unknown name (a roster typo).
const StyleEntry& style_entry(const std::string& name);

}  // namespace content
