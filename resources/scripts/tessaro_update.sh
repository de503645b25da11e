#!/bin/sh
# Applies a downloaded program update while the program is closed.
#
#   tessaro_update.sh <base-folder>
#
# Puts everything in <base-folder>/update into the installation (the folder of this script), all or
# nothing: every target is checked first, the package is copied into a staging folder inside the
# installation, and only then are its files renamed into place, the replaced ones kept aside until
# the end. A failure at any step puts back what was already swapped, so the installation is the old
# one or the new one, never a mix. The reason then goes, in German, into <base-folder>/update.failed,
# which the program shows at its next start, and the package is removed, so that the next start does
# not hand over again. Either way the program is started at the end.
#
# Administrator rights are asked for (pkexec) only when some target is not writable for the user;
# then only the installing part runs with them.
set -u

install_dir=$(cd "$(dirname "$0")" && pwd -P) || exit 1
self="$install_dir/$(basename "$0")"
nl='
'

# The reason for the user, on standard output, as the one line the caller keeps.
say() {
    printf '%s\n' "$1"
}

# The nearest folder of a path that exists.
existing_folder() {
    d=$1
    while [ ! -e "$d" ] && [ ! -L "$d" ]; do
        d=$(dirname "$d")
    done
    printf '%s\n' "$d"
}

# Every entry of the package against the installation: a file where the package has a folder (or
# the other way round) ends the update before anything is touched. Status 0 when all is clear,
# 1 for a conflict, 2 when a folder that must be written is not writable; the reason on stdout.
check_targets() {
    src=$1
    case $(find "$src" -mindepth 1 -name "*$nl*" -print 2>/dev/null | head -c 1) in
    '') ;;
    *) say "Das Update enthält einen ungültigen Dateinamen."; return 1 ;;
    esac
    if [ ! -w "$install_dir" ]; then
        say "Der Programmordner $install_dir ist nicht beschreibbar."
        return 2
    fi
    list=$(find "$src" -mindepth 1 -print) || { say "Das Update kann nicht gelesen werden."; return 1; }
    printf '%s\n' "$list" | {
        unwritable=
        while IFS= read -r p; do
            [ -n "$p" ] || continue
            r=${p#"$src"/}
            t="$install_dir/$r"
            if [ -d "$p" ] && [ ! -L "$p" ]; then
                if { [ -e "$t" ] || [ -L "$t" ]; } && [ ! -d "$t" ]; then
                    say "Im Programmordner ist „$r“ eine Datei, das Update bringt dort einen Ordner."
                    exit 1
                fi
            elif [ -d "$t" ] && [ ! -L "$t" ]; then
                say "Im Programmordner ist „$r“ ein Ordner, das Update bringt dort eine Datei."
                exit 1
            fi
            folder=$(existing_folder "$(dirname "$t")")
            if [ -z "$unwritable" ] && [ ! -w "$folder" ]; then
                unwritable="Der Ordner $folder im Programmordner ist nicht beschreibbar."
            fi
        done
        if [ -n "$unwritable" ]; then
            say "$unwritable"
            exit 2
        fi
        exit 0
    }
}

# Puts back what a failed swap changed, newest first, and removes the staging folders.
roll_back() {
    ok=0
    if [ -f "$journal" ]; then
        tac -- "$journal" >"$journal.rev" || ok=1
        while IFS= read -r line; do
            r=${line#? }
            t="$install_dir/$r"
            case $line in
            B\ *)
                if [ -e "$old/$r" ] || [ -L "$old/$r" ]; then
                    rm -f -- "$t" && mv -- "$old/$r" "$t" || ok=1
                fi
                ;;
            N\ *) rm -f -- "$t" || ok=1 ;;
            D\ *) rmdir -- "$t" 2>/dev/null || ok=1 ;;
            esac
        done <"$journal.rev"
    fi
    rm -rf -- "$stage" "$old" "$journal" "$journal.rev"
    return $ok
}

