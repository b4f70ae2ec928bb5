// Saving and loading the player's record: the atomic preference-store write
// against writing the same bytes raw (write, fsync, rename), and parsing the
// document back.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/GameDataDocument.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

GameData HeavyRecord() {
    GameData d;
    d.level = 240;
    d.zuanShi = 9876.54321;
    d.jinBi = 4321.5f;
    d.arrSelectSkinId = {1, 2, 3, 4, 5, 6};
    for (int s = 0; s < 30; ++s)
        d.dicSkinCount["Skin item " + std::to_string(s)] = {s * 0.5f, 46000.0 + s, s % 3};
    for (int g = 1; g <= 6; ++g) {
        auto& list = d.dicGameOrderData[g * 100];
        for (int o = 0; o < 50; ++o)
            list.push_back(
                {46000.123456 + o, static_cast<OrderEnum>(o % 4), o, 0.01f * o, o % 2 == 0, 17.25f * o});
    }
    for (int e = 0; e < 20; ++e) d.hasSendEvent.push_back("get_" + std::to_string(e * 1000));
    return d;
}

std::filesystem::path BenchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("slotdrift-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_SaveRecordAtomic(benchmark::State& state) {
    auto dir = BenchDir();
    engine::PrefsStore store;
    store.Open(dir / "prefs.json");
    GameData record = HeavyRecord();
    for (auto _ : state) {
        store.SetString("LocalData", GameDataDocument::Write(record));
        benchmark::DoNotOptimize(store.Save());
        record.level ^= 1;  // a changed record every round, so every save writes
    }
    std::filesystem::remove_all(dir);
}

void BM_SaveRecordRawWrite(benchmark::State& state) {
    auto dir = BenchDir();
    GameData record = HeavyRecord();
    engine::PrefsStore probe;
    probe.Open(dir / "probe.json");
    probe.SetString("LocalData", GameDataDocument::Write(record));
    probe.Save();
    std::string bytes;
    {
        FILE* f = std::fopen((dir / "probe.json").c_str(), "rb");
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    auto target = dir / "raw.json";
    auto temp = dir / "raw.json.tmp";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t w = ::write(fd, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(w);
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), target.c_str());
    }
    std::filesystem::remove_all(dir);
}

void BM_LoadRecord(benchmark::State& state) {
    std::string text = GameDataDocument::Write(HeavyRecord());
    GameData d;
    for (auto _ : state) {
        auto r = GameDataDocument::Read(text, d);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_SaveRecordAtomic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveRecordRawWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);
