#!/usr/bin/env python3
"""Times, ratios and counts for scripts/bench.sh.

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
  pair <peer scale> <clock> <json>
      Prints "ours peer ratio" from the rounds of <json>. With two commands,
      the ratio is the median of the rounds' ratios; with base commands (the
      start of each side, third and fourth, or one for both), each side is
      its median above its start and the ratio is theirs. The peer's time
      is divided by <peer scale> when the peer command does that many times
      the work.
  scale <json> [cpu]
      The times at N, 2N and 4N above the time at a tiny size (the first
      command), and the growth of each doubling.
  With the clock "cpu", pair and scale use the processor seconds: a process that
  waits for a processor on a loaded machine does not count that wait.
  count <list file> <counts file> <jobs>
      Counts the works of the list file, <jobs> at a time, and writes one
      line a work to <counts file>: "<work> instructions=<n>" and, for a
      work that writes, " bytes=<n> fsyncs=<n>". Each line of the list is
      "<work><TAB><folder><TAB><command>": the command is a program and its
      arguments (no shell), after any NAME=value settings of its
      environment; <folder> is empty, or the folder whose files the work
      writes (see count_writes). Fails, naming the work, when a command
      fails or counts nothing.
  counted <limits file> <counts file> <work>
      Prints the work's counts beside the ones recorded, for its row.
  gate <limits file> <counts file>
      Prints every count more than MARGIN times its recorded value, and
      every counted work without a record (or recorded work not counted);
      fails when there is one.
  record <limits file> <results file> <counts file>
      Rewrites the limits file from a run: every counted work gets its
      counts; a work over its goal (its "<work> <ratio> <goal>" line in
      <results file>) gets ratio=<its ratio>; reasons already written stay.
"""
import concurrent.futures
import json
import os
import re
import shlex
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


def pair(path, peer_scale, kind):
    times = load(path, kind)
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


# The counts. Instructions are those our process executes inside the
# function bench::CountedWork (see bench/CountedWork.h) in the thread that
# calls it, as valgrind's callgrind counts them: the machine's load, its
# clock and its other threads do not move them.
COUNTED_FUNCTION = "bench::CountedWork*"
# Started in the main window, the program's file dialogs list their folders
# in a helper thread, and the listings reach the main thread's event loop
# whenever that thread has them ready: during a counted work or not, by
# chance, each time some ten million instructions. They are the start's own
# work, not the work counted, and are taken off its count (the inclusive
# count of these functions).
EXCLUDED_FUNCTIONS = ("QFileSystemModel::event(QEvent*)",)
# A count fails the quick run when it is more than this many times the one
# recorded.
MARGIN = 1.5
MEASURES = ("instructions", "bytes", "fsyncs")
# The environment the counted commands run in, whatever the caller's: the
# same variables, locale and hash seed on every run and machine.
KEPT_VARIABLES = ("PATH", "HOME", "TMPDIR", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "DISPLAY", "TRL_BENCH_PROGRAM_DIR")
FIXED_VARIABLES = {"LANG": "C.UTF-8", "QT_HASH_SEED": "0"}
WRITE_CALLS = ("write", "pwrite64", "writev", "pwritev", "pwritev2")
SYNC_CALLS = ("fsync", "fdatasync", "syncfs", "sync_file_range")


class CountError(Exception):
    pass


def counting_environment(assignments):
    environment = {k: os.environ[k] for k in KEPT_VARIABLES if k in os.environ}
    environment.update(FIXED_VARIABLES)
    environment.update(assignments)
    return environment


def split_command(command):
    """({NAME: value}, argv) of a command "NAME=value ... program args"."""
    words = shlex.split(command)
    assignments = {}
    while words and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*=.*", words[0]):
        name, value = words.pop(0).split("=", 1)
        assignments[name] = value
    if not words:
        raise CountError(f"no program in {command!r}")
    return assignments, words


def run_counted(name, argv, environment, log):
    with open(log, "w") as errors:
        status = subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=errors,
                                env=environment).returncode
    if status != 0:
        with open(log, errors="replace") as errors:
            tail = "".join(errors.readlines()[-5:])
        raise CountError(f"{name}: {' '.join(argv)} exited with {status}\n{tail}")


