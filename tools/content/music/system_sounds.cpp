// The four system sounds: boot jingle, title loop, note tick and result music.
#include <algorithm>
#include <cmath>

#include "compose.h"
#include "content.h"
#include "master.h"
#include "mixer.h"
#include "pool.h"
#include "style.h"

namespace content::music {

namespace {

SongInfo system_song(const char* keyword, const char* style, double bpm) {
    return {0, keyword, keyword, "Corvanne", style, 0, bpm, "", 4, 0, "", false};
}

// Boot jingle: a rising arpeggio into a bright held chord, two bars at 120.
SongScore jingle() {
    SongScore s;
    s.info = system_song("init", "title", 120);
    s.tempo = {{0, 120}};
    auto add = [&](double measure, Voice v, int pitch, double beats, double vel) {
        const double ms = measure_to_ms(s, measure);
        const double len = beats > 0 ? measure_to_ms(s, measure + beats / 4) - ms : 0;
        s.events.push_back({measure, ms, v, pitch, len, vel});
    };
    static const int rise[8] = {65, 69, 72, 77, 81, 84, 89, 93};  // F major, upward
    for (int i = 0; i < 8; ++i) add(i / 16.0 + 0.25, Voice::Arp, rise[i], 0.3, 0.5 + 0.05 * i);
    add(0.75, Voice::Kick, 36, 0, 0.9);
    add(0.75, Voice::Crash, 49, 0, 0.8);
    for (int p : {53, 60, 65, 69, 72, 79}) add(0.75, Voice::Pad, p, 4, 0.7);
    for (int p : {65, 69, 72, 76}) add(0.75, Voice::Chord, p, 3, 0.6);
    add(0.75, Voice::Bass, 41, 3, 0.8);
    add(0.75, Voice::Lead, 84, 2.5, 0.7);
    s.length_ms = 4200;
    return s;
}

// Note tick: silence, then a short bright bell whose attack lands 110 ms in.
Stereo tick() {
    const size_t frames = static_cast<size_t>(0.3 * kSampleRate);
    const size_t at = static_cast<size_t>(0.110 * kSampleRate);
    Stereo out;
    out.l.assign(frames, 0.0f);
    out.r.assign(frames, 0.0f);
    Rng rng(hash_text("onpu"));
    OnePole hp;
    hp.set(3000.0f);
    for (size_t k = at; k < frames; ++k) {
        const double t = static_cast<double>(k - at) / kSampleRate;
        const double w = 2 * kPi * t;
        const double bell = 0.6 * std::sin(w * 1760) * std::exp(-t / 0.05) + 0.3 * std::sin(w * 3520) * std::exp(-t / 0.025) +
                            0.15 * std::sin(w * 5280) * std::exp(-t / 0.012);
        const double click = hp.hp(rng.noise()) * std::exp(-t / 0.0015) * 0.5;
        const double fade = std::min(1.0, static_cast<double>(frames - k) / (0.03 * kSampleRate));
        const float y = static_cast<float>((bell + click) * fade * std::min(1.0, t / 0.0003));
        out.l[k] = y;
        out.r[k] = y;
    }
    return out;
}

// The tick is too short for a loudness measure: it is set by its peak instead.
Mastered tick_file(int serial) {
    Stereo t = tick();
    float peak = 0;
    for (float v : t.l) peak = std::max(peak, std::fabs(v));
    const float g = static_cast<float>(db_to_gain(-4.0)) / peak;
    for (size_t k = 0; k < t.frames(); ++k) {
        t.l[k] *= g;
        t.r[k] *= g;
    }
    Mastered m;
    m.ogg = encode_ogg(t, 0.5, serial, "note", "Corvanne");
    m.loudness = measure(decode_ogg(m.ogg), true);
    return m;
}

// The title loop: the score is played twice and the second pass kept, so echoes and reverb
// from the end of the loop are already sounding at its start.
Stereo title_loop() {
    const SongScore once = compose_song(system_song("title", "title", 120), true);
    int bars = 0;
    for (const FormPart& part : style_named("title").form) bars += part.bars;
    const double loop_ms = measure_to_ms(once, bars);  // whole bars: 48 s at 120
    const size_t loop = frames_for_ms(loop_ms);
    SongScore twice = once;
    for (const NoteEvent& e : once.events) {
        NoteEvent copy = e;
        copy.ms += loop_ms;
        twice.events.push_back(copy);
    }
    Stereo both = mix_score(twice, sound_named("title"), 2 * loop, false);
    Stereo out;
    out.l.assign(both.l.begin() + loop, both.l.begin() + 2 * loop);
    out.r.assign(both.r.begin() + loop, both.r.begin() + 2 * loop);
    return out;
}

}  // namespace

bool system_sounds(const Paths& paths) {
    const char* names[4] = {"init", "title", "onpu", "result"};
    Mastered done[4];
    parallel_for(4, [&](size_t i) {
        const std::string name = names[i];
        const int serial = stream_serial("system_sound/" + name);
        if (name == "init") {
            const SongScore s = jingle();
            done[i] = master(mix_score(s, sound_named("title"), frames_for_ms(s.length_ms)), {-16, -1.5}, serial,
                             "Tessoria", "Corvanne");
        } else if (name == "title") {
            done[i] = master(title_loop(), {-15, -1.5}, serial, "Tessoria", "Corvanne");
        } else if (name == "onpu") {
            done[i] = tick_file(serial);
        } else {
            const SongScore s = compose_song(system_song("result", "result", 90));
            done[i] = master(mix_score(s, sound_named("result"), frames_for_ms(s.length_ms)), {-16, -1.5}, serial,
                             "Result", "Corvanne");
        }
    });
    bool ok = true;
    for (int i = 0; i < 4; ++i)
        ok = write_file_if_changed(paths.out + "/system_sound/" + names[i] + ".ogg", done[i].ogg) && ok;
    return ok;
}

}  // namespace content::music
