// Saving and loading the player's record: the atomic preference-store write
// against writing the same bytes raw (write, fsync, rename), and reading the
// document back.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

// The two saves measured against each other: the store's atomic save of a
// changed record, and the same bytes written raw (temp file, fsync, rename)
// beside it. Every round does both, one after the other in the same folder,
// and each benchmark times only its own half: the disk's and the machine's
// moods (journal commits, other processes' writes, a loaded CPU) then fall on
// both alike, which two separately run loops do not get.
class SavePair {
public:
    SavePair() : dir(BenchDir()), record(HeavyRecord()) {
        store.Open(dir / "prefs.json");
        SaveAtomic();
        std::ifstream in(store.File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        bytes = text.str();
        target = dir / "raw.json";
        temp = dir / "raw.json.tmp";
    }
    ~SavePair() { std::filesystem::remove_all(dir); }

    // A changed record every round (the level and one running order's clock,
    // as between two real saves), of the same length as the raw bytes.
    void SaveAtomic() {
        record.level ^= 1;
        double& clock = record.dicGameOrderData[100][1].hasTime;
        clock = clock == 17.25f ? 17.75f : 17.25f;
        store.SetString("LocalData", GameDataDocument::Write(record));
        benchmark::DoNotOptimize(store.Save());
    }
    void SaveRaw() {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ssize_t w = ::write(fd, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(w);
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), target.c_str());
    }

private:
    std::filesystem::path dir;
    engine::PrefsStore store;
    GameData record;
    std::string bytes;
    std::filesystem::path target, temp;
};

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Each benchmark's time is its own half. The atomic one also reports the
// ratio of the two halves' medians over the same rounds ("over:" and the
// baseline's name), which the table prefers to dividing two runs' times: a
// disk that slows between the two runs, or one stalled fsync, then moves
// neither side alone.
void RunPair(benchmark::State& state, bool timeAtomic) {
    SavePair pair;
    std::vector<double> atomic, raw;
    bool atomicFirst = true;
    for (auto _ : state) {
        // Which goes first alternates, so neither always follows the other's journal commit.
        auto t0 = std::chrono::steady_clock::now();
        atomicFirst ? pair.SaveAtomic() : pair.SaveRaw();
        auto t1 = std::chrono::steady_clock::now();
        atomicFirst ? pair.SaveRaw() : pair.SaveAtomic();
        auto t2 = std::chrono::steady_clock::now();
        atomic.push_back(atomicFirst ? Seconds(t0, t1) : Seconds(t1, t2));
        raw.push_back(atomicFirst ? Seconds(t1, t2) : Seconds(t0, t1));
        atomicFirst = !atomicFirst;
        state.SetIterationTime(timeAtomic ? atomic.back() : raw.back());
    }
    if (timeAtomic && !raw.empty())
        state.counters["over:BM_SaveRecordRawWrite"] = Median(atomic) / Median(raw);
}

void BM_SaveRecordAtomic(benchmark::State& state) {
    RunPair(state, true);
}

void BM_SaveRecordRawWrite(benchmark::State& state) {
    RunPair(state, false);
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

// A few short repetitions, of which the table takes the median: one slow
// stretch of the disk then moves the figure by a repetition, not the mean.
BENCHMARK(BM_SaveRecordAtomic)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(0.05)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveRecordRawWrite)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(0.05)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);
