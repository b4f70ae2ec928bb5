#pragma once
// The debug panel's numbers test: plays 300 levels' worth of payouts on the
// player's record and tells after which level the diamond balance first
// reaches each threshold. The panel adds its preference keys and text label;
// this is the arithmetic, which the benchmark also runs.

#include <array>
#include <string>
#include <vector>

class DiamondSimulation {
public:
    // The lucky-draw table the test rolls with (weights and multipliers).
    static constexpr std::array<float, 9> ratConfig = {2, 4, 6, 6, 8, 3, 1, 0, 0};
    static constexpr std::array<float, 9> M_config = {1.1f, 1.5f, 2, 2.5f, 3, 4, 5, 7, 10};
    static constexpr std::array<const char*, 7> str = {"9000",   "9900",    "9990", "9999",
                                                       "9999.9", "9999.99", "10000"};

    struct Reached {
        std::string threshold;
        int level = 0;
    };
    struct Result {
        std::vector<Reached> reached;  // in the order they were reached
        double zuanShi = 0;            // the balance after the last level
    };

    // One lucky draw: the multiplier rolled (10 when diamondMoreFreeCount is 1).
    static float ChouJiang(bool log = true);
    // Sets the record's zuanShi to 0 and plays `levels` levels; with `log`,
    // writes the per-level line the panel shows.
    static Result Run(int levels = 300, bool log = true);
};
