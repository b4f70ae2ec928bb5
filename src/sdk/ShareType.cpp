/*
 * Maps a share callback kind to its enumerator's spelling; a value outside the enum reads as
 * "RewardAnim".
 */
#include "sdk/ShareType.h"

const char* ShareTypeName(ShareType type) {
    switch (type) {
        case ShareType::RewardAnim:
            return "RewardAnim";
        case ShareType::IconAnim:
            return "IconAnim";
        case ShareType::StateChage:
            return "StateChage";
    }
    return "RewardAnim";
}
