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
# is still, byte for byte, the one this script put there. Which copy that was
# is recorded, as a SHA-256 checksum per script, in WORKDIR/.kivo-shipped; a
# script whose checksum no longer matches its record has been changed by
# someone and is left alone for good. A script without a record (a working
# directory made before the record was kept) counts as unchanged only when it
# is identical to the shipped one.
set -eu

source_dir=${1:?usage: prepare_workdir.sh SOURCE WORKDIR}
workdir=${2:?usage: prepare_workdir.sh SOURCE WORKDIR}
# Any folder name is a folder (KIVO_HOME=-x): "./" keeps one beginning with
# '-' from reading as an option of the programs below.
case $source_dir in -*) source_dir=./$source_dir ;; esac
case $workdir in -*) workdir=./$workdir ;; esac
updatable="playit.sh doneit.sh clean.sh steroshift"
record=$workdir/.kivo-shipped

[ -d "$source_dir" ] || {
    echo "prepare_workdir.sh: $source_dir is not a folder" >&2
    exit 1
}
mkdir -p "$workdir"

# Copy what is not there yet; never overwrite.
(cd "$source_dir" && find . -type d) | while IFS= read -r dir; do
    mkdir -p "$workdir/$dir"
done
(cd "$source_dir" && find . ! -type d) | while IFS= read -r file; do
    [ -e "$workdir/$file" ] || [ -L "$workdir/$file" ] || cp -p "$source_dir/$file" "$workdir/$file"
done

checksum() { sha256sum <"$1" | cut -d' ' -f1; }
recorded() { [ ! -f "$record" ] || awk -v name="$1" '$2 == name { print $1 }' "$record"; }

new_record=$record.new.$$
trap 'rm -f "$new_record"' EXIT
: >"$new_record"
for script in $updatable; do
    shipped=$source_dir/$script
    copy=$workdir/$script
    [ -f "$shipped" ] && [ -f "$copy" ] && [ ! -L "$copy" ] || continue
    [ -x "$copy" ] || chmod +x "$copy"
    was=$(recorded "$script")
    now=$(checksum "$copy")
    new=$(checksum "$shipped")
    if [ "$now" != "$new" ] && [ "$now" = "$was" ]; then
        cp -p "$shipped" "$copy.new.$$" && mv -f "$copy.new.$$" "$copy"
        now=$new
    fi
    # A copy changed by someone keeps its old record (if any): should it be
    # changed back, it is updated again.
    if [ "$now" = "$new" ]; then was=$new; fi
    [ -z "$was" ] || printf '%s  %s\n' "$was" "$script" >>"$new_record"
done
mv -f "$new_record" "$record"
trap - EXIT
