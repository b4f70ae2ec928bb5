#!/usr/bin/env bash
# Regenerates the pictures in this folder from the real game: a headless bot
# plays the first levels into a scratch data folder (so the record holds what a
# player's would: a chosen game, balances, the guide done), then the window
# renders each screen over that record through SDL's offscreen driver.
#
#   docs/screenshots/make_screenshots.sh [path/to/slotdrift]
#
# Default binary: build/dev/src/slotdrift (./dev build). Takes a few minutes on
# the software renderer; four screens render at a time.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bin="${1:-$root/build/dev/src/slotdrift}"
[ -x "$bin" ] || { echo "make_screenshots: no game binary at $bin (run ./dev build)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A played record: three levels won through every pop-up on the way.
"$bin" --headless --data-dir "$work/played" --seed 1 --autoplay 3 >"$work/autoplay.log" 2>&1 ||
    { tail -n 5 "$work/autoplay.log" >&2; exit 1; }

# shot NAME FRAMES DATA LANGUAGE [game options...]: one picture from a copy of DATA.
shot() {
    local name=$1 frames=$2 data=$3 lang=$4
    shift 4
    local dir="$work/run-$name"
    mkdir -p "$dir"
    [ "$data" = fresh ] || cp -r "$work/$data/." "$dir/"
    if ! LC_ALL="$lang" LANG="$lang" SDL_VIDEODRIVER=offscreen \
        "$bin" --data-dir "$dir" --seed 1 --screenshot "$here/$name.png" --frames "$frames" "$@" \
        >"$dir.log" 2>&1; then
        echo "make_screenshots: $name failed:" >&2
        tail -n 5 "$dir.log" >&2
        return 1
    fi
    echo "wrote $name.png"
}

en=en_US.UTF-8
jobs=()
status=0
run() {
    shot "$@" &
    jobs+=($!)
    if [ "${#jobs[@]}" -ge 4 ]; then
        wait "${jobs[0]}" || status=1
        jobs=("${jobs[@]:1}")
    fi
}
# A first launch: the loading screen with the agreement.
run loading 90 fresh "$en"
# Play: the finger held down shows the aim markers.
run level_aim 420 played "$en" --level 4 --aim 60
# The crash and success panels, over the level.
run crash 360 played "$en" --open RetryPanel
run success 360 played "$en" --open SuccessPanel
# Rewards.
run lucky_draw 360 played "$en" --open UIDiamondMore_61
run chest 360 played "$en" --open UIBonus_61
# The redeem list of the game the bot chose, and the settings.
run redeem_list 360 played "$en" --open UIWithdraw_61
run settings 360 played "$en" --open UISet_61
# Two more languages: the same screens as a Spanish and a Japanese player see them.
run redeem_list_es 360 played es_ES.UTF-8 --open UIWithdraw_61
run settings_ja 360 played ja_JP.UTF-8 --open UISet_61
for j in "${jobs[@]}"; do wait "$j" || status=1; done
exit $status
