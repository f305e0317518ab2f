#!/usr/bin/env python3
"""Runs quintara-analyze with a standard output that cannot take its answer:
/dev/full and a closed descriptor. Each must end with status 1 and a message
on standard error, never with success; an answer that fits ends with 0."""
import os
import subprocess
import sys

program = sys.argv[1]
failures = []


def run(args, stdout, close_stdout=False):
    done = subprocess.run([program, *args], stdout=stdout, stderr=subprocess.PIPE, text=True, timeout=120,
                          preexec_fn=(lambda: os.close(1)) if close_stdout else None)
    return done.returncode, done.stderr


cases = [
    ("one game to /dev/full", ["--game", "Jacks or Better"], "full", False),
    ("every game to /dev/full", [], "full", False),
    ("a deal as JSON to /dev/full", ["--json", "Deuces Wild", "2s", "2h", "7c", "8c", "13d"], "full", False),
    ("the help to /dev/full", ["--help"], "full", False),
    ("one game with standard output closed", ["--game", "Jacks or Better"], None, True),
    ("a deal with standard output closed", ["Jacks or Better", "1s", "13s", "12s", "11s", "3s"], None, True),
]
with open("/dev/full", "w") as full:
    for name, args, target, closed in cases:
        status, err = run(args, full if target == "full" else None, closed)
        if status != 1 or "quintara-analyze: the output could not be written" not in err:
            failures.append(f"{name}: status {status}, stderr {err!r}")

# A hold table that the disk refuses: status 1, the file named, and no
# success reported on standard output.
status, err = run(["--strategy", "--tier", "short", "--game", "Jacks or Better", "--hold-table", "/dev/full"],
                  subprocess.PIPE)
if status != 1 or 'quintara-analyze: the hold table could not be written to "/dev/full"' not in err:
    failures.append(f"a hold table to /dev/full: status {status}, stderr {err!r}")

# A mistake in the arguments stays a mistake (status 2) with nothing to write.
status, err = run(["--game", "No Such Game"], None, True)
if status != 2 or "could not be written" in err:
    failures.append(f"unknown game with standard output closed: status {status}, stderr {err!r}")
# Written whole: success.
status, err = run(["--game", "Jacks or Better"], subprocess.PIPE)
if status != 0 or err:
    failures.append(f"one game to a pipe: status {status}, stderr {err!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
