#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of autoplay, again and again,
and checks after each kill that the stored record survived whole and that the
money only moved as play moves it.

The game runs headless on a script of virtual time (START held for autoplay,
wins taken, bonus picks made) so it spins and saves as fast as it can; each
run gets its own seed. After every kill the store must pass sqlite's
integrity check, hold one terminal record of nine fields, and credits plus
budget (the record counts an unpaid win as credited) must have fallen by a
whole number of 5 % shares of the bet since the record before, never risen.

  tools/kill-run/kill_run.py --game BUILD/corvana --kills 100 [--port 18601]

Prints one line per kill and the figures at the end; exits 1 on any fault.
"""
import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

RECORD_KEY = "cvn_terminal_data"


def script(reps):
    lines = ["wait 1000", "tap **/game_btn_52", "wait 800"]
    for _ in range(reps):
        # START held: autoplay, or a take; 6 (9 LINES, the bet it already has)
        # picks in the bonus round.
        lines += ["key 7 1500", "wait 6000", "key 6", "wait 1500", "key 7", "wait 1500"]
    return "\n".join(lines + ["quit"]) + "\n"


def read_store(path):
    """(integrity, record text or None, rows with the key)."""
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = db.execute("SELECT value FROM properties WHERE name = ?", (RECORD_KEY,)).fetchall()
    finally:
        db.close()
    return integrity, (rows[0][0] if rows else None), len(rows)


def money(record):
    fields = record.split("#")
    if len(fields) != 9:
        raise ValueError(f"{len(fields)} fields")
    return int(fields[0]) + float(fields[1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--port", type=int, default=18601, help="a time service on loopback")
    ap.add_argument("--share", type=float, default=2250,
                    help="5 %% of the bet in account units: at the starting balance the game "
                         "opens with 500 a line on 9 lines, 4500 chips x 10 units x 0.05")
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--credits", type=int, default=1_000_000_000,
                    help="the balance (and budget) the first run starts from, so the bet never "
                         "has to shrink to what is left")
    args = ap.parse_args()
    rng = random.Random(args.seed)

    work = tempfile.mkdtemp(prefix="corvana-kill-")
    data = os.path.join(work, "data")
    script_path = os.path.join(work, "autoplay.txt")
    with open(script_path, "w") as f:
        f.write(script(3000))
    store = os.path.join(data, "properties.db")
    os.makedirs(data)
    db = sqlite3.connect(store)
    db.execute("CREATE TABLE properties (name TEXT PRIMARY KEY, value TEXT)")
    db.execute("INSERT INTO properties VALUES (?, ?)",
               (RECORD_KEY, f"{args.credits}#{args.credits}#0,0,0,-1#1#1#-1###"))
    db.commit()
    db.close()
    previous = money(read_store(store)[1])

    faults = 0
    changed = 0
    ended_by_itself = 0
    shares_total = 0
    started = time.time()
    for kill in range(1, args.kills + 1):
        cmd = [args.game, "--headless", "--mute", "--data-dir", data, "--script", script_path,
               "--seed", str(rng.randrange(1, 2**31)),
               "--time-service", f"http://127.0.0.1:{args.port}/"]
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        delay = rng.uniform(0.2, 3.0)
        time.sleep(delay)
        if proc.poll() is None:
            os.kill(proc.pid, signal.SIGKILL)
        else:
            ended_by_itself += 1
        proc.wait()
        line = f"kill {kill:3d} after {delay:4.2f} s: "
        try:
            integrity, record, rows = read_store(store)
        except Exception as e:  # the store cannot even be opened
            print(line + f"FAULT store unreadable: {e}")
            faults += 1
            continue
        if integrity != "ok" or rows != 1 or record is None:
            print(line + f"FAULT integrity {integrity!r}, {rows} records")
            faults += 1
            continue
        try:
            now = money(record)
        except ValueError as e:
            print(line + f"FAULT record {record!r}: {e}")
            faults += 1
            continue
        verdict = "ok"
        fall = previous - now
        shares = fall / args.share
        if fall < -1e-6:
            verdict = f"FAULT money rose by {-fall}"
        elif abs(shares - round(shares)) > 1e-6:
            verdict = f"FAULT fall {fall} is not a whole number of shares"
        else:
            shares_total += round(shares)
        if fall != 0:
            changed += 1
        if verdict != "ok":
            faults += 1
        print(line + f"{record.split('#')[0]:>7} + {record.split('#')[1]:>9} = {now:10.1f} {verdict}")
        previous = now
    took = time.time() - started
    print(f"\n{args.kills} kills in {took:.0f} s ({ended_by_itself} runs had ended by themselves), "
          f"{changed} with the money moved since the last, {shares_total} spins' shares kept in "
          f"all, {faults} faults; store {store}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
