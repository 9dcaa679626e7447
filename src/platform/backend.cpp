/*
 * Holds a plain pointer to the running backend, without owning it; backend() aborts when none is
 * set, while notify_save_folder_written() then does nothing.
 */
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

bool backend_running() { return current != nullptr; }

void notify_save_folder_written() {
    if (current) current->save_folder_written();
}

}  // namespace pf
