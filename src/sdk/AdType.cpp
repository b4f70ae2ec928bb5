/*
 * Gives the text name of an ad report; a value outside the enum reads as "AdShow".
 */
#include "sdk/AdType.h"

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::AdShow:
            return "AdShow";
        case AdType::AdReward:
            return "AdReward";
        case AdType::AdClose:
            return "AdClose";
        case AdType::AdFail:
            return "AdFail";
        case AdType::AdClick:
            return "AdClick";
    }
    return "AdShow";
}
