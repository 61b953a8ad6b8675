#!/usr/bin/env bash
# Works the real program from outside, as a desktop does. Needs an X display of its own.
# Usage: real-window.sh TAVIO DEMO_SERVER
set -euo pipefail
tavio=$1
demo_server=$2

home=$(mktemp -d)
trap 'kill -KILL $(jobs -p) 2>/dev/null || true; rm -rf "$home"' EXIT
unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CURRENT_DESKTOP DESKTOP_SESSION \
    WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME=$home XDG_RUNTIME_DIR=$home DBUS_SESSION_BUS_ADDRESS=disabled:
store=$home/.local/share/tavio/KRV-0.0.1

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# await WHAT COMMAND...: the limit only keeps a failing test from hanging.
await() {
    local deadline=$((SECONDS + 60))
    until "${@:2}"; do
        ((SECONDS < deadline)) || fail "$1"
        sleep 0.1
    done
}

# expect_refusal TEXT COMMAND...
expect_refusal() {
    local output status=0
    output=$("${@:2}" 2>&1) || status=$?
    ((status > 0 && status < 128)) || fail "status $status from: ${*:2}"
    [[ $output == tavio:*"$1"* && $output != *$'\n'* ]] || fail "not one line about $1: $output"
}

find_window() { window=$(xdotool search --onlyvisible --name '^Tavio$'); }
has_ended() { ! kill -0 "$app" 2>/dev/null; }

# Prints ImageMagick's figures for the window's pixels.
measure() { import -silent -window "$window" -format "$1" info:; }
is_drawn() { (($(measure %k) > 20)); }
looks_like() { [[ $(measure '%wx%h %#') == "$1" ]]; }

# With `limit` set, under that open-file limit.
launch() {
    ${limit:+prlimit --nofile=$limit:$limit} "$tavio" --dpi 160 "$@" &
    app=$!
    await "no window opens" find_window
    await "the window stays blank" is_drawn
}

expect_clean_exit() {
    await "$1 does not end the app" has_ended
    wait "$app" || fail "status $? after $1"
}

expect_refusal frobnicate "$tavio" --frobnicate
expect_refusal display env -u DISPLAY "$tavio"
# The least open-file limit at which Tavio runs, less one.
expect_refusal "open-file limit of 25 is too small: Tavio needs 26" prlimit --nofile=25:25 "$tavio"

"$demo_server" --port 0 --cameras 2 --write-profile "$store" >"$home/server.log" &
server=$!
await "the demo server does not start" grep -qs TAVIO_DROPBOX_URL "$home/server.log"
# As if the user had left the first server for the browser: `goto` is position 0, not null.
LC_ALL=C sed -i 's/goto\xf6/goto\x00/' "$store"
xdotool mousemove 1000 700

launch --size 640x480
large=$(measure '%wx%h %#')
[[ $large == 640x480* ]] || fail "the window is $large"
xdotool windowfocus --sync "$window" key Escape
expect_clean_exit "the back key"

# At the least limit the app still logs in, lists the cameras and logs out.
limit=26 launch --size 320x400
xdotool windowsize "$window" 640 480
await "a resized window differs from one that opened at that size" looks_like "$large"

"$tavio" 'korvel-mobile://dropbox-auth?oauth_token=token&uid=1' || fail "status $? from the second launch"
# The layout is stored once the server has answered the login and named its cameras.
await "the URL does not reach the running app" grep -qs Lobby "$store"
kill -TERM "$app"
expect_clean_exit SIGTERM

kill -TERM "$server"
wait "$server"
grep -qx 'Sessions left open: 0' "$home/server.log" || fail "the logout does not reach the server"
