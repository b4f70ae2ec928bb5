/*
 * Holds the clip names as compile-time constants, plus one array for walking over them.
 */
#pragma once
// Names of the gameplay sounds played through AudioMgr ("AudioClip/" + name).

#include <array>

struct AudioConstant {
    static constexpr const char* BGM = "bgm";
    static constexpr const char* Button = "butten";
    static constexpr const char* Drift = "Drift";
    static constexpr const char* CarContact = "car_contact";
    static constexpr const char* CarGoal = "car_goal";
    static constexpr const char* ZhiXiang = "zhixiang";
    static constexpr const char* MuTou = "mutou";
    static constexpr const char* MuTong = "mutong";
    static constexpr const char* LaJiDai = "lajidai";

    // The size is written out, so a new name needs a new count too: too many entries do not
    // compile, too few leave null pointers at the end.
    static constexpr std::array<const char*, 9> All{BGM,      Button, Drift,  CarContact, CarGoal,
                                                    ZhiXiang, MuTou,  MuTong, LaJiDai};
};
