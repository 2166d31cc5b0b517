#!/bin/sh
# Lays out a KIVO working directory from the files the board ships with.
#
#   prepare_workdir.sh SOURCE WORKDIR
#
# SOURCE is runtime/ of a checkout, or /usr/share/kivo of the installed
# package. A file that is missing from WORKDIR is copied there. A file that is
# there is never overwritten -- the users' profiles and any edited settings
# stay as they are -- with one exception: the speech and clean-up scripts
# below are replaced by a newer shipped version as long as the copy in WORKDIR
# is still, byte for byte, the one this script put there, and can still be
# run. Which copy that was is recorded, as a SHA-256 checksum per script, in
# WORKDIR/.kivo-shipped; a script whose checksum no longer matches its record
# has been changed by someone and is left alone for good, and one that
# somebody made not executable (a carer muting it) is left so. A script
# without a record (a working directory made before the record was kept)
# counts as unchanged only when it is identical to the shipped one.
#
# Nothing here stops the board: what cannot be done (a full or read-only
# card, an unreadable record) is said on standard error, one line each, the
# rest is still done, and the status is then 1. The record is written only
# when it changes, so a working directory that is laid out already is only
# read.
set -u

source_dir=${1:?usage: prepare_workdir.sh SOURCE WORKDIR}
workdir=${2:?usage: prepare_workdir.sh SOURCE WORKDIR}
# Any folder name is a folder (KIVO_HOME=-x): "./" keeps one beginning with
# '-' from reading as an option of the programs below.
case $source_dir in -*) source_dir=./$source_dir ;; esac
case $workdir in -*) workdir=./$workdir ;; esac
updatable="playit.sh doneit.sh clean.sh steroshift"
record=$workdir/.kivo-shipped
status=0

# say TEXT: one thing that could not be done.
say() {
    printf 'prepare_workdir.sh: %s\n' "$1" >&2
    status=1
}

# why COMMAND...: runs it; on failure, what it said, on one line.
why() {
    said=$("$@" 2>&1 >/dev/null) && return 0
    said=$(printf '%s' "$said" | tr '\n' ' ')
    return 1
}

# put FROM TO: a copy that appears whole or not at all, so that a full card
# leaves no cut file that would never be replaced.
put() {
    why cp -p -- "$1" "$2.new.$$" && why mv -f -- "$2.new.$$" "$2" && return 0
    rm -f -- "$2.new.$$"
    return 1
}

[ -d "$source_dir" ] || {
    echo "prepare_workdir.sh: $source_dir is not a folder" >&2
    exit 1
}
if ! why mkdir -p -- "$workdir"; then
    say "cannot make the working directory $workdir: $said"
    exit 1
fi

# Copy what is not there yet; never overwrite. Each loop runs in a subshell
# of its own: what it could not do comes back as its status.
folders=$(cd "$source_dir" && find . -type d) || say "cannot list the folders of $source_dir"
printf '%s\n' "$folders" | {
    missed=0
    while IFS= read -r dir; do
        [ -z "$dir" ] || [ -d "$workdir/$dir" ] || why mkdir -p -- "$workdir/$dir" || {
            printf 'prepare_workdir.sh: cannot make %s: %s\n' "$workdir/${dir#./}" "$said" >&2
            missed=1
        }
    done
    exit $missed
} || status=1
files=$(cd "$source_dir" && find . ! -type d) || say "cannot list the files of $source_dir"
printf '%s\n' "$files" | {
    missed=0
    while IFS= read -r file; do
        [ -z "$file" ] || [ -e "$workdir/$file" ] || [ -L "$workdir/$file" ] || put "$source_dir/$file" "$workdir/$file" || {
            printf 'prepare_workdir.sh: cannot copy %s into %s: %s\n' "${file#./}" "$workdir" "$said" >&2
            missed=1
        }
    done
    exit $missed
} || status=1

checksum() { sum=$(sha256sum <"$1") && printf '%s\n' "${sum%% *}"; }

# The record as it is; none when there is no file.
old_record=
if [ -e "$record" ] || [ -L "$record" ]; then
    if ! [ -f "$record" ] || ! why cat -- "$record"; then
        [ -f "$record" ] || said="not a file"
        say "cannot read the record of the shipped scripts $record ($said); the scripts are left as they are"
        exit $status
    fi
    old_record=$(cat -- "$record")
fi
# The first line for a script counts: a record with a doubled line still
# names one checksum.
recorded() { printf '%s\n' "$old_record" | awk -v name="$1" '$2 == name { print $1; exit }'; }

new_record=
for script in $updatable; do
    shipped=$source_dir/$script
    copy=$workdir/$script
    [ -f "$shipped" ] && [ -f "$copy" ] && [ ! -L "$copy" ] || continue
    was=$(recorded "$script")
    now=$(checksum "$copy" 2>/dev/null) || {
        say "cannot read $copy; it is left as it is"
        now=
    }
    new=$(checksum "$shipped")
    if [ -n "$now" ] && [ "$now" != "$new" ] && [ "$now" = "$was" ] && [ -x "$copy" ]; then
        if put "$shipped" "$copy"; then
            now=$new
        else
            say "cannot update $copy: $said"
        fi
    fi
    # A copy changed by someone keeps its old record (if any): should it be
    # changed back, it is updated again.
    if [ "$now" = "$new" ]; then was=$new; fi
    [ -z "$was" ] || new_record="$new_record$was  $script
"
done
if [ "$new_record" != "${old_record:+$old_record
}" ]; then
    temporary=$record.new.$$
    if ! said=$({ printf '%s' "$new_record" >"$temporary"; } 2>&1) || ! why mv -f -- "$temporary" "$record"; then
        rm -f -- "$temporary"
        say "cannot write the record of the shipped scripts $record: $(printf '%s' "$said" | tr '\n' ' ')"
    fi
fi
exit $status
