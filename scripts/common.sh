# What the scripts in this folder share. Sourcing it moves to the top of the repository.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# install_packages GROUP...: installs what is missing of these groups of scripts/packages.txt.
install_packages() {
    local group package missing=() sudo=()
    for group in "$@"; do
        for package in $(sed -n "/^\[$group\]/,/^$/{/^[a-z]/p}" scripts/packages.txt); do
            [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] \
                || missing+=("$package")
        done
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: configures the preset if that is still to do, and builds it.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# sources: every C++ file of the project.
sources() {
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print
}

# start_demo OPTION...: starts the demo server with these options, and points the app at a throw-away profile
# that lists it. The server, the profile and whatever is added to `started` go when the script ends.
start_demo() {
    profile=$(mktemp -d)
    started=()
    trap 'kill "${started[@]}" 2>/dev/null || true; wait; rm -rf "$profile"' EXIT

    mkdir -p "$profile"/{config,data/tavio,state,Pictures}
    echo "XDG_PICTURES_DIR=\"$profile/Pictures\"" >"$profile/config/user-dirs.dirs"
    mkfifo "$profile/server"
    build/release/tavio-demo-server --port 0 --write-profile "$profile/data/tavio/KRV-0.0.1" "$@" \
        >"$profile/server" &
    started+=($!)

    # The server says where it listens, and last of all where its stand-in for Dropbox does.
    local line
    demo_environment=(XDG_{CONFIG_HOME="$profile/config",DATA_HOME="$profile/data",STATE_HOME="$profile/state"})
    while read -r line; do
        [[ $line != TAVIO_* ]] || demo_environment+=("$line")
        [[ $line != TAVIO_DROPBOX_URL=* ]] || return 0
    done <"$profile/server"
    return 1
}