def excluded_instructions(profile):
    """The inclusive instructions of EXCLUDED_FUNCTIONS in a callgrind profile."""
    listing = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", profile],
                             capture_output=True, text=True, check=True).stdout
    total = 0
    for line in listing.splitlines():
        match = re.match(r"\s*([\d,]+)\s.*?(\S+:\S.*)$", line)
        if match and any(re.search(":" + re.escape(f) + r"(\s|$)", line) for f in EXCLUDED_FUNCTIONS):
            total += int(match.group(1).replace(",", ""))
    return total


def count_instructions(name, argv, environment, scratch):
    profile = os.path.join(scratch, f"{name}.callgrind")
    run_counted(name, ["valgrind", "--tool=callgrind", f"--callgrind-out-file={profile}", "--collect-atstart=no",
                       f"--toggle-collect={COUNTED_FUNCTION}"] + argv, environment,
                os.path.join(scratch, f"{name}.valgrind.log"))
    total = 0
    with open(profile) as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                total = int(line.split()[1])
                break
    if total == 0:
        raise CountError(f"{name}: {' '.join(argv)} counted no instructions (does it call bench::CountedWork?)")
    return total - excluded_instructions(profile)


def count_writes(name, argv, environment, folder, scratch):
    """(bytes, syncs) of the process's writes and syncs of files in folder
    itself (not in its sub-folders), as strace reports them: the files the
    work writes, not the caches of its libraries."""
    trace = os.path.join(scratch, f"{name}.strace")
    calls = ",".join(WRITE_CALLS + SYNC_CALLS)
    run_counted(name, ["strace", "-f", "-qq", "-y", "-s", "0", "-e", f"trace={calls}", "-o", trace] + argv,
                environment, os.path.join(scratch, f"{name}.strace.log"))
    folder = os.path.realpath(folder)
    written = syncs = 0
    pending = {}  # pid: (call, path) of a call strace shows unfinished
    call_line = re.compile(r"^(?:(\d+)\s+)?(\w+)\((\d+)<([^>]*)>.*?(?:= (-?\d+)|<unfinished \.\.\.>)")
    resumed_line = re.compile(r"^(?:(\d+)\s+)?<\.\.\. (\w+) resumed>.*= (-?\d+)")
    for line in open(trace, errors="replace"):
        match = call_line.match(line)
        if match:
            pid, call, _, path, result = match.groups()
            if result is None:
                pending[pid] = (call, path)
                continue
        else:
            match = resumed_line.match(line)
            if not match or match.group(1) not in pending:
                continue
            pid, _, result = match.groups()
            call, path = pending.pop(pid)
        if os.path.dirname(path) != folder or int(result) < 0:
            continue
        if call in WRITE_CALLS:
            written += int(result)
        elif call in SYNC_CALLS:
            syncs += 1
    return written, syncs


def count_work(line, scratch):
    name, folder, command = line.rstrip("\n").split("\t", 2)
    assignments, argv = split_command(command)
    environment = counting_environment(assignments)
    counts = {"instructions": count_instructions(name, argv, environment, scratch)}
    if folder:
        counts["bytes"], counts["fsyncs"] = count_writes(name, argv, environment, folder, scratch)
    return name, counts


def count(list_path, counts_path, jobs):
    with open(list_path) as f:
        lines = [line for line in f if line.strip()]
    failures = []
    results = {}
    with tempfile.TemporaryDirectory(prefix="bench-counts-") as scratch:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
            for future in [pool.submit(count_work, line, scratch) for line in lines]:
                try:
                    name, counts = future.result()
                    results[name] = counts
                except (CountError, subprocess.CalledProcessError, OSError) as error:
                    failures.append(str(error))
    with open(counts_path, "w") as f:
        for name, counts in results.items():
            f.write(name + "".join(f" {k}={v}" for k, v in counts.items()) + "\n")
    for failure in failures:
        print(f"bench: counting {failure}", file=sys.stderr)
    return 1 if failures else 0


