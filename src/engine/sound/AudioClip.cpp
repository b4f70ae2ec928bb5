/*
 * Describes sound files without decoding them: the WAV header yields rate, channels, sample count
 * and length, and the audio data itself is not read. Load turns a resource path into a file under
 * the resources root, parses its header and caches the clip by path, so repeated loads share one
 * object. Create builds a clip from given numbers, with no file behind it and no cache entry.
 */
#include "engine/sound/AudioClip.h"

#include <cstdint>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/LoadedByPath.h"

namespace engine {

namespace {

uint32_t U32(const unsigned char* p) {
    // Assembles little-endian bytes whatever the host's order: 44 AC 00 00 in hex is 44100. The
    // top byte is widened first, because shifting a value of 128 or more by 24 would overflow int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Accepts non-empty relative paths without a ".." part. The test compares whole parts, so a name
// like "a..b" passes.
bool SafeResourcePath(const std::string& path) {
    if (path.empty()) return false;
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

// Walks the chunks until "data" is found. `out` is written only at that point, so a failed read
// leaves it as it was.
bool AudioClip::ReadWavHeader(const std::filesystem::path& file, AudioClip& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) ||
        std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    while (true) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        std::string id(reinterpret_cast<char*>(chunk), 4);
        uint32_t size = U32(chunk + 4);
        if (id == "fmt ") {
            // Also protects the skip below, where size - 16 would wrap round for a smaller
            // unsigned size.
            if (size < 16) {
                error = "fmt chunk too short";
                return false;
            }
            unsigned char f[16];
            if (!in.read(reinterpret_cast<char*>(f), 16)) break;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            haveFormat = true;
            // Skips any extension of the format and the pad byte that follows an odd-sized chunk:
            // size 18 skips 2 bytes.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            // The sample count needs the block size from "fmt ", so that chunk has to come first.
            if (!haveFormat) {
                error = "data chunk before fmt chunk";
                return false;
            }
            // 1 PCM, 3 IEEE float, 0xFFFE extensible (PCM or float inside).
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error = "unsupported sample format " + std::to_string(format);
                return false;
            }
            // Rate and block size are divisors below.
            if (channels == 0 || rate == 0 || blockAlign == 0) {
                error = "zero channels, rate or block size";
                return false;
            }
            // A streamed file may say 0xFFFFFFFF; the bytes present are what plays.
            auto here = in.tellg();
            in.seekg(0, std::ios::end);
            auto available = static_cast<uint64_t>(in.tellg() - here);
            uint64_t bytes = std::min<uint64_t>(size, available);
            out.frequency = static_cast<int>(rate);
            out.channels = channels;
            out.bitsPerSample = bits;
            // One sample here is a whole block across the channels: 176400 bytes at block size 4
            // are 44100 samples, which last 1 second at 44100 Hz.
            out.samples = static_cast<long>(bytes / blockAlign);
            out.length = static_cast<float>(static_cast<double>(out.samples) / rate);
            return true;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return false;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto& cache = LoadedByPath<AudioClip>();
    // Only successful loads are cached, so a path that failed is tried again on the next call.
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    if (!SafeResourcePath(resourcePath)) {
        Log::Error("AudioClip: refusing resource path \"" + resourcePath + "\"");
        return nullptr;
    }
    std::filesystem::path file = Paths::ResourcesRoot() / (resourcePath + ".wav");
    std::error_code ec;
    // A missing file gives nullptr without a log, unlike a file whose header is bad. The
    // error_code overload reports failure without throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    std::string error;
    if (!ReadWavHeader(file, *clip, error)) {
        Log::Error("AudioClip: " + file.string() + ": " + error);
        return nullptr;
    }
    clip->path = resourcePath;
    clip->file = file;
    auto slash = resourcePath.find_last_of('/');
    // "sfx/ui/click" is named "click"; a path without a slash is its own name.
    clip->name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    cache[resourcePath] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float lengthSeconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = name;
    clip->frequency = frequency;
    clip->channels = 1;
    clip->bitsPerSample = 16;
    // Zero or negative lengths become an empty clip. Half a second at 44100 Hz gives 22050
    // samples.
    clip->length = lengthSeconds > 0 ? lengthSeconds : 0;
    clip->samples = static_cast<long>(clip->length * static_cast<float>(frequency));
    return clip;
}

void AudioClip::ClearCache() {
    // Clips still held elsewhere stay alive through their shared_ptr, but the next Load of the
    // same path makes a separate object.
    LoadedByPath<AudioClip>().clear();
}

}  // namespace engine
