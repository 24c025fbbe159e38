#!/bin/bash
# install_test.sh CMAKE BUILD_DIRECTORY: installed under another prefix, the programs have names that fit beside
# others' and the example songs go to share/zenkovra/examples; nothing else is installed, no driver and no test. The
# installed player runs from anywhere.
set -euo pipefail
cmake=$1 build=$2
examples=$(realpath "$(dirname "$0")/../examples")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "$*" >&2
    exit 1
}

# A plain install writes its record, the list of files that would undo it, into the build directory: a component's
# install writes one of its own, so that a real install's record is neither replaced nor, where it was made with sudo,
# in the way. All that is installed is in the component without a name.
components=$(grep -rhoE 'CMAKE_INSTALL_COMPONENT STREQUAL "[^"]*"' "$build" --include=cmake_install.cmake | sort -u)
[ "$components" = 'CMAKE_INSTALL_COMPONENT STREQUAL "Unspecified"' ] ||
    fail "files are installed in other components too: $components"
"$cmake" --install "$build" --prefix "$prefix" --component Unspecified >/dev/null

expected=$(
    echo bin/zenkovra
    echo bin/zenkovra-player
    cd "$examples" && for song in *.q9m; do echo "share/zenkovra/examples/$song"; done
)
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort <<<"$expected")" ] || fail "installed were:
$installed
in place of:
$expected"
cmp -s "$prefix/share/zenkovra/examples/demo.q9m" "$examples/demo.q9m" || fail "the demo song was not installed whole"

cd /
output=$(env -u DISPLAY "$prefix/bin/zenkovra-player" </dev/null) || fail "the installed player failed: $output"
grep -qF 'Syntax: zenkovra-player files|wildcards' <<<"$output" || fail "the installed player said: $output"
