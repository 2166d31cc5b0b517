#!/usr/bin/env python3
"""Writes a corpus as the log of a person who has written it before: one
daily file in FOLDER, with the lines the board writes for each sentence
(in word mode a "W" line for each word chosen, then the sentence's "D"
line; in spell mode the "D" line of the letters and blanks), so that
kivo-sim --logs FOLDER measures another corpus for a person with that
history.

    tools/corpus/make_history.py word tools/corpus/conversation-train.txt /tmp/history
"""

import datetime
import os
import sys

# The part of a finished sentence that its log line keeps.
LOGGED_SENTENCE_WIDTH = 30
# A blank entry of spell mode, as the log writes it.
BLANKS = "-----"


def entries_of(sentence, mode):
    words = sentence.upper().split()
    if mode == "word":
        return words
    entries = []
    for i, word in enumerate(words):
        if i:
            entries.append(BLANKS)
        entries.extend(word)
    return entries


def log_lines(sentence, mode):
    entries = entries_of(sentence, mode)
    lines = ["W %s \n" % word for word in entries] if mode == "word" else []
    lines.append("D  %s\n" % ("-".join(entries) + " ")[:LOGGED_SENTENCE_WIDTH])
    return lines


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("word", "spell"):
        sys.exit("usage: make_history.py word|spell CORPUS FOLDER")
    mode, corpus, folder = sys.argv[1:]
    with open(corpus) as f:
        sentences = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    os.makedirs(folder, exist_ok=True)
    name = datetime.date.today().strftime("%d-%b-%Y")
    with open(os.path.join(folder, name), "w") as out:
        for sentence in sentences:
            out.writelines(log_lines(sentence, mode))


if __name__ == "__main__":
    main()