# The installing part, as the user or through pkexec.
install_update() {
    src="$1/update"
    check_targets "$src" || return
    stage=$(mktemp -d "$install_dir/.update-staging.XXXXXX") || {
        say "Im Programmordner kann kein Arbeitsordner angelegt werden."
        return 1
    }
    old=$(mktemp -d "$install_dir/.update-old.XXXXXX") || {
        rm -rf -- "$stage"
        say "Im Programmordner kann kein Arbeitsordner angelegt werden."
        return 1
    }
    journal="$old.journal"
    if ! errors=$(LC_ALL=C cp -R -- "$src/." "$stage/" 2>&1) || ! : >"$journal"; then
        rm -rf -- "$stage" "$old" "$journal"
        case $errors in
        *"No space left"* | *"Disk quota"*) say "Kein Platz mehr auf dem Datenträger des Programmordners." ;;
        *) say "Das Update konnte nicht in den Programmordner kopiert werden." ;;
        esac
        return 1
    fi

    # Folders first, parents before their children, then the files into them, each in a fixed order.
    list=$(cd "$stage" && find . -mindepth 1 -type d -print | LC_ALL=C sort \
        && find . -mindepth 1 ! -type d -print | LC_ALL=C sort)
    failed=
    while IFS= read -r p; do
        [ -n "$p" ] || continue
        r=${p#./}
        t="$install_dir/$r"
        if [ -d "$stage/$r" ]; then
            [ -d "$t" ] && continue
            printf 'D %s\n' "$r" >>"$journal" && mkdir -- "$t" || { failed=$r; break; }
        elif [ -e "$t" ] || [ -L "$t" ]; then
            printf 'B %s\n' "$r" >>"$journal" && mkdir -p -- "$(dirname "$old/$r")" \
                && mv -- "$t" "$old/$r" && mv -- "$stage/$r" "$t" || { failed=$r; break; }
        else
            printf 'N %s\n' "$r" >>"$journal" && mv -- "$stage/$r" "$t" || { failed=$r; break; }
        fi
    done <<EOF
$list
EOF
    if [ -n "$failed" ]; then
        if roll_back; then
            say "„$failed“ konnte nicht ersetzt werden; die bisherige Version ist wiederhergestellt."
        else
            say "„$failed“ konnte nicht ersetzt werden, und die bisherige Version ist nicht vollständig wiederhergestellt. Bitte Tessaro neu installieren."
        fi
        return 1
    fi
    rm -rf -- "$stage" "$old" "$journal"
    return 0
}

if [ "${1:-}" = "--copy" ]; then
    # The part run through pkexec.
    if [ $# -ne 2 ] || [ ! -d "$2/update" ]; then
        exit 2
    fi
    install_update "$2"
    exit
fi

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 <base-folder>" >&2
    exit 2
fi
base=$1

if [ -d "$base/update" ]; then
    reason=$(install_update "$base")
    status=$?
    if [ $status -eq 2 ]; then
        if command -v pkexec >/dev/null 2>&1; then
            unwritable=$reason
            reason=$(pkexec "$self" --copy "$base")
            status=$?
            if [ $status -ne 0 ] && [ -z "$reason" ]; then
                reason="$unwritable Die Administratorrechte dafür wurden nicht erteilt."
            fi
        else
            reason="$reason Administratorrechte können nicht angefordert werden (pkexec fehlt)."
        fi
    fi
    rm -rf -- "$base/update.failed"
    if [ $status -eq 0 ]; then
        rm -rf -- "$base/update"
    else
        echo "$0: the update could not be installed into $install_dir: $reason" >&2
        # Written whole and renamed, so the program never reads half a reason.
        printf '%s\n' "${reason:-Das Update konnte nicht installiert werden.}" >"$base/update.failed.tmp" \
            && mv -f -- "$base/update.failed.tmp" "$base/update.failed"
        rm -rf -- "$base/update"
    fi
fi

cd "$install_dir" || exit 1
"$install_dir/tessaro" </dev/null >/dev/null 2>&1 &
exit 0
