#!/usr/bin/env python3
"""Writes the twelve data files of assets/textfile/ (Python 3 standard library only).

    python3 tools/datagen/gen.py

The written files are the source of truth the game loads; this script only keeps the large
regular ones easy to change. Run tools/datagen/balance.py afterwards to see how long each stage
takes to reach.
"""
import argparse
import sys

sys.dont_write_bytecode = True

import challenges  # noqa: E402
import dressup
import economy
import people
import scenario
from common import OUT_DIR

if __name__ == "__main__":
    # No arguments: a --help (or a mistyped option) must print and change nothing.
    argparse.ArgumentParser(
        description="Rewrites the twelve data files of assets/textfile/ (" + OUT_DIR + ") from "
        "the tables of tools/datagen/. Takes no arguments.",
        epilog="Run tools/datagen/balance.py afterwards to see how long each stage takes to reach.",
    ).parse_args()
    economy.write()
    challenges.write()
    dressup.write()
    people.write()
    scenario.write()
