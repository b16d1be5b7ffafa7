# Shared by ./test, ./run and ./bench, which source it from the project's root.

# Installs what packages.txt lists and this machine lacks.
install_packages() {
    local package missing=() sudo=()
    while read -r package; do
        dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q ' installed$' || missing+=("$package")
    done < <(grep -Ev '^(#|$)' packages.txt)
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_folder PRESET
build_folder() {
    if [[ $1 == default ]]; then echo build; else echo "build/$1"; fi
}

# build PRESET [TARGET...]
build() {
    local folder
    folder=$(build_folder "$1")
    [[ -f $folder/build.ninja ]] || cmake --preset "$1" --log-level=WARNING
    ninja -C "$folder" -j "$(nproc)" "${@:2}"
}
