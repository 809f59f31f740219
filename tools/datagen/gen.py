#!/usr/bin/env python3
"""Writes the twelve data files of assets/textfile/ (Python 3 standard library only).

    python3 tools/datagen/gen.py

The written files are the source of truth the game loads; this script only keeps the large
regular ones easy to change. Run tools/datagen/balance.py afterwards to see how long each stage
takes to reach.
"""
import sys

sys.dont_write_bytecode = True

import challenges  # noqa: E402
import dressup
import economy
import people
import scenario

if __name__ == "__main__":
    economy.write()
    challenges.write()
    dressup.write()
    people.write()
    scenario.write()
