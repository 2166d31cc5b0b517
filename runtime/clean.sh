#!/bin/sh
# Run by KIVO as "sh clean.sh" in its working directory when the board
# closes. Removes the board's own scratch files there, each by its exact
# name, and nothing else: users/ and aac.conf are never touched.
rm -f -- temp.txt res.txt res1.txt res2.txt let.txt resNo.txt resultAt.txt \
    size.txt fname.txt count.txt ref1.txt ref2.txt
exit 0
