"""Filling a small disk of a test's own to the last byte."""

import errno


def fill(path):
    """Writes the file `path` until the disk is full: in large blocks, then a
    byte at a time, so that not even one byte is left."""
    with open(path, "wb", buffering=0) as f:
        for block in (b"\0" * 65536, b"\0"):
            try:
                while True:
                    f.write(block)
            except OSError as e:
                if e.errno != errno.ENOSPC:
                    raise
