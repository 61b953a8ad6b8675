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
