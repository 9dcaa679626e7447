// Streamed Ogg Vorbis audio. A stream is an opened file; playing it makes an instance with a
// handle. Decoding runs ahead on a decoder thread; mixing runs in the audio callback.
// Track positions are the audible position in seconds, smooth between callbacks.
#pragma once
#include <string_view>

#include "platform/types.h"

namespace pf {

// Opens a stream (relative paths are in the data folder). A missing or unreadable file logs a
// line and yields a silent stream whose instances still run: their position follows the clock
// for `silent_length` seconds (0: they end at once).
StreamId audio_create_stream(std::string_view file, double silent_length = 0);
// A stream of silence `seconds` long, made without a file: its instances run on the clock as a
// missing file's do, and nothing is logged.
StreamId audio_create_silence(double seconds);
void audio_destroy_stream(StreamId s);
// Length of the stream in seconds (the silent length for a stream that could not be read).
double audio_stream_length(StreamId s);
bool audio_stream_ok(StreamId s);

// Every instance belongs to a group whose gain the player sets: the songs (music), the note
// sounds, and the screens' own sounds. The mixer plays an instance at its own gain (its fades)
// times its group's gain.
enum class SoundGroup : int { kMusic, kNotes, kScreens };
inline constexpr int kSoundGroups = 3;

// Starts an instance in `group` (a screen's own sound unless named otherwise). With `loop` it
// repeats without end; otherwise it ends after the stream and its position then reads 0. When
// the voice limit is reached the instance of lowest priority (the oldest among equals) gives way;
// kNone when the new one is the lowest.
SoundHandle audio_play(StreamId s, double priority, bool loop, SoundGroup group = SoundGroup::kScreens);
// The priority of music (a song, a preview, a screen's theme, the click track): above every
// sound effect, so that no burst of note sounds can take the song's voice.
inline constexpr double kMusicPriority = 1e9;
bool audio_is_playing(SoundHandle h);   // started and not ended or stopped (paused counts)
void audio_stop(SoundHandle h);
void audio_stop_all();
void audio_pause(SoundHandle h);
void audio_resume(SoundHandle h);
bool audio_is_paused(SoundHandle h);

// Gain 0..1 reached linearly over `ms` milliseconds (0: at once), per sample.
void audio_set_gain(SoundHandle h, double gain, double ms);
double audio_gain(SoundHandle h);
// A group's gain 0..1 (1 until set), at once, for the instances playing in it too.
void audio_set_group_gain(SoundGroup g, double gain);
double audio_group_gain(SoundGroup g);

// Audible position in seconds; 0 for an ended or unknown instance.
double audio_position(SoundHandle h);
void audio_set_position(SoundHandle h, double seconds);

// Voices mixed at once; the device's output latency in seconds.
int audio_voice_limit();
double audio_latency();

}  // namespace pf
