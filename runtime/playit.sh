#!/bin/sh
# Speaks one item of the board: playit.sh TEXT
#
#   a single character ("b", "7", "#")  its name: "bee", "seven", "hash"
#   '-'                                 a pause between words
#                                       ("i-want-water-" is "i want water")
#   "tem,plate"                         "template"
#   anything else                       the words of the text
#
# Lasts as long as the utterance, so the board can start its dwell time
# when this returns. Always exits 0; says nothing, at once, when there is
# no text, no espeak-ng or no sound device. Voice settings: speech.conf
# beside this script. doneit.sh runs this script with KIVO_DONE=1 to read
# the finished sentence slower and louder. For tests, KIVO_SPEECH_WAV=FILE
# writes the speech to FILE (WAV) instead of the sound device.
#
# The voice is kivo-speak, the board's own speaker, beside this script or
# where KIVO_SPEAK_PROGRAM names it (the installed board's launcher sets
# it): espeak-ng's voice without the silence it makes before and after the
# sound, then speech.conf's pause GAP_MS. Without kivo-speak, espeak-ng
# speaks with its own silences. An utterance is this shell and the one
# program it becomes: the settings are read and the text made sayable by the
# shell itself, and the speaker replaces it (exec). While the board runs,
# kivo-speak hands the utterance to the board's persistent speaker (named in
# KIVO_SPEAKER) and returns once it has been heard.
#
# KIVO_SPEECH_CHECK=1 playit.sh: says nothing that can be heard, but tells
# whether speech can be: it exits 0 when it can, 3 without espeak-ng, 4
# without a sound device, 5 when espeak-ng fails on a silent sound (a voice
# it does not have, a sound device it cannot open). The board asks once at
# its start.
set -u
LC_ALL=C
export LC_ALL

checking=
[ "${KIVO_SPEECH_CHECK-}" = 1 ] && checking=yes
# Nothing can be said: the check says why, speech ends at once.
cannot() {
    [ -n "$checking" ] && exit "$1"
    exit 0
}

