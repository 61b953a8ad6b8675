# What the scripts in this folder share. Sourcing it moves to the top of the repository.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Lines that only say how far a build or a test run has come: ninja's steps, ctest's starts and passes.
PROGRESS_LINES='^\[[0-9]+/[0-9]+\] |^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* (Passed|\(Disabled\)) '

# quietly NAME LABEL COMMAND...: runs the command with its output in build/logs/NAME.log, and shows only the
# label, with how far the command has come on a terminal. If it fails, its output follows, less that progress.
# A function given as the command runs without errexit, so it chains its steps with && to stop at a failure.
quietly() {
    local label=$2 log=build/logs/$1.log status=0
    shift 2
    mkdir -p build/logs
    printf '%s... ' "$label"
    "$@" 2>&1 | tee "$log" | show_progress "$label" || status=$?
    if ((status == 0)); then
        end_line "$label... done"
        return 0
    fi
    end_line "$label... failed. What it said follows; all of it is in $log"
    grep -vE "$PROGRESS_LINES" "$log" >&2 || true
    return "$status"
}

# show_progress LABEL: reads the output of ninja or ctest, and keeps its count of steps beside the label.
show_progress() {
    local line
    while IFS= read -r line; do
        if [[ -t 1 && $line =~ ^\ *\[?([0-9]+/[0-9]+)(\]|\ Test\ ) ]]; then
            printf '\r\033[K%s... %s' "$1" "${BASH_REMATCH[1]}"
        fi
    done
}

# end_line TEXT: ends the line of a step, in place of its progress on a terminal.
end_line() {
    if [[ -t 1 ]]; then
        printf '\r\033[K%s\n' "$1"
    else
        printf '%s\n' "${1#*... }"
    fi
}

# install_packages GROUP...: installs what is missing of these groups of scripts/packages.txt.
install_packages() {
    local group package missing=() sudo=() plural=s
    for group in "$@"; do
        for package in $(sed -n "/^\[$group\]/,/^$/{/^[a-z]/p}" scripts/packages.txt); do
            [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] \
                || missing+=("$package")
        done
    done
    ((${#missing[@]} > 0)) || return 0

    echo "These packages are missing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    ((${#missing[@]} > 1)) || plural=
    # A log for each set of groups.
    quietly "packages-$(IFS=-; echo "$*")" "Installing ${#missing[@]} package$plural" \
        "${sudo[@]}" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "$@"' sh "${missing[@]}"
}

# build PRESET [TARGET...]: configures the preset if that is still to do, and builds it.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] \
        || quietly "configure-$preset" "Configuring build/$preset" cmake --preset "$preset"
    quietly "build-$preset" "Building build/$preset" cmake --build --preset "$preset" ${1:+--target "$@"}
}

# sources: every C++ file of the project.
sources() {
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print
}
