# The demo: the demo server, and a throw-away profile that lists it. For the scripts that source common.sh.

# start_demo: starts the server and writes $profile/tavio, which runs the app on the profile. The profile, the
# server, the browsers that the demo opened and every process in `started` go when the script ends.
start_demo() {
    install_packages build demo
    build release tavio tavio-demo-server

    profile=$(mktemp -d)
    started=()
    trap end_demo EXIT
    mkdir -p "$profile"/{bin,config,data/tavio,state,Pictures}
    mkdir -m 700 "$profile/run"
    echo "XDG_PICTURES_DIR=\"$profile/Pictures\"" >"$profile/config/user-dirs.dirs"

    build/release/tavio-demo-server --port 0 --write-profile "$profile/data/tavio/KRV-0.0.1" \
        >"$profile/server.log" &
    started+=($!)
    until grep -q '^TAVIO_DROPBOX_URL=' "$profile/server.log"; do
        kill -0 "${started[0]}"
        sleep 0.1
    done

    # Without a session bus, the app leaves the user's keyring alone. A session without a runtime folder, as
    # under Xvfb, gets one of the profile's, where Qt would otherwise warn and make its own.
    cat >"$profile/tavio" <<END
#!/bin/sh
export XDG_CONFIG_HOME="$profile/config" XDG_DATA_HOME="$profile/data" XDG_STATE_HOME="$profile/state"
export XDG_RUNTIME_DIR="\${XDG_RUNTIME_DIR:-$profile/run}"
export DBUS_SESSION_BUS_ADDRESS=disabled: PATH="$profile/bin:\$PATH"
export $(grep '^TAVIO_' "$profile/server.log" | xargs)
exec "$PWD/build/release/tavio" "\$@"
END
    # The user's browser knows nothing of this profile. This takes its place: it approves on the page of the
    # Dropbox stand-in, and returns to the app as a browser would. With TAVIO_DEMO_BROWSER, that browser shows
    # the page instead, started on the profile, so that its return to the app comes back here. Its cache goes
    # there too, and its process ID goes to $profile/browsers, by which the demo ends it.
    cat >"$profile/bin/xdg-open" <<END
#!/bin/sh
case \$1 in
korvel-mobile:*) exec "$profile/tavio" "\$1" ;;
esac
if [ -n "\${TAVIO_DEMO_BROWSER:-}" ]; then
    # As root, Chromium starts only without its sandbox, and says so only on the terminal.
    case \$TAVIO_DEMO_BROWSER in
    *chromium* | *chrome*) [ "\$(id -u)" != 0 ] || set -- --no-sandbox "\$1" ;;
    esac
    echo \$\$ >>"$profile/browsers"
    XDG_CACHE_HOME="$profile/cache" exec \$TAVIO_DEMO_BROWSER "\$@"
fi
refresh=\$(curl --silent --noproxy '*' --output /dev/null --write-out '%header{refresh}' "\$1&answer=approve")
exec "$profile/tavio" "\${refresh#*url=}"
END
    chmod +x "$profile/tavio" "$profile/bin/xdg-open"
}

# end_demo: ends what the demo started, keeps the server's log as build/logs/demo-server.log, and removes the
# profile. The browsers are not this shell's children, so it waits for them otherwise, before the profile
# goes from under them.
end_demo() {
    local browsers=()
    [[ ! -f $profile/browsers ]] || mapfile -t browsers <"$profile/browsers"
    kill "${started[@]}" "${browsers[@]}" 2>/dev/null || true
    wait
    for pid in "${browsers[@]}"; do
        timeout 10 tail --pid="$pid" -f /dev/null || true
    done
    mkdir -p build/logs
    cp "$profile/server.log" build/logs/demo-server.log 2>/dev/null || true
    rm -rf "$profile"
}
