/*
 * Turns the events a journey reports into running totals, then renders those totals as text by
 * section and key. play_started() and play_finished() feed separate counters, so a play left
 * halfway counts in its speed, level and song totals but not in playtimes. sections() is the one
 * source for both compare() and write(), so a key added there is checked and written alike. The
 * running time stays outside it, because compare() allows it a tolerance; saved_at() and
 * ran_before() must therefore be set before comparing.
 */
#include "expected_save.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "state/score_percent.h"

namespace journey {

namespace {

// Rounds to the nearest whole number, so 2.7 gives "3"; song ids and levels pass through here to
// become record keys.
std::string whole(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// The file as sections of keys with their values, quotes around a value taken off.
std::map<std::string, std::map<std::string, std::string>> read_ini(const std::string& path, bool& found) {
    std::map<std::string, std::map<std::string, std::string>> out;
    std::ifstream in(path);
    // Tells only whether the file opened: an empty file counts as found, and its keys are then
    // reported missing one by one.
    found = static_cast<bool>(in);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            out[section];
            continue;
        }
        // Splits at the first '=', so a value may itself contain one.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        // The size check keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        out[section][line.substr(0, eq)] = value;
    }
    return out;
}

// Numbers compare by value (the file may write 3 or 3.0); the nickname compares as text.
bool same_value(const std::string& file, const std::string& want) {
    if (file == want) return true;
    char* end_a = nullptr;
    char* end_b = nullptr;
    const double a = std::strtod(file.c_str(), &end_a), b = std::strtod(want.c_str(), &end_b);
    // strtod reads nothing from an empty string and still stops at its end, so without the empty
    // checks "" would equal "0".
    return !file.empty() && !want.empty() && *end_a == '\0' && *end_b == '\0' && a == b;
}

}  // namespace

void ExpectedSave::boot(const std::string& nickname, double start_date, double language) {
    nickname_ = nickname;
    start_date_ = start_date;
    settings_["language"] = language;
}

// The values index fixed arrays unchecked: speed must stay within 0..16, hard within 0..3 and
// game_dif within 0..2.
void ExpectedSave::play_started(double song_id, double hard, double speed, double game_dif) {
    speed_times_[static_cast<int>(speed)] += 1;
    hard_times_[static_cast<int>(hard)] += 1;
    dif_times_[static_cast<int>(game_dif)] += 1;
    song_times_[static_cast<int>(song_id)] += 1;
}

void ExpectedSave::play_finished(double song_id, double hard, double rank, double game_dif, bool autoplay,
                                 double hits, double notes) {
    const double score = score_percent(hits, notes);
    // Whole tens of hits times the rule set's factor, plus the level's share of the score,
    // each floored, in doubles as the game works them out.
    const double gain = std::floor(std::trunc(hits / 10) * (0.7 + game_dif * 0.3)) + std::floor(rank * score * 0.01);
    bool best = false;
    if (!autoplay) {
        const std::string key = whole(song_id) + "." + whole(hard);
        auto& records = best_[static_cast<int>(game_dif)];
        const auto old = records.find(key);
        const double stored = old == records.end() ? 0 : score_percent(old->second.first, old->second.second);
        // Strictly greater, so an equal score keeps the old record and a score of 0 never makes
        // one.
        if (score > stored) {
            records[key] = {hits, notes};
            best = true;
        }
        exp_ += gain;
    }
    // From here on autoplay counts too; only the record and the experience above are withheld from
    // it.
    play_times_ += 1;
    if (score >= 80) clear_times_ += 1;
    if (score >= 100) allcombo_ += 1;
    // A repeated 100 does not beat the stored 100, so it raises allcombo but not this counter.
    if (score >= 100 && best) allcombon_ += 1;
    allmiss_ += notes - hits;
}

