#!/usr/bin/env bash
# Installs the Debian packages Rondeka needs to build, run and test, when any is missing.
# Sourced by run.sh, test.sh and bench.sh. Uses apt-get as root, or through sudo.
set -euo pipefail

RONDEKA_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libqt6opengl6-dev qt6-tools-dev qt6-l10n-tools qt6-wayland libmpv-dev libxcb1-dev
    libegl-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth openbox x11-utils wmctrl weston fonts-noto-cjk libgl1-mesa-dri libglx-mesa0 libegl-mesa0
    librsvg2-bin desktop-file-utils appstream shared-mime-info dpkg-dev file dbus-daemon
    clang libfuzzer-14-dev ffmpeg mpv python3
    libfluidsynth-dev timgm6mb-soundfont libasound2-dev
    libfuse3-dev fuse3
    pulseaudio pulseaudio-utils
    at-spi2-core python3-pyatspi
)

missing_packages() {
    local pkg
    for pkg in "${RONDEKA_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            printf '%s\n' "$pkg"
        fi
    done
}

install_missing_packages() {
    local missing
    missing=$(missing_packages)
    [ -z "$missing" ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "Installing missing packages:" $missing
    # Another install may hold the package lock for a while (a second build tree, the
    # desktop's updater): wait for it rather than fail.
    local wait_lock=(-o DPkg::Lock::Timeout=900)
    $sudo apt-get "${wait_lock[@]}" update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_lock[@]}" install -y -q --no-install-recommends $missing
}

# Configures (once) and builds one build tree. $1 = folder, $2 = build type, rest = cmake options.
build_tree() {
    local dir=$1 type=$2
    shift 2
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    fi
    cmake --build "$dir" -j "$(nproc)"
}

install_missing_packages
