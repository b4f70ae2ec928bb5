/*
 * Plays the engine's voices through one Web Audio context, with its state held on the page in
 * Module.sdAudio and reached from C++ by voice id. Playing creates a gain node and a voice entry,
 * then starts a source at once if the clip is decoded or queues the voice until it is. Stop,
 * pause, volume and loop calls look the voice up and do nothing when the id is no longer held. The
 * constructor has to run first, since it creates that shared object and the start and buffer
 * helpers the other calls use.
 */
#include "platform/web/WebAudioBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

// The page side keeps the decoded buffers by file and the live voices by id
// (ids go over as doubles: a JavaScript number holds any id the engine makes).
// clang-format off
EM_JS(void, sd_audio_init, (), {
    if (Module.sdAudio) return;
    const A = Module.sdAudio = { ctx: null, buffers: new Map(), voices: new Map() };
    try {
        // The prefixed name serves older WebKit browsers. With neither constructor, ctx stays null
        // and sd_audio_play returns before it makes a voice.
        const Ctx = window.AudioContext || window.webkitAudioContext;
        if (Ctx) A.ctx = new Ctx();
    } catch (e) {
        console.warn('slotdrift: no Web Audio, playing silently: ' + e);
    }
    const wake = () => { if (A.ctx && A.ctx.state === 'suspended') A.ctx.resume(); };
    for (const type of ['pointerdown', 'touchstart', 'mousedown', 'keydown'])
        window.addEventListener(type, wake, { capture: true, passive: true });
    A.start = (v) => {
        if (!A.ctx || !v.buffer || v.source || v.paused) return;
        const src = A.ctx.createBufferSource();
        src.buffer = v.buffer;
        src.loop = v.loop;
        src.connect(v.gain);
        const offset = Math.min(Math.max(v.offset, 0), Math.max(v.buffer.duration - 0.001, 0));
        src.start(0, offset);
        v.startedAt = A.ctx.currentTime - offset;
        v.source = src;
        src.onended = () => { if (v.source === src && !v.loop) { v.source = null; A.voices.delete(v.id); } };
    };
    A.buffer = (file) => {
        let entry = A.buffers.get(file);
        if (entry) return entry;
        entry = { buffer: null, waiting: [] };
        A.buffers.set(file, entry);
        let bytes;
        try {
            // The entry is in the map before this read, so a second play of the file during
            // decoding joins the waiting list instead of decoding again.
            bytes = FS.readFile(file);
        } catch (e) {
            console.warn('slotdrift: sound could not be opened: ' + file);
            return entry;
        }
        const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        A.ctx.decodeAudioData(copy, (buf) => {
            entry.buffer = buf;
            for (const v of entry.waiting) if (A.voices.get(v.id) === v) { v.buffer = buf; A.start(v); }
            entry.waiting = [];
        }, () => console.warn('slotdrift: sound could not be decoded: ' + file));
        return entry;
    };
});

// A voice queued here starts from the decode callback only if the map still holds that same object
// under its id, so one stopped in the meantime stays silent.
EM_JS(void, sd_audio_play, (double id, const char* file, float volume, int loop, float offset), {
    const A = Module.sdAudio;
    if (!A || !A.ctx) return;
    const gain = A.ctx.createGain();
    gain.gain.value = volume;
    gain.connect(A.ctx.destination);
    const v = { id: id, buffer: null, source: null, gain: gain, loop: !!loop, offset: offset, paused: false,
                startedAt: 0 };
    A.voices.set(id, v);
    const entry = A.buffer(UTF8ToString(file));
    if (entry.buffer) { v.buffer = entry.buffer; A.start(v); } else entry.waiting.push(v);
});

// Clearing v.source matters because onended fires after stop(); the handler compares sources and
// then leaves the map alone.
EM_JS(void, sd_audio_stop, (double id), {
    const A = Module.sdAudio;
    const v = A && A.voices.get(id);
    if (!v) return;
    A.voices.delete(id);
    if (v.source) { try { v.source.stop(); } catch (e) {} v.source = null; }
    v.gain.disconnect();
});

// A repeated pause or resume returns early, so the stored offset is not overwritten.
EM_JS(void, sd_audio_pause, (double id, int pause), {
    const A = Module.sdAudio;
    const v = A && A.voices.get(id);
    if (!v || !!pause === v.paused) return;
    if (pause) {
        // A voice still waiting for its buffer has no source: it keeps its offset and takes only
        // the paused flag, which A.start checks once decoding ends.
        if (v.source) {
            // startedAt is the start time less the offset, so this gives the position in the clip:
            // started at 10 s with offset 2, startedAt is 8, and a pause at 13 s gives 5.
            let at = A.ctx.currentTime - v.startedAt;
            // A looping voice wraps: 5 s into a 4 s clip resumes at 1 s.
            if (v.buffer && v.buffer.duration > 0) at = v.loop ? at % v.buffer.duration : at;
            v.offset = at;
            const src = v.source;
            // Cleared before stop(), or onended would take the pause for the clip's end and delete
            // the voice.
            v.source = null;
            try { src.stop(); } catch (e) {}
        }
        v.paused = true;
    } else {
        // The flag must drop first, because A.start refuses a paused voice.
        v.paused = false;
        A.start(v);
    }
});

// The gain node outlives each source, so a level set during a pause still holds after resume.
EM_JS(void, sd_audio_volume, (double id, float volume), {
    const v = Module.sdAudio && Module.sdAudio.voices.get(id);
    if (v) v.gain.gain.value = volume;
});

// The flag is kept on the voice too, because A.start copies it to the source made on resume.
EM_JS(void, sd_audio_loop, (double id, int loop), {
    const v = Module.sdAudio && Module.sdAudio.voices.get(id);
    if (!v) return;
    v.loop = !!loop;
    if (v.source) v.source.loop = v.loop;
});

EM_JS(int, sd_audio_live, (), {
    return Module.sdAudio ? Module.sdAudio.voices.size : 0;
});

// The context and decoded buffers stay, so a later sd_audio_init finds Module.sdAudio and reuses
// them.
EM_JS(void, sd_audio_close, (), {
    const A = Module.sdAudio;
    if (!A) return;
    for (const v of A.voices.values()) { if (v.source) try { v.source.stop(); } catch (e) {} }
    A.voices.clear();
});
// clang-format on

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

WebAudioBackend::WebAudioBackend() {
    sd_audio_init();
}

WebAudioBackend::~WebAudioBackend() {
    sd_audio_close();
}

void WebAudioBackend::Play(engine::VoiceId voice, const engine::AudioClip& clip,
                           const engine::VoiceParams& p) {
    if (clip.file.empty()) return;
    sd_audio_play(static_cast<double>(voice), clip.file.c_str(), Clamp01(p.volume), p.loop ? 1 : 0,
                  p.startTime);
}

void WebAudioBackend::Stop(engine::VoiceId voice) {
    sd_audio_stop(static_cast<double>(voice));
}

void WebAudioBackend::Pause(engine::VoiceId voice) {
    sd_audio_pause(static_cast<double>(voice), 1);
}

void WebAudioBackend::Resume(engine::VoiceId voice) {
    sd_audio_pause(static_cast<double>(voice), 0);
}

void WebAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    sd_audio_volume(static_cast<double>(voice), Clamp01(volume));
}

void WebAudioBackend::SetLoop(engine::VoiceId voice, bool loop) {
    sd_audio_loop(static_cast<double>(voice), loop ? 1 : 0);
}

int WebAudioBackend::LiveVoices() {
    return sd_audio_live();
}