std::map<std::string, ExpectedSave::Section> ExpectedSave::sections() const {
    std::map<std::string, Section> s;
    Section& p = s["player"];
    p = {{"playername", nickname_}, {"playerexp", whole(exp_)}};
    for (const auto& [key, value] : settings_) p[key] = whole(value);
    Section& a = s["achieve"];
    a = {{"starttime", whole(start_date_)}, {"playtimes", whole(play_times_)}, {"cleartimes", whole(clear_times_)},
         {"allcombo", whole(allcombo_)},    {"allcombon", whole(allcombon_)},  {"allmiss", whole(allmiss_)},
         {"pause_times", whole(pause_times_)}, {"retry_times", whole(retry_times_)},
         {"back_times", whole(back_times_)}};
    // These counters are listed even at 0, so the file must hold them all, while a song appears
    // only once played.
    for (int i = 0; i < 17; ++i) a["speed_times" + std::to_string(i)] = whole(speed_times_[i]);
    for (int i = 0; i < 4; ++i) a["hard_times" + std::to_string(i)] = whole(hard_times_[i]);
    for (int i = 0; i < 3; ++i) a["dif_times" + std::to_string(i)] = whole(dif_times_[i]);
    for (const auto& [id, n] : song_times_)
        if (n != 0) a["song_times" + std::to_string(id)] = whole(n);
    for (const auto& [g, records] : best_) {
        Section& sc = s["score." + std::to_string(g)];
        for (const auto& [key, sf] : records) {
            sc[key + ".S"] = whole(sf.first);
            sc[key + ".F"] = whole(sf.second);
        }
    }
    return s;
}

std::vector<std::string> ExpectedSave::compare(const std::string& save_file) const {
    std::vector<std::string> problems;
    bool found = false;
    auto file = read_ini(save_file, found);
    if (!found) return {"no save file at " + save_file};

    // The running time is the one value the journey cannot know to the second: it counts whole
    // seconds of the program's clock, from the first frame.
    const double seconds_low = ran_before_ + saved_at_ - 3, seconds_high = ran_before_ + saved_at_ + 3;
    const std::string alltime = file["achieve"]["alltime"];
    const double seconds = std::atof(alltime.c_str());
    // An empty value is tested apart because atof turns it into 0, which a short run's window
    // could include.
    if (alltime.empty() || seconds < seconds_low || seconds > seconds_high)
        problems.push_back("achieve/alltime is '" + alltime + "', not within " + whole(seconds_low) + ".." +
                           whole(seconds_high) + " s");
    // Removed once judged, or the reverse pass below would report it as unexpected.
    file["achieve"].erase("alltime");

    const auto want = sections();
    for (const auto& [name, keys] : want) {
        const auto got = file.find(name);
        for (const auto& [key, value] : keys) {
            if (got == file.end() || !got->second.contains(key))
                problems.push_back(name + "/" + key + " is missing, want " + value);
            else if (!same_value(got->second.at(key), value))
                problems.push_back(name + "/" + key + " is " + got->second.at(key) + ", want " + value);
        }
    }
    // Looks only for keys with no expectation; differing values were already reported above.
    for (const auto& [name, keys] : file) {
        const auto expected = want.find(name);
        for (const auto& [key, value] : keys)
            if (expected == want.end() || !expected->second.contains(key))
                problems.push_back(name + "/" + key + "=" + value + " is in the file but no play put it there");
    }
    return problems;
}

bool ExpectedSave::write(const std::string& save_file) const {
    std::ofstream out(save_file);
    for (const auto& [name, keys] : sections()) {
        out << '[' << name << "]\n";
        for (const auto& [key, value] : keys) {
            const bool text = name == "player" && key == "playername";
            out << key << '=' << (text ? "\"" + value + "\"" : value) << '\n';
        }
        // The earlier running time goes in as the start value, matching the base compare() adds
        // saved_at_ to.
        if (name == "achieve") out << "alltime=" << whole(ran_before_) << '\n';
    }
    // A failed open or write leaves the stream in a failed state, so this one check covers every
    // step.
    return static_cast<bool>(out.flush());
}

}  // namespace journey
