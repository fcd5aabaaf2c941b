// RecordingAudioBackend: appends one Call per operation.
#include "engine/RecordingAudioBackend.h"

namespace engine {

namespace {
// Keeps a log of audio operations instead of playing sound. Each operation takes a fresh record
// from makeCall, fills in the arguments it received and appends it to _calls, so the log keeps the
// order of the calls. _failPlays makes the two play methods report failure, and _musicPlaying
// follows starting and stopping music.
RecordingAudioBackend::Call makeCall(const char* op) {
    RecordingAudioBackend::Call call;
    call.op = op;
    return call;
}
}  // namespace

// Returns a copy of the names in call order; later operations do not change it.
std::vector<std::string> RecordingAudioBackend::ops() const {
    std::vector<std::string> out;
    for (const auto& c : _calls) out.push_back(c.op);
    return out;
}

bool RecordingAudioBackend::playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) {
    Call c = makeCall("playEffect");
    c.id = id;
    c.path = path;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    _calls.push_back(c);
    // The call is logged even when the play is set to fail, so an entry does not show that the
    // play succeeded.
    return !_failPlays;
}

void RecordingAudioBackend::stopEffect(int id) {
    Call c = makeCall("stopEffect");
    c.id = id;
    _calls.push_back(c);
}

void RecordingAudioBackend::pauseEffect(int id) {
    Call c = makeCall("pauseEffect");
    c.id = id;
    _calls.push_back(c);
}

void RecordingAudioBackend::resumeEffect(int id) {
    Call c = makeCall("resumeEffect");
    c.id = id;
    _calls.push_back(c);
}

void RecordingAudioBackend::stopAllEffects() { _calls.push_back(makeCall("stopAllEffects")); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
    Call c = makeCall("setEffectsVolume");
    c.volume = volume;
    _calls.push_back(c);
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    Call c = makeCall("preloadEffect");
    c.path = path;
    _calls.push_back(c);
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    Call c = makeCall("playMusic");
    c.path = path;
    c.loop = loop;
    _calls.push_back(c);
    // A failing play clears the flag even if an earlier track had set it.
    _musicPlaying = !_failPlays;
    return !_failPlays;
}

void RecordingAudioBackend::stopMusic() {
    _calls.push_back(makeCall("stopMusic"));
    _musicPlaying = false;
}

// Pausing and resuming leave _musicPlaying as it is, so a paused track still counts as playing.
void RecordingAudioBackend::pauseMusic() { _calls.push_back(makeCall("pauseMusic")); }
void RecordingAudioBackend::resumeMusic() { _calls.push_back(makeCall("resumeMusic")); }

void RecordingAudioBackend::setMusicVolume(float volume) {
    Call c = makeCall("setMusicVolume");
    c.volume = volume;
    _calls.push_back(c);
}

}  // namespace engine
