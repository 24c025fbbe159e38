# Sourced by the scripts beside it and by .ci/run: installing what is missing, and building.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(g++ make cmake libsdl2-dev libpulse-dev libacl1-dev libattr1-dev)
test_packages=(libgtest-dev libgmock-dev xvfb xdotool pulseaudio)

# The sound server that the tests and benchmarks start: ZENKOVRA_SOUND_SERVER=pipewire for PipeWire's, else
# PulseAudio itself. Either is spoken to with the same protocol and asked about with pactl.
sound_server_packages() {
    case ${ZENKOVRA_SOUND_SERVER:-pulseaudio} in
    pulseaudio) echo pulseaudio pulseaudio-utils ;;
    pipewire) echo pipewire pipewire-pulse wireplumber dbus pulseaudio-utils ;;
    *)
        echo "ZENKOVRA_SOUND_SERVER is \"$ZENKOVRA_SOUND_SERVER\": it takes pulseaudio (the same as leaving it unset) or pipewire" >&2
        return 1
        ;;
    esac
}

has_command() { command -v "$1" >/dev/null; }
has_header() { echo "#include <$1>" | "${CXX:-c++}" -E -x c++ - >/dev/null 2>&1; }

# Whether what a Debian package brings is here, however it came.
is_present() {
    case $1 in
    g++) has_command "${CXX:-c++}" ;;
    make) has_command make || has_command ninja ;;
    xvfb) has_command Xvfb ;;
    libsdl2-dev) has_command sdl2-config ;;
    libpulse-dev) has_header pulse/pulseaudio.h ;;
    libacl1-dev) has_header sys/acl.h && has_header acl/libacl.h ;;
    libattr1-dev) has_header attr/libattr.h ;;
    libgtest-dev) has_header gtest/gtest.h ;;
    libgmock-dev) has_header gmock/gmock.h ;;
    libbenchmark-dev) has_header benchmark/benchmark.h ;;
    pulseaudio-utils) has_command pactl ;;
    dbus) has_command dbus-daemon ;;
    libclang-rt-dev) has_command clang && compgen -G "$(clang -print-runtime-dir)/libclang_rt.fuzzer*" >/dev/null ;;
    *) has_command "$1" ;;
    esac
}

# Another run, or the system's own updates, may be installing at the same moment: the package manager's locks are
# waited for this long, in seconds, rather than taken for a failure.
lock_wait=600

# install_packages PACKAGE...: fails where there is no apt, or no way to become root.
install_packages() {
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    [ "$(id -u)" = 0 ] || as_root=(sudo "${as_root[@]}")
    has_command apt-get && has_command "${as_root[0]}" || return

    echo "Installing $*" >&2
    "${as_root[@]}" true || return
    update_package_lists "${as_root[@]}"
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=$lock_wait install -y -q --no-install-recommends "$@" >&2
}

# update_package_lists AS_ROOT...: apt-get waits for the lock of the package lists only where it is asked to install.
update_package_lists() {
    local said waited=0
    until said=$("$@" LC_ALL=C apt-get update -qq 2>&1); do
        if [[ $said != *"Could not get lock"* ]] || ((waited >= lock_wait)); then
            # One package source that is out of reach need not be one that matters here.
            [ -z "$said" ] || echo "$said" >&2
            return 0
        fi
        [ "$waited" != 0 ] || echo "Waiting for another update of the package lists to end" >&2
        sleep 5
        waited=$((waited + 5))
    done
    [ -z "$said" ] || echo "$said" >&2
}

# need PACKAGE...
need() {
    local package missing=()
    for package; do is_present "$package" || missing+=("$package"); done
    [ ${#missing[@]} = 0 ] || install_packages "${missing[@]}" || {
        echo "Please have these installed, then try again (the names are Debian's): ${missing[*]}" >&2
        exit 1
    }
}

# configure DIRECTORY [CMAKE OPTION...]
configure() {
    local directory=$root/$1 options=("${@:2}")
    if [ ! -f "$directory/CMakeCache.txt" ]; then
        has_command ninja && options+=(-G Ninja)
        has_command ccache && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$root" -B "$directory" --log-level=WARNING "${options[@]}" >&2
}

# build DIRECTORY [TARGET...]
build() {
    local targets=("${@:2}")
    cmake --build "$root/$1" --parallel "$(nproc)" --target "${targets[@]:-all}" >&2
}

# run_tests DIRECTORY [CTEST OPTION...]
run_tests() {
    ctest --test-dir "$root/$1" --parallel "$(nproc)" --output-on-failure --no-tests=error "${@:2}"
}
