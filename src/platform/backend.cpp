#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace pf {

namespace {
Backend* current = nullptr;
}

Backend& backend() {
    if (!current) {
        std::fputs("tessoria: a platform service was used before a backend started\n", stderr);
        std::abort();
    }
    return *current;
}

void set_backend(Backend* b) { current = b; }

}  // namespace pf
