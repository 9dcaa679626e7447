/*
 * Finds the chart for the song and difficulty in the game state and parses it into the note table.
 * The fallback music length reads that table's last note, so the chart is loaded first.
 */
#include "play/play_chart.h"

#include <algorithm>
#include <vector>

#include "platform/storage.h"
#include "platform/system.h"
#include "state/game_state.h"

namespace play {

std::string chart_file_name() {
    return "bitmap/" + gs().SONG_KEYWORD + "." + pf::number_text(gs().SONG_HARD) + ".tsb";
}

void load_play_chart(PlayState& st) {
    const std::string name = chart_file_name();
    std::vector<std::string> lines;
    if (std::string why; !chart::read_lines(pf::data_path(name), lines, &why))
        pf::log("the chart " + name + " cannot be read (" + why + "); it plays without notes");
    chart::Chart c = chart::load_chart(lines);
    for (const chart::problem& p : c.problems)
        pf::log(name + " line " + std::to_string(p.line) + ": " + p.message);
    st.onpu = std::move(c.notes);
    st.onpu_cnt = static_cast<int>(st.onpu.size());
    gs().ONPU_CNT = st.onpu_cnt;
}

double silent_music_length(const PlayState& st) {
    // An empty table or a negative last time counts as 0, so the result is at least 2; a last note
    // at 90500 ms gives 92.5.
    const double last_ms = st.onpu.empty() ? 0 : std::max(0.0, st.onpu.back().ms);
    return last_ms / 1000 + 2;
}

}  // namespace play
