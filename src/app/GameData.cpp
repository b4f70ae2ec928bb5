/*
 * Gives a new record its start values, which the document reader also falls back on for missing or
 * wrongly shaped members.
 */
#include "app/GameData.h"

float GameData::startTiXianLevel = 300.0f;

GameData::GameData() {
    Rest();
}

void GameData::Rest() {
    SoundEnabled = true;
    MusicEnabled = true;
    TapEnabled = true;
    level = 0;
    isNextStr = 0;
    hasGuide = 0;
    money = 0;
    hasAgree = false;
    arrSelectSkinId.clear();
    jinBi = 0;
    zuanShi = 0;
    diamondMoreFreeCount = 0;
    giftCount = 0;
    isFistLevelDiamond = true;
    diamondBaoLiuCount = 0;
    dicSkinCount.clear();
    dicGameOrderData.clear();
    // Copied at construction, so a later change to startTiXianLevel reaches only records built
    // after it.
    tiXianLevel = startTiXianLevel;
    WZIsOpen = true;
    isMultiLanguage = false;
    hasSendEvent.clear();
    allZuanShi = 0;
    hasFiveStar = false;
}
