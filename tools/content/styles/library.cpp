// The library: every registered style, found by name.
#include <cstdio>
#include <cstdlib>

#include "styles/registration.h"

namespace content {

const StyleEntry& style_entry(const std::string& name) {
    using namespace styles;
    // Pointers avoid copying the groups. The first lookup builds all five, and if two styles share
    // a name, the earlier group wins.
    for (const auto* group :
         {&electronic_styles(), &digital_styles(), &band_styles(), &concert_styles(), &metre_styles()})
        for (const StyleEntry& style : *group)
            if (name == style.name) return style;
    std::fprintf(stderr, "content: no style named %s\n", name.c_str());
    std::abort();
}

namespace music {

// Aborts on an unknown name, as style_entry() does; the reference points into the static
// registration.
const Family& family_named(const std::string& name) { return style_entry(name).family; }

}  // namespace music

}  // namespace content
