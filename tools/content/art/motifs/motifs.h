// The styles' motifs (their song pictures), by style group: art/motifs/<group>.cpp draws them,
// styles/<group>.cpp registers each with its style.
#pragma once

namespace content::art {
struct Pen;
}

namespace content::art::motif {

// electronic.cpp
void synthwave(Pen& p);
void dnb(Pen& p);
void trance(Pen& p);
void hardstyle(Pen& p);
void future_bass(Pen& p);
void ambient(Pen& p);

// digital.cpp
void chiptune(Pen& p);
void breakcore(Pen& p);
void glitch(Pen& p);

// band.cpp
void ballad(Pen& p);
void lofi(Pen& p);
void funk(Pen& p);
void swing(Pen& p);

// concert.cpp
void waltz(Pen& p);
void orchestral(Pen& p);
void folk(Pen& p);
void march(Pen& p);

// metre.cpp
void shift(Pen& p);
void odd(Pen& p);

}  // namespace content::art::motif
