/*
 * Places score positions in time and writes a song's events as text. The tempo points and beat of
 * a SongScore drive the conversion, while the writer prints the times already stored in the
 * events.
 */
#include "song_events.h"

#include <cstdio>

namespace content {

// Adds up the seconds at each tempo point, then interpolates within the segment holding x. With
// offset 0, beat 1 and a steady 120 bpm from measure 0, the segment lasts 1000 s, so measure 2
// gives 2 / 500 * 1000 = 4 s, or 4000 ms. Positions before the first point or from 500 on give 0.
double measure_to_ms(const SongScore& s, double x) {
    // Same construction as a chart's tempo map: entries, then a closing entry at measure 500.
    const size_t n = s.tempo.size();
    std::vector<double> pos(n + 1), bpm(n + 1), rt(n + 1);
    for (size_t i = 0; i < n; ++i) { pos[i] = s.tempo[i].measure; bpm[i] = s.tempo[i].bpm; }
    pos[n] = 500;
    bpm[n] = 120;
    rt[0] = s.offset_s;
    for (size_t i = 1; i <= n; ++i)
        rt[i] = rt[i - 1] + (pos[i] - pos[i - 1]) * 60 / bpm[i - 1] * 4 * s.beat;
    for (size_t i = 0; i < n; ++i)
        if (pos[i] <= x && x < pos[i + 1])
            return (rt[i] + (x - pos[i]) / (pos[i + 1] - pos[i]) * (rt[i + 1] - rt[i])) * 1000;
    return 0;
}

const char* voice_name(Voice v) {
    switch (v) {
        case Voice::Kick: return "kick";
        case Voice::Snare: return "snare";
        case Voice::Clap: return "clap";
        case Voice::HatClosed: return "hat";
        case Voice::HatOpen: return "openhat";
        case Voice::Crash: return "crash";
        case Voice::Tom: return "tom";
        case Voice::Bass: return "bass";
        case Voice::Chord: return "chord";
        case Voice::Lead: return "lead";
        case Voice::Arp: return "arp";
        case Voice::Pad: return "pad";
        case Voice::Fx: return "fx";
    }
    return "?";
}

bool write_event_list(const SongScore& s, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    for (const NoteEvent& e : s.events)
        std::fprintf(f, "%.3f\t%.6f\t%s\t%d\t%.3f\t%.3f\n", e.ms, e.measure, voice_name(e.voice), e.pitch,
                     e.length_ms, e.velocity);
    // Closing flushes buffered lines, so a failure at that moment also returns false.
    return std::fclose(f) == 0;
}

}  // namespace content
