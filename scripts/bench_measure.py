#!/usr/bin/env python3
"""Times and ratios for scripts/bench.sh.

  measure <json> <runs> <warmup> <command>...
      Runs the commands in rounds, each round every command once, the order
      turned round from one round to the next (ours, peer, ...; then ...,
      peer, ours), so that a change of the machine's load falls on both
      sides alike. Every command runs through bash, whose own start (timed
      in the same rounds) is taken off each time. A command that times its
      own work writes "<elapsed> <processor>" seconds into the file named by
      TRL_BENCH_WORK_TIMES in its environment; those times are taken instead
      of the whole run's, as they are (no start to take off). Writes the elapsed
      seconds of every run ("times") and its processor seconds, user and
      system, of the command and all its children ("cpu") to <json>; fails
      when a command fails.
  pair <peer scale> <clock> <json>...
      Prints "ours peer ratio" from the rounds of every file given (the same
      commands measured more than once). With two commands, the ratio is the median
      of the rounds' ratios; with base commands (the start of each side,
      third and fourth, or one for both), each side is its median above its
      start and the ratio is theirs. The peer's time is divided by <peer
      scale> when the peer command does that many times the work.
  scale <json> [cpu]
      The times at N, 2N and 4N above the time at a tiny size (the first
      command), and the growth of each doubling.
  With the clock "cpu", pair and scale use the processor seconds: a process that
  waits for a processor on a loaded machine does not count that wait.
  bound <limits file> <work> <goal>
      The ratio a work must stay within in the quick run: twice its goal,
      or twice the ratio the limits file records for a work still behind
      its goal, whichever is larger.
  record <limits file> <results file>
      Rewrites the limits file from a run's results ("<work> <ratio>
      <goal>" lines): every work over its goal gets a line with its ratio;
      a work already listed keeps its reason.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

SHELL_START = ":"


def run_once(command):
    """(elapsed, processor, own) seconds of one run; own is true when the
    command timed its own work."""
    with tempfile.NamedTemporaryFile(mode="r", prefix="bench-work-", suffix=".txt") as work_times:
        environment = dict(os.environ, TRL_BENCH_WORK_TIMES=work_times.name)
        start = time.perf_counter()
        child = subprocess.Popen(["bash", "-c", command], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, env=environment)
        # The usage wait4 reports covers the child and every child it waited for.
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            raise RuntimeError(f"{command} exited with {child.returncode}")
        own = work_times.read().split()
    if own:
        return float(own[0]), float(own[1]), True
    return elapsed, usage.ru_utime + usage.ru_stime, False


def measure(path, runs, warmup, commands):
    everything = commands + [SHELL_START]
    times = [[] for _ in everything]
    cpu = [[] for _ in everything]
    own = [False for _ in everything]
    for round_number in range(warmup + runs):
        order = list(range(len(everything)))
        if round_number % 2 == 1:
            order.reverse()
        for index in order:
            elapsed, processor, own[index] = run_once(everything[index])
            if round_number >= warmup:
                times[index].append(elapsed)
                cpu[index].append(processor)
    shell, shell_cpu = statistics.median(times[-1]), statistics.median(cpu[-1])
    results = [{"command": c,
                "times": ts if o else [max(0.0, t - shell) for t in ts],
                "cpu": ps if o else [max(0.0, t - shell_cpu) for t in ps]}
               for c, ts, ps, o in zip(commands, times, cpu, own)]
    with open(path, "w") as f:
        json.dump({"results": results, "shell": shell, "shell_cpu": shell_cpu}, f)


def load(path, kind):
    with open(path) as f:
        return [r[kind] for r in json.load(f)["results"]]


def pair(paths, peer_scale, kind):
    times = [sum(runs, []) for runs in zip(*(load(path, kind) for path in paths))]
    ours, peer = times[0], times[1]
    if len(times) > 2:
        base_ours = statistics.median(times[2])
        base_peer = statistics.median(times[3]) if len(times) > 3 else base_ours
        o = max(0.0, statistics.median(ours) - base_ours)
        p = (statistics.median(peer) - base_peer) / peer_scale
        ratio = o / p if p > 0 else float("inf")
    else:
        o, p = statistics.median(ours), statistics.median(peer) / peer_scale
        ratio = statistics.median([a / (b / peer_scale) if b > 0 else float("inf") for a, b in zip(ours, peer)])
    print(f"{o:.4f} {p:.4f} {ratio:.3f}")


def scale(path, kind):
    times = load(path, kind)
    start = statistics.median(times[0])
    t = [max(1e-4, statistics.median(times[i]) - start) for i in range(1, 4)]
    print(" ".join(f"{x:.4f}" for x in t), f"{t[1] / t[0]:.2f}", f"{t[2] / t[1]:.2f}")


def read_limits(path):
    """{work: (ratio, reason)} from lines "<work> <ratio> <reason>"."""
    limits = {}
    try:
        with open(path) as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                parts = line.split(None, 2)
                limits[parts[0]] = (float(parts[1]), parts[2] if len(parts) > 2 else "")
    except FileNotFoundError:
        pass
    return limits


def bound(path, work, goal):
    recorded = read_limits(path).get(work)
    limit = max(goal, recorded[0]) if recorded else goal
    print(f"{2 * limit:.3f}")


def record(path, results):
    limits = read_limits(path)
    header = []
    try:
        with open(path) as f:
            header = [line.rstrip("\n") for line in f if line.startswith("#")]
    except FileNotFoundError:
        pass
    stamp = time.strftime("%Y-%m-%d")
    lines = []
    with open(results) as f:
        for line in f:
            work, ratio, goal = line.split()
            if ratio in ("inf", "nan") or float(ratio) <= float(goal):
                continue
            reason = limits.get(work, (0, ""))[1] or f"not yet within its goal (recorded {stamp})"
            lines.append(f"{work} {float(ratio):.3g} {reason}")
    with open(path, "w") as f:
        f.write("\n".join(header + lines) + "\n")


def main(argv):
    mode = argv[1]
    if mode == "measure":
        try:
            measure(argv[2], int(argv[3]), int(argv[4]), argv[5:])
        except RuntimeError as error:
            print(f"bench: {error}", file=sys.stderr)
            return 1
    elif mode == "pair":
        pair(argv[4:], float(argv[2]), "cpu" if argv[3] == "cpu" else "times")
    elif mode == "scale":
        scale(argv[2], "cpu" if argv[3:4] == ["cpu"] else "times")
    elif mode == "bound":
        bound(argv[2], argv[3], float(argv[4]))
    elif mode == "record":
        record(argv[2], argv[3])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
