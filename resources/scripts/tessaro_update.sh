#!/bin/sh
# Applies a downloaded program update while the program is closed.
#
#   tessaro_update.sh <base-folder>
#
# Copies everything in <base-folder>/update over the installation (the folder of this script),
# removes the update folder and starts the program again. Administrator rights are asked for
# (pkexec) only when the installation folder is not writable for the user; then only the copy runs
# with them. When the copy fails the update is moved aside to update.failed, so that the next start
# does not hand over to this script again, and the program starts as it is.
set -u

install_dir=$(cd "$(dirname "$0")" && pwd -P) || exit 1
self="$install_dir/$(basename "$0")"

copy_update() {
    # Unlinking before writing replaces files the old program still has open, itself included.
    cp -R --remove-destination -- "$1/update/." "$install_dir/"
}

if [ "${1:-}" = "--copy" ]; then
    # The part run through pkexec.
    if [ $# -ne 2 ] || [ ! -d "$2/update" ]; then
        exit 2
    fi
    copy_update "$2"
    exit
fi

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 <base-folder>" >&2
    exit 2
fi
base=$1

if [ -d "$base/update" ]; then
    if [ -w "$install_dir" ]; then
        copy_update "$base"
    elif command -v pkexec >/dev/null 2>&1; then
        pkexec "$self" --copy "$base"
    else
        echo "$0: $install_dir is not writable and pkexec is missing" >&2
        false
    fi
    status=$?
    if [ $status -eq 0 ]; then
        rm -rf -- "$base/update"
    else
        echo "$0: the update could not be copied into $install_dir (status $status)" >&2
        rm -rf -- "$base/update.failed"
        mv -- "$base/update" "$base/update.failed"
    fi
fi

cd "$install_dir" || exit 1
"$install_dir/tessaro" </dev/null >/dev/null 2>&1 &
exit 0