def parse_measures(words):
    """({measure: value}, rest) of "<key>=<value>"... words and the text after them."""
    measures = {}
    while words and re.fullmatch(r"(instructions|bytes|fsyncs|ratio)=[\d.]+", words[0]):
        key, value = words.pop(0).split("=")
        measures[key] = float(value) if key == "ratio" else int(value)
    return measures, " ".join(words)


def read_limits(path):
    """{work: (measures, reason)} from lines "<work> <key>=<value>... <reason>"."""
    limits = {}
    try:
        with open(path) as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                words = line.split()
                limits[words[0]] = parse_measures(words[1:])
    except FileNotFoundError:
        pass
    return limits


def read_counts(path):
    """{work: measures} from the lines of a counts file, written as the limits file's."""
    return {work: measures for work, (measures, _) in read_limits(path).items()}


def shown(measure, value):
    if measure == "fsyncs":
        return str(value)
    return f"{value / 1e6:.2f}M"


def counted(limits_path, counts_path, work):
    counts = read_counts(counts_path).get(work)
    if not counts:
        return
    recorded = read_limits(limits_path).get(work, ({}, ""))[0]
    parts = []
    for measure in MEASURES:
        if measure in counts:
            value = counts[measure]
            of = f" of {shown(measure, recorded[measure])}" if measure in recorded else " (not recorded)"
            parts.append(f"{measure}={shown(measure, value)}{of}")
    print("counted: " + " ".join(parts))


def gate(limits_path, counts_path):
    limits = read_limits(limits_path)
    counts = read_counts(counts_path)
    over = 0
    for work, measures in counts.items():
        recorded = limits.get(work, ({}, ""))[0]
        for measure, value in measures.items():
            if measure not in recorded:
                print(f"bench: {work} {measure} {value:,} has no recorded count in {limits_path}"
                      " (scripts/bench.sh quick record)", file=sys.stderr)
                over += 1
            elif value > MARGIN * recorded[measure]:
                times = value / recorded[measure] if recorded[measure] else float("inf")
                print(f"bench: {work} {measure} {value:,} is over {MARGIN} times its recorded {recorded[measure]:,}"
                      f" (x{times:.2f})", file=sys.stderr)
                over += 1
            elif value * MARGIN < recorded[measure]:
                print(f"bench: {work} {measure} {value:,} is well below its recorded {recorded[measure]:,};"
                      " record it again to keep the margin tight (scripts/bench.sh quick record)", file=sys.stderr)
    for work, (measures, _) in limits.items():
        if any(m in measures for m in MEASURES) and work not in counts:
            print(f"bench: {work} has recorded counts in {limits_path} but was not counted in this run", file=sys.stderr)
            over += 1
    return 1 if over else 0


def record(path, results, counts_path):
    limits = read_limits(path)
    counts = read_counts(counts_path)
    header = []
    try:
        with open(path) as f:
            header = [line.rstrip("\n") for line in f if line.startswith("#")]
    except FileNotFoundError:
        pass
    ratios = {}
    with open(results) as f:
        for line in f:
            work, ratio, goal = line.split()
            if ratio not in ("inf", "nan") and float(ratio) > float(goal):
                ratios[work] = float(ratio)
    order = list(counts) + [w for w in ratios if w not in counts]
    order += [w for w, (_, reason) in limits.items() if w not in order and reason]
    stamp = time.strftime("%Y-%m-%d")
    lines = []
    for work in order:
        reason = limits.get(work, ({}, ""))[1]
        if work in ratios and not reason:
            reason = f"not yet within its goal (recorded {stamp})"
        measures = [f"{m}={counts[work][m]}" for m in MEASURES if m in counts.get(work, {})]
        if work in ratios:
            measures.append(f"ratio={ratios[work]:.3g}")
        lines.append(" ".join([work] + measures + ([reason] if reason else [])))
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
        pair(argv[4], float(argv[2]), "cpu" if argv[3] == "cpu" else "times")
    elif mode == "scale":
        scale(argv[2], "cpu" if argv[3:4] == ["cpu"] else "times")
    elif mode == "count":
        return count(argv[2], argv[3], int(argv[4]))
    elif mode == "counted":
        counted(argv[2], argv[3], argv[4])
    elif mode == "gate":
        return gate(argv[2], argv[3])
    elif mode == "record":
        record(argv[2], argv[3], argv[4])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
