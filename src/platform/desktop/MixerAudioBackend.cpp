/*
 * Plays the engine's voices on SDL_mixer channels. Play finds or loads the clip's chunk, lets the
 * mixer pick a channel and records the voice against it; the other calls look that channel up and
 * do nothing for a voice without one. If the constructor could not open the device, calls make no
 * sound. The finished mix passes through LimitMix on the audio thread, apart from the game's
 * calls.
 */
#include "platform/desktop/MixerAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

using engine::Log;

MixerAudioBackend::MixerAudioBackend() {
    // Float samples: the mix keeps what passes full scale, for the limiter to bring back.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        Log::Warning(std::string("no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    // The device may differ from what was asked, so the limiter takes the real rate and channel
    // count. Both are set before the hook is registered, because LimitMix can run at once. It
    // reads the stream as floats, so another format must go without it.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
        limiter.sampleRate = rate;
        outputChannels = channels;
        if (format == AUDIO_F32SYS)
            Mix_SetPostMix(&MixerAudioBackend::LimitMix, this);
        else
            Log::Warning("the sound device took no float samples; loud overlaps may clip");
    }
    Mix_AllocateChannels(32);
    open = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open) return;
    // The hook goes first, since it holds a pointer to this object. Mix_FreeChunk ignores the null
    // entries left by failed loads.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

void MixerAudioBackend::LimitMix(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<MixerAudioBackend*>(self);
    // For example, 1024 stereo float frames arrive as 8192 bytes, and 8192 / (4 * 2) gives 1024
    // again.
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(backend->outputChannels);
    backend->limiter.Process(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / frameBytes,
                             backend->outputChannels);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const engine::AudioClip& clip) {
    std::string key = clip.file.string();
    auto it = chunks.find(key);
    if (it != chunks.end()) return it->second;
    Mix_Chunk* chunk = key.empty() ? nullptr : Mix_LoadWAV(key.c_str());
    if (!chunk && !key.empty())
        Log::Warning("sound could not be opened: " + key + " (" + Mix_GetError() + ")");
    // A failed load is stored as null too, so the file is neither tried nor reported again.
    chunks[key] = chunk;
    return chunk;
}

// Callers must test for -1 (no channel), since SDL_mixer takes it to mean all channels.
int MixerAudioBackend::ChannelOf(engine::VoiceId voice) const {
    auto it = channels.find(voice);
    return it == channels.end() ? -1 : it->second;
}

void MixerAudioBackend::Play(engine::VoiceId voice, const engine::AudioClip& clip,
                             const engine::VoiceParams& p) {
    if (!open) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int ch = Mix_PlayChannel(-1, chunk, p.loop ? -1 : 0);
    if (ch < 0) {
        // Every channel busy: take more rather than drop the sound.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
        ch = Mix_PlayChannel(-1, chunk, p.loop ? -1 : 0);
        if (ch < 0) return;
    }
    // A channel reused by a new voice no longer belongs to the old one.
    for (auto it = channels.begin(); it != channels.end();)
        it = it->second == ch ? channels.erase(it) : std::next(it);
    channels[voice] = ch;
    // A mixer channel keeps its last volume, so a reused one must be set anew; 0.5 becomes 64 of
    // 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(p.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::Stop(engine::VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch >= 0 && open) Mix_HaltChannel(ch);
    channels.erase(voice);
}

void MixerAudioBackend::Pause(engine::VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0 && open) Mix_Pause(ch);
}

void MixerAudioBackend::Resume(engine::VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0 && open) Mix_Resume(ch);
}

void MixerAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0 && open)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}
