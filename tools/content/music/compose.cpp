/*
 * Turns song descriptions into scores: a style becomes a plan, the four part writers add notes to
 * one shared draft list, and finish_score builds the result.
 */
#include "compose.h"

#include "content.h"
#include "family.h"
#include "plan.h"

namespace content::music {

SongScore compose_song(const SongInfo& info, bool loop) {
    const Style style = info.seed ? invent_style(info) : style_named(info.style);
    Plan plan = make_plan(style, info.bpm, info.beats_per_measure);
    plan.ends = !loop;
    Notes notes(plan);
    // The writers share this generator in turn, so an extra draw in one can change the random
    // choices of those after it.
    Rng rng(hash_text(info.keyword.c_str()) + info.seed);
    write_drums(notes, rng);
    write_bass(notes, rng);
    write_comping(notes, rng);
    write_melody(notes, rng);
    SongScore score;
    score.info = info;
    finish_score(score, plan, std::move(notes.drafts), plan.ends ? 1.5 : 0.0);
    return score;
}

std::vector<SongScore> compose(const std::vector<SongInfo>& songs) {
    std::vector<SongScore> scores;
    for (const SongInfo& info : songs)
        scores.push_back(info.style == "tutorial" ? compose_tutorial(info) : compose_song(info));
    return scores;
}

}  // namespace content::music