raw=${1-}
[ -n "$raw" ] || [ -n "$checking" ] || exit 0
case $0 in */*) here=${0%/*} ;; *) here=. ;; esac
speaker=
if [ -f "$here/kivo-speak" ] && [ -x "$here/kivo-speak" ]; then
    speaker=$here/kivo-speak
elif [ -n "${KIVO_SPEAK_PROGRAM-}" ] && [ -f "$KIVO_SPEAK_PROGRAM" ] && [ -x "$KIVO_SPEAK_PROGRAM" ]; then
    speaker=$KIVO_SPEAK_PROGRAM
fi
[ -n "$speaker" ] || command -v espeak-ng >/dev/null 2>&1 || cannot 3

# Is there anything to play the sound on? A sound server's socket or a
# playback device; without one espeak-ng can only fail, or wait.
audio_ok() {
    [ -n "${PULSE_SERVER-}" ] && return 0
    rt=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
    for s in "$rt/pulse/native" "$rt/pipewire-0" /run/pulse/native \
             /var/run/pulse/native; do
        [ -S "$s" ] && return 0
    done
    for d in /dev/snd/pcmC*D*p; do
        [ -e "$d" ] && return 0
    done
    return 1
}
if [ -n "${KIVO_SPEECH_WAV-}" ]; then
    out=-w
    wav=$KIVO_SPEECH_WAV
else
    audio_ok || cannot 4
    out=
    wav=
fi

# From here on globbing is off: texts and settings are split into words,
# never matched against file names.
set -f
tab='	'
cr='' # a carriage return: a CRLF file ends each line with one
# $1 without any of the characters of $2, in $dropped: split at them, and
# the pieces joined again.
without() {
    IFS=$2
    # shellcheck disable=SC2086 # split on purpose
    set -- $1
    IFS=
    dropped="$*"
    unset IFS
}

# Settings: built-in values, then speech.conf's lines of KEY=VALUE (read
# here line by line, never run as a script). Blanks, tabs and carriage
# returns anywhere in a line, quotes in a value and a note after a # are
# left out.
voice=en speed=150 pitch=50 amp=100 done_speed=120 done_amp=170 gap=150
conf=$here/speech.conf
if [ -r "$conf" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
        case $line in *=*) ;; *) continue ;; esac
        # A name with a # in it is no setting's (a note): not split at all.
        case ${line%%=*} in *'#'*) continue ;; esac
        without "${line%%=*}" " $tab$cr"
        key=$dropped
        val=${line#*=}
        without "${val%%#*}" " $tab$cr\"'"
        val=$dropped
        case $val in ''|-*|*[!A-Za-z0-9_+/-]*) continue ;; esac
        num=yes
        case $val in *[!0-9]*) num= ;; esac
        case $key in
            VOICE) voice=$val ;;
            SPEED) [ -n "$num" ] && speed=$val ;;
            PITCH) [ -n "$num" ] && pitch=$val ;;
            AMPLITUDE) [ -n "$num" ] && amp=$val ;;
            DONE_SPEED) [ -n "$num" ] && done_speed=$val ;;
            DONE_AMPLITUDE) [ -n "$num" ] && done_amp=$val ;;
            GAP_MS) [ -n "$num" ] && gap=$val ;;
        esac
    done <"$conf"
fi
if [ "${KIVO_DONE-}" = 1 ]; then
    speed=$done_speed amp=$done_amp
fi

# espeak-ng exits 0 even when it cannot open the sound device; what it says
# on its standard error tells. A check asked for a WAV plays on nothing.
if [ -n "$checking" ]; then
    if [ -n "$speaker" ]; then
        exec "$speaker" --check --voice "$voice" ${wav:+--wav "$wav"} </dev/null >/dev/null 2>&1
    fi
    if [ -n "$out" ]; then set -- --stdout; else set --; fi
    said=$(timeout --foreground 10 espeak-ng "$@" -v "$voice" -a 0 -- a </dev/null 2>&1 >/dev/null) || exit 5
    [ -z "$said" ] || exit 5
    exit 0
fi

# What to say. Only plain letters, digits and a little punctuation reach
# espeak-ng, so the text can carry no markup and no phoneme codes.
ssml=
case $raw in
    -) exit 0 ;;
    [[:graph:]])  # one printable character: say its name
        case $raw in
            '&') raw='&amp;' ;;
            '<') raw='&lt;' ;;
            '>') raw='&gt;' ;;
        esac
        text=$raw ssml=yes ;;
    *)
        # Byte by byte: '-', tabs and line breaks become blanks, and only
        # letters, digits, blanks and . , ! ? ' : ; are kept.
        text='' rest=$raw
        while [ -n "$rest" ]; do
            c=${rest%"${rest#?}"}
            rest=${rest#?}
            case $c in
                [A-Za-z0-9]|' '|.|,|!|'?'|"'"|:|';') text=$text$c ;;
                -|"$tab"|"$cr"|'
') text="$text " ;;
            esac
        done
        # shellcheck disable=SC2086 # split on purpose, globbing is off
        set -- $text
        text="$*"
        case $text in
            '') exit 0 ;;
            [Tt][Ee][Mm],[Pp][Ll][Aa][Tt][Ee]) text=template ;;
            ?) ssml=yes ;;
        esac ;;
esac
if [ -n "$ssml" ]; then
    text="<speak><say-as interpret-as=\"characters\">$text</say-as></speak>"
fi

# Speak; a stuck sound server cannot hold the board for ever, and if the
# board stops this script the voice stops with it.
limit=$((20 + ${#text}))
if [ -n "$speaker" ]; then
    exec "$speaker" --voice "$voice" --speed "$speed" --pitch "$pitch" --amplitude "$amp" --gap-ms "$gap" \
        --limit "$limit" ${ssml:+--ssml} ${wav:+--wav "$wav"} -- "$text" </dev/null >/dev/null 2>&1
fi
# --foreground keeps espeak-ng in this script's process group (a plain
# timeout moves itself and its child into a group of their own), so the
# board's kill of the group reaches the voice too.
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 0' HUP INT TERM
timeout --foreground "$limit" espeak-ng ${ssml:+-m} ${out:+"$out" "$wav"} -v "$voice" \
    -s "$speed" -p "$pitch" -a "$amp" -- "$text" </dev/null >/dev/null 2>&1 &
pid=$!
wait "$pid"
exit 0
