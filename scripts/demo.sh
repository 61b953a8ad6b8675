# The demo: the demo server, and a throw-away profile that lists it. For the scripts that source common.sh.

# start_demo: starts the server and writes $profile/tavio, which runs the app on the profile. The profile, the
# server and every process in `started` go when the script ends.
start_demo() {
    install_packages build demo
    build release tavio tavio-demo-server

    profile=$(mktemp -d)
    started=()
    trap 'kill "${started[@]}" 2>/dev/null || true; wait; rm -rf "$profile"' EXIT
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
    # the page instead, started on the profile, so that its return to the app comes back here.
    cat >"$profile/bin/xdg-open" <<END
#!/bin/sh
case \$1 in
korvel-mobile:*) exec "$profile/tavio" "\$1" ;;
esac
[ -z "\${TAVIO_DEMO_BROWSER:-}" ] || exec \$TAVIO_DEMO_BROWSER "\$1"
refresh=\$(curl --silent --noproxy '*' --output /dev/null --write-out '%header{refresh}' "\$1&answer=approve")
exec "$profile/tavio" "\${refresh#*url=}"
END
    chmod +x "$profile/tavio" "$profile/bin/xdg-open"
}
