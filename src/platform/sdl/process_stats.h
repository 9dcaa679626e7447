// Figures of the running process, for the start-up log.
#pragma once

namespace pf::sdl {

// Milliseconds since the process was started (from the kernel's record of its start), or -1.
double process_age_ms();
// Resident memory (VmRSS) in kB, or -1.
long resident_kb();

}  // namespace pf::sdl
