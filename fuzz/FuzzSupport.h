#pragma once
// What every fuzz target shares: a quiet log (the loaders log every problem,
// and printing them would cost more than the parsing), a private data
// directory per process so parallel runs never share files, and the shipped
// content root for the targets that load resources.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace fuzzsupport {

// A fresh directory under $TMPDIR (or /tmp) that lives as long as the process.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path base = tmp && *tmp ? tmp : "/tmp";
        auto d = base / ("slotdrift-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return dir;
}

// Log off, data directory in the scratch folder, content from the source tree.
inline void Init() {
    engine::Log::SetConsoleEnabled(false);
    engine::Paths::SetContentRoot(std::filesystem::path(SLOTDRIFT_SOURCE_DIR) / "content");
    engine::Paths::SetDataDir(ScratchDir() / "data");
    engine::Paths::EnsureDataDir();
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fuzzer only notices what aborts: a broken invariant becomes a crash it
// can minimise and keep.
#define FUZZ_CHECK(cond)                                                                 \
    do {                                                                                 \
        if (!(cond)) {                                                                   \
            fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #cond); \
            abort();                                                                     \
        }                                                                                \
    } while (0)

}  // namespace fuzzsupport
