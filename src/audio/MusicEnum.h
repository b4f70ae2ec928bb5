#pragma once
// Names of the UI sounds played through AudioManage_61; the sound for a name n
// is the resource "Audio/" + n, so these names are part of the asset layout.

#include <array>

struct MusicEnum {
    static constexpr const char* button = "button";
    static constexpr const char* bgmGame = "bgmGame";
    static constexpr const char* chest_moving = "chest_moving";
    static constexpr const char* chest_open = "chest_open";
    static constexpr const char* chest_reward = "chest_reward";
    static constexpr const char* diamond_get = "diamond_get";
    static constexpr const char* diamond_reach = "diamond_reach";
    static constexpr const char* diamond_roll = "diamond_roll";
    static constexpr const char* reward_show = "reward_show";
    static constexpr const char* skin_reach = "skin_reach";
    static constexpr const char* skin_show = "skin_show";
    static constexpr const char* kaic = "kaic";
    static constexpr const char* gift_show = "gift_show";
    static constexpr const char* box_get1 = "box_get1";
    static constexpr const char* box_get2 = "box_get2";
    static constexpr const char* box_get3 = "box_get3";
    static constexpr const char* jindutiao = "jindutiao";
    static constexpr const char* jindutiaoman = "jindutiaoman";
    static constexpr const char* fail = "fail";
    static constexpr const char* downBox = "downBox";
    static constexpr const char* fly = "fly";
    static constexpr const char* restart = "restart";
    static constexpr const char* win = "win";

    // Every name above, for asset checks.
    static constexpr std::array<const char*, 23> All{
        button,        bgmGame,      chest_moving, chest_open, chest_reward, diamond_get,
        diamond_reach, diamond_roll, reward_show,  skin_reach, skin_show,    kaic,
        gift_show,     box_get1,     box_get2,     box_get3,   jindutiao,    jindutiaoman,
        fail,          downBox,      fly,          restart,    win};

    // The chest screen's opening clicks; played through the same service but
    // not part of the enumeration above.
    static constexpr std::array<const char*, 3> ChestOpen{"dakai1", "dakai2", "dakai3"};
};
