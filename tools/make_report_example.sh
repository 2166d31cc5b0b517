#!/bin/sh
# Makes the picture of the progress report in docs/journal-and-report.md, docs/report-example.png,
# from the small journal in tests/progress/small-journal/: each of its files,
# "N-days-ago.tsv", becomes the journal of the day N days before today of a
# user "ann", and kivo-progress draws the last 7 days of it.
#
#   tools/make_report_example.sh KIVO-PROGRESS [OUTPUT.png]
set -eu

program=${1:?usage: make_report_example.sh KIVO-PROGRESS [OUTPUT.png]}
root=$(cd "$(dirname -- "$0")/.." && pwd)
output=${2:-$root/docs/report-example.png}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kivo-report-example.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
journal=$tmp/users/ann/journal
mkdir -p "$journal"
for file in "$root"/tests/progress/small-journal/*-days-ago.tsv; do
    days=$(basename "$file" -days-ago.tsv)
    cp "$file" "$journal/$(date -d "$days days ago" +%Y-%m-%d).tsv"
done
mkdir -p "$(dirname -- "$output")"
"$program" --user "$tmp/users/ann" --days 7 --png "$output"
echo "$output"
