#pragma once
// The names by which screens ask for full-screen ads; matched by name to the
// ad configuration's "adsName".

enum class FullAdsType { noDouble = 0, noGetBox = 1, fail = 2 };

inline const char* FullAdsTypeName(FullAdsType t) {
    switch (t) {
        case FullAdsType::noDouble:
            return "noDouble";
        case FullAdsType::noGetBox:
            return "noGetBox";
        case FullAdsType::fail:
            return "fail";
    }
    return "";
}
