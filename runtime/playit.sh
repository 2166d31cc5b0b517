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
command -v espeak-ng >/dev/null 2>&1 || cannot 3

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

# Settings: built-in values, then speech.conf's lines of KEY=VALUE (read
# here line by line, never run as a script).
voice=en speed=150 pitch=50 amp=100 done_speed=120 done_amp=170
case $0 in */*) conf=${0%/*}/speech.conf ;; *) conf=speech.conf ;; esac
if [ -r "$conf" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
        case $line in *=*) ;; *) continue ;; esac
        key=$(printf '%s' "${line%%=*}" | tr -d ' \t\r')
        val=$(printf '%s' "${line#*=}" | sed 's/#.*//' | tr -d ' \t\r"'\''')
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
        esac
    done <"$conf"
fi
if [ "${KIVO_DONE-}" = 1 ]; then
    speed=$done_speed amp=$done_amp
fi

# espeak-ng exits 0 even when it cannot open the sound device; what it says
# on its standard error tells. A check asked for a WAV plays on nothing.
if [ -n "$checking" ]; then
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
        text=$(printf '%s' "$raw" | tr '\055\t\n\r' '    ' |
               tr -cd "A-Za-z0-9 .,!?':;")
        set -f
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
# board stops this script the voice stops with it. --foreground keeps
# espeak-ng in this script's process group (a plain timeout moves itself and
# its child into a group of their own), so the board's kill of the group
# reaches the voice too.
limit=$((20 + ${#text}))
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 0' HUP INT TERM
timeout --foreground "$limit" espeak-ng ${ssml:+-m} ${out:+"$out" "$wav"} -v "$voice" \
    -s "$speed" -p "$pitch" -a "$amp" -- "$text" </dev/null >/dev/null 2>&1 &
pid=$!
wait "$pid"
exit 0
