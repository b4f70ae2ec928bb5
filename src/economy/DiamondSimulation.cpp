/*
 * Replays level payouts on the player's own record and notes when the diamond balance passes fixed
 * marks. Run adds each payout straight to that record, because WZManage_61 works out the next
 * amount from the balance it finds there. The level number picks the mix of level, box, gift and
 * lucky-draw payouts, and ChouJiang supplies the draw's multiplier.
 */
#include "economy/DiamondSimulation.h"

#include <cstdlib>

#include "economy/WZManage_61.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"

float DiamondSimulation::ChouJiang(bool log) {
    float sum = 0;
    for (float w : ratConfig) sum += w;
    float r = engine::Random::Global().Range(0.0f, sum);
    size_t index = 0;
    float running = 0;
    for (size_t i = 0; i < ratConfig.size(); ++i) {
        running += ratConfig[i];
        // The weights sum to 30: a roll of 7 passes the running sums 2 and 6 and stops at 12,
        // giving index 2 and multiplier 2.
        if (r <= running) {
            index = i;
            break;
        }
    }
    if (WZManage_61::Data().diamondMoreFreeCount == 1) index = 8;
    if (log) engine::Log::Warning("倍数:" + engine::DefaultText(M_config[index]));
    return M_config[index];
}

DiamondSimulation::Result DiamondSimulation::Run(int levels, bool log) {
    GameData& data = WZManage_61::Data();
    data.zuanShi = 0;
    auto L = [] { return static_cast<double>(WZManage_61::GetLevelDiamond(false)); };
    auto B = [] { return static_cast<double>(WZManage_61::GetLevelDiamond(true)); };
    auto G = [] { return static_cast<double>(WZManage_61::GetGiftDiamond()); };
    // The payout is drawn before the multiplier, as the panel's expression reads.
    auto LM = [log] {
        // A separate variable fixes the order; the operands of a single multiplication may be
        // evaluated either way, which would swap the random numbers they draw.
        float l = WZManage_61::GetLevelDiamond(false);
        return static_cast<double>(l * ChouJiang(log));
    };
    std::array<bool, str.size()> set{};
    Result result;
    for (int n = 1; n <= levels; ++n) {
        if (n == 1) {
            data.zuanShi += 3500;
        } else if (n == 2) {
            data.zuanShi += G();
            data.zuanShi += LM();
        } else if (n == 3) {
            data.zuanShi += LM();
            data.zuanShi += B();
        } else if (n == 4 || n == 5) {
            if (n == 5) data.zuanShi += G();
            data.zuanShi += L();
        } else {
            data.zuanShi += L();
            if (n % 3 == 0) data.zuanShi += B();
        }
        if (log) engine::Log::Info("第" + std::to_string(n) + "关钻石数量---" + WZManage_61::GetDiamondStr());
        for (size_t k = 0; k < str.size(); ++k) {
            // The balance is compared with each mark not yet recorded, and the break below limits
            // a level to one new entry.
            if (set[k] || data.zuanShi < std::strtod(str[k], nullptr)) continue;
            set[k] = true;
            result.reached.push_back({str[k], n});
            break;
        }
    }
    result.zuanShi = data.zuanShi;
    return result;
}
