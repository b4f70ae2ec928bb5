#!/usr/bin/env bash
# Writes the short placeholder sounds of the UI and gameplay services:
# content/Resources/Audio/<name>.wav for every UI sound name and the chest
# clicks, content/Resources/AudioClip/<name>.wav for every gameplay sound.
# Run by hand (needs sox) when a sound name is added; the WAVs are committed,
# so builds and tests never need sox.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
audio="$root/content/Resources/Audio"
clip="$root/content/Resources/AudioClip"
mkdir -p "$audio" "$clip"

# name seconds synth-arguments...
tone() {
  local out=$1 len=$2; shift 2
  sox -q -n -r 22050 -c 1 -b 16 "$out" synth "$len" "$@" fade q 0.01 "$len" 0.04 norm -6
}

# UI sounds (names of MusicEnum); loops are a little longer.
tone "$audio/button.wav"        0.08 sine 880
tone "$audio/bgmGame.wav"       1.0  sine 220 sine 330
tone "$audio/chest_moving.wav"  0.3  square 180-240
tone "$audio/chest_open.wav"    0.3  sine 520-780
tone "$audio/chest_reward.wav"  0.25 sine 660-990
tone "$audio/diamond_get.wav"   0.25 sine 990-1320
tone "$audio/diamond_reach.wav" 0.1  sine 1480
tone "$audio/diamond_roll.wav"  0.5  square 300-600
tone "$audio/reward_show.wav"   0.3  sine 523 sine 659
tone "$audio/skin_reach.wav"    0.1  sine 1175
tone "$audio/skin_show.wav"     0.3  sine 587-880
tone "$audio/kaic.wav"          1.5  sine 262 sine 392
tone "$audio/gift_show.wav"     0.3  sine 698-1046
tone "$audio/box_get1.wav"      0.15 sine 660
tone "$audio/box_get2.wav"      0.15 sine 784
tone "$audio/box_get3.wav"      0.15 sine 988
tone "$audio/jindutiao.wav"     0.2  sine 440-660
tone "$audio/jindutiaoman.wav"  0.4  sine 440-1320
tone "$audio/fail.wav"          0.5  sawtooth 330-165
tone "$audio/downBox.wav"       0.2  sine 400-200
tone "$audio/fly.wav"           0.2  sine 700-1400
tone "$audio/restart.wav"       0.2  sine 350-700
tone "$audio/win.wav"           0.5  sine 523-1046
# Chest opening clicks of the chest screen.
tone "$audio/dakai1.wav"        0.12 square 300
tone "$audio/dakai2.wav"        0.12 square 400
tone "$audio/dakai3.wav"        0.2  square 500

# Gameplay sounds (names of AudioConstant).
tone "$clip/bgm.wav"            2.0  sine 196 sine 294
tone "$clip/butten.wav"         0.08 sine 880
tone "$clip/Drift.wav"          0.4  brownnoise
tone "$clip/car_contact.wav"    0.15 pinknoise
tone "$clip/car_goal.wav"       0.4  sine 660-1320
tone "$clip/zhixiang.wav"       0.12 pinknoise
tone "$clip/mutou.wav"          0.12 square 150
tone "$clip/mutong.wav"         0.15 sine 120
tone "$clip/lajidai.wav"        0.12 brownnoise
echo "wrote $(ls "$audio" | wc -l) UI sounds and $(ls "$clip" | wc -l) gameplay sounds"
