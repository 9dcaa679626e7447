// Writes every chart, the catalogue and the chart figures the content test and review read.
#include <array>
#include <cstdio>

#include "catalogue.h"
#include "content.h"
#include "level.h"
#include "listen/audio_onsets.h"
#include "music/pool.h"
#include "music/sound.h"
#include "onsets.h"
#include "song_chart.h"
#include "tutorial_chart.h"
#include "state/tutorial_song.h"

namespace content::charts {

namespace {

// Each voice's attack in the song's own sound, so the charts know which sounds swell in.
AttackTimes attack_times(const SongScore& score) {
    const music::Sound sound = music::sound_for(score.info.style, score.info.seed);
    // The braces zero every slot, so a voice without its own line here would pass for one with an
    // instant attack.
    AttackTimes a{};
    a[size_t(Voice::Bass)] = sound.bass.amp.attack;
    a[size_t(Voice::Chord)] = sound.chord.amp.attack;
    a[size_t(Voice::Lead)] = sound.lead.amp.attack;
    a[size_t(Voice::Arp)] = sound.arp.amp.attack;
    a[size_t(Voice::Pad)] = sound.pad.amp.attack;
    a[size_t(Voice::Fx)] = sound.fx.amp.attack;
    return a;
}

// The columns follow the header that `table` starts with in write. A row must stay under 160
// characters, since snprintf cuts off the rest and the newline goes first.
std::string stats_row(const std::string& keyword, int difficulty, const ChartStats& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s\t%d\t%d\t%.3f\t%d\n", keyword.c_str(), difficulty, s.notes,
                  s.nps, s.level);
    return buf;
}

}  // namespace

// Decoding runs in parallel first, then the charts are made one song at a time, so the rows of
// both tables keep the order of `scores`. A failure makes the result false but does not stop the
// remaining songs.
bool write(const std::vector<SongScore>& scores, const Paths& paths) {
    // The charts listen to the songs as they were rendered: the attacks in each song's Ogg.
    std::vector<listen::AudioOnsets> heard(scores.size());
    music::parallel_for(scores.size(), [&](size_t i) {
        // Each task writes only the slot of its own index in a vector sized beforehand, so no lock
        // is needed.
        heard[i] = listen::ogg_onsets(paths.out + "/ogg/" + scores[i].info.keyword + ".ogg");
    });
    bool ok = true;
    std::string songlist, table = "keyword\tdifficulty\tnotes\tnps\tlevel\n";
    for (size_t i = 0; i < scores.size(); ++i) {
        const SongScore& score = scores[i];
        if (!heard[i].readable) {
            std::fprintf(stderr, "content: cannot read ogg/%s.ogg, so its charts cannot be made\n",
                         score.info.keyword.c_str());
            ok = false;
            // The song gets no chart, no figures and no catalogue row.
            continue;
        }
        std::vector<Onset> onsets = find_onsets(score, attack_times(score));
        mark_heard(onsets, heard[i].ms);
        const bool tutorial = score.info.id == tutorial_song::kId;
        // A difficulty without a chart keeps level 0 in the catalogue row.
        std::array<int, 4> levels{0, 0, 0, 0};
        for (int d = 0; d < 4; ++d) {
            // The tutorial has a single chart, at difficulty 0, made from the score without the
            // onsets.
            if (!score.info.has_chart(d) || (tutorial && d > 0)) continue;
            const NoteList notes = tutorial ? tutorial_chart(score)
                                            : song_chart(score, onsets, static_cast<Difficulty>(d));
            const ChartStats stats = chart_stats(notes);
            levels[d] = stats.level;
            table += stats_row(score.info.keyword, d, stats);
            const std::string path = paths.out + "/bitmap/" + score.info.keyword + "." + std::to_string(d) + ".tsb";
            // The call stands left of `&&` so that it runs even after an earlier failure; the
            // other way round, one failed file would keep all later ones from being written.
            ok = write_file_if_changed(path, chart_text(score, notes)) && ok;
        }
        if (score.info.listed) songlist += catalogue_row(score, levels);
    }
    ok = write_file_if_changed(paths.out + "/songlist.tsf", songlist) && ok;
    ok = write_file_if_changed(paths.meta + "/charts.tsv", table) && ok;
    return ok;
}

}  // namespace content::charts
