#!/usr/bin/env python3
"""Runs slotdrift_bench and prints one table: each row of bench/budgets.json
with its figure, its budget and ok/over. Extra arguments go to the benchmark
binary (--benchmark_filter=...). Exit status 1 when a row is over budget or
missing, so CI can hold the line. A benchmark run in repetitions counts with
its median; a ratio row takes the benchmark's own "over:<baseline>" counter
when it measures its baseline side by side."""

import json
import os
import subprocess
import sys
import tempfile

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def main():
    if len(sys.argv) < 2:
        print("usage: bench_table.py SLOTDRIFT_BENCH [benchmark args]", file=sys.stderr)
        return 2
    binary, extra = sys.argv[1], sys.argv[2:]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "budgets.json")) as f:
        rows = json.load(f)["rows"]
    # The JSON goes to a file: the game prints to stdout while it runs.
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        subprocess.run([binary, f"--benchmark_out={path}", "--benchmark_out_format=json"] + extra,
                       stdout=subprocess.DEVNULL, check=False)
        with open(path) as f:
            results = json.load(f).get("benchmarks", [])
    finally:
        os.unlink(path)

    # A benchmark run in repetitions reports aggregates only; its figure is the
    # median, which one slow stretch of a shared machine does not move.
    by_name, medians = {}, {}
    for r in results:
        if r.get("error_occurred"):
            continue
        base = r.get("run_name", r["name"]).split("/")[0]
        if r.get("run_type") == "aggregate":
            if r.get("aggregate_name") == "median":
                medians.setdefault(base, r)
        elif r.get("run_type", "iteration") == "iteration":
            by_name.setdefault(base, r)
    by_name.update(medians)

    def ns(r):
        return r["real_time"] * UNIT_NS[r.get("time_unit", "ns")]

    lines, failed = [], False
    for row in rows:
        r = by_name.get(row["bench"])
        figure, budget, verdict = "-", "", "missing"
        if "over" in row:
            budget = f"<= {row['max']:g}x"
            b = by_name.get(row["over"])
            # A benchmark that measures its baseline side by side reports the
            # ratio itself, as the counter "over:<baseline>".
            paired = r.get("over:" + row["over"]) if r else None
            if r and (b or paired):
                ratio = paired if paired else ns(r) / ns(b)
                figure = f"{ratio:.2f}x"
                verdict = "ok" if ratio <= row["max"] else "OVER"
        elif "counter" in row:
            limit = row.get("min", row.get("max"))
            budget = (">= " if "min" in row else "<= ") + f"{limit:g} {row['counter']}"
            if r and row["counter"] in r:
                v = r[row["counter"]]
                figure = f"{v:.0f} {row['counter']}"
                good = v >= row["min"] if "min" in row else v <= row["max"]
                verdict = "ok" if good else "OVER"
        else:
            unit = row["unit"]
            budget = f"<= {row['max']:g} {unit}"
            if r:
                v = ns(r) / UNIT_NS[unit]
                figure = f"{v:.3g} {unit}"
                verdict = "ok" if v <= row["max"] else "OVER"
        if verdict != "ok":
            failed = True
        if row.get("note") and verdict != "ok":
            verdict += f" ({row['note']})"
        lines.append((row["label"], figure, budget, verdict))

    w = [max(len(l[i]) for l in lines + [("row", "figure", "budget", "")]) for i in range(3)]
    print(f"{'row':<{w[0]}}  {'figure':>{w[1]}}  {'budget':<{w[2]}}  verdict")
    for label, figure, budget, verdict in lines:
        print(f"{label:<{w[0]}}  {figure:>{w[1]}}  {budget:<{w[2]}}  {verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
