#!/usr/bin/env bash
# Measures the program's heavy paths against peer tools run side by side and
# prints one line per work:
#   <work> ours=<median s> peer=<median s> ratio=<median ratio> peak=<MiB> goal=<ratio>
# (in the quick run followed by "counted: <count>=<this run's> of <the
# recorded>...", see below; a line whose work leaves out part of what a
# user waits for ends with "times: ..." saying what it times), then the
# memory check, the growth of the paths that append plates or rebuild lists
# at N, 2N and 4N, and "bench: N of M within goal".
#
#   scripts/bench.sh          the full sizes (for people: several minutes),
#                             timed in elapsed seconds, the ratios judged
#                             against their goals in the last line
#   scripts/bench.sh quick    the sizes for CI (a few minutes on two cores).
#                             Every work of ours is first counted, then
#                             timed as in the full run. The times and
#                             ratios are printed for a person to read and
#                             never fail the run: the load of a shared
#                             machine moves them threefold from run to run.
#                             (They are processor seconds, user and system,
#                             of the command and its children, which that
#                             load disturbs less than elapsed time; except
#                             the save and spool works, timed in elapsed
#                             seconds as in the full run: their wait for
#                             the disk is time a user sits through.)
#                             The run fails when a work fails to run or its
#                             texts differ from the peer's, and when one of
#                             its counts is more than 1.5 times the one
#                             bench/limits.txt records for the work; the
#                             failure names the work, the count and the
#                             recorded one. The counts, which load cannot
#                             move (from run to run they repeat within
#                             0.05 %, the window's rows within about 1 %):
#                               instructions  executed by our process inside
#                                             bench::CountedWork, which each
#                                             benchmark program wraps round
#                                             its work (not its start or the
#                                             making of its data), in the
#                                             thread that calls it, as
#                                             valgrind's callgrind counts
#                                             them;
#                               bytes, fsyncs of the save and the spool,
#                                             whose cost is their writes:
#                                             the bytes written to the files
#                                             they write and the syncs of
#                                             those files, as strace sees
#                                             them.
#                             Each work is counted at the size its row
#                             times, in a fixed environment (locale, Qt's
#                             hash seed) with a fresh copy of the program
#                             folder, several at a time (TRL_JOBS). The
#                             rows of the running window are counted as
#                             well: view-* (offscreen) count the work they
#                             time, from the idle main window to its end;
#                             start-* (under Xvfb) count the program from
#                             its main function to its end, Qt's start
#                             included. Both leave out the main thread's
#                             handling of the folder listings that the
#                             started window's file dialogs receive from a
#                             helper thread at moments no two runs share
#                             (scripts/bench_measure.py). With
#                             TRL_BENCH_REPORT_ONLY set, a count over its
#                             record is printed and does not fail the run.
#   scripts/bench.sh quick record
#                             the quick run, then bench/limits.txt rewritten
#                             from its counts and ratios (reasons already
#                             written stay): run it when a work has become
#                             cheaper or dearer on purpose, and commit the
#                             new counts with that change
#
# Times come from a Release build (build/bench) and scripts/bench_measure.py,
# which runs the commands of a work in rounds, ours and peer in turn, after
# a run of each side that warms the caches; peaks from /usr/bin/time -v. Where a side starts with
# work that is not measured (the main window, the catalogue job, the job
# that is saved or spooled, the start of a Qt program against a small tool),
# further commands measure those starts at a tiny size and ours and peer are
# the medians above them; the ratio is theirs. Where the peer's work above
# its start would take a few milliseconds only (cat, the expansion alone), the
# peer does a whole multiple of the same work and its time is divided by it,
# so that the ratio is not the noise of a process start. Absolute times are
# not stable on shared machines, ratios are more so; counts are.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode="${1:-full}"
record="${2:-}"
case "$mode:$record" in
  full: | quick: | quick:record) ;;
  *) echo "usage: $0 [quick [record]]" >&2; exit 2 ;;
esac
limits_file="$root/bench/limits.txt"

# The peer tools and measuring tools, from Debian.
tools=(zint:zint glabels-3-batch:glabels /usr/bin/time:time Xvfb:xvfb
       python3:python3 ZXingReader:zxing-cpp-tools valgrind:valgrind callgrind_annotate:valgrind strace:strace)
missing=()
for entry in "${tools[@]}"; do
  command -v "${entry%%:*}" >/dev/null 2>&1 || missing+=("${entry##*:}")
done
if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Release build of the benchmark programs, sharing the compiler cache
# with the other builds.
jobs="${TRL_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRL_BUILD_TESTS=OFF -DTRL_BENCH=ON >/dev/null
cmake --build build/bench --parallel "$jobs" --target \
  bench_library bench_expand bench_job bench_barcode bench_window bench_paint_peer bench_window_peer bench_floor \
  >/dev/null

bin="$root/build/bench/bench"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own, in English: the windows write their settings
# into it.
cp -r build/bench/program "$work/program"
rm -f "$work/program/torlenapp.ini" "$work/program/torlenapp.def"
printf '[Properties]\r\nLanguageID=2\r\n' >"$work/program/torlenapp.ini"
export TRL_BENCH_PROGRAM_DIR="$work/program"
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# A private X server for the start rows, which picks a free display itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  if [ -s "$work/display" ]; then break; fi
  sleep 0.1
done
display=":$(head -n 1 "$work/display")"

if [ "$mode" = quick ]; then
  # Sizes at which each side's work above its start takes 50 ms or more
  # (Code 128 encodes three times the texts PDF417 does), and scale lines
  # whose smallest size takes 100 ms or more above the start, so that their
  # growth is not the noise of the start. The one run of each side before
  # its rounds warms the caches. Three rounds: the times are for reading
  # only. The counts are taken at the same sizes: under the counter our works
  # take some seconds each.
  runs=3; warmup=0; limit=60; clock=cpu
  expand_n=1000000; gen_n=100000; plates=2500; codes=20000; codes128=60000; draw_n=1000; tab_plates=2000
  scale_run=150000; scale_plates=8000; scale_tabs=10000
else
  runs=7; warmup=1; limit=300; clock=""
  expand_n=1000000; gen_n=100000; plates=10000; codes=20000; codes128=20000; draw_n=1000; tab_plates=1000
  scale_run=200000; scale_plates=10000; scale_tabs=15000
fi

# The data, made by our own generators at run time.
"$bin/bench_job" make "$plates" "$work/job.tlv"
"$bin/bench_job" make-markers "$draw_n" "$work/draw.tlv"
"$bin/bench_barcode" texts "$codes" 42 >"$work/codes.txt"
"$bin/bench_barcode" texts "$codes128" 42 >"$work/codes128.txt"
head -n 1 "$work/codes.txt" >"$work/code.txt"
"$bin/bench_job" make 1 "$work/scale0.tlv"
for k in 1 2 4; do "$bin/bench_job" make $((scale_plates * k)) "$work/scale$k.tlv"; done
read -r img_w img_h per_plate _ < <("$bin/bench_job" layout "$work/draw.tlv")
"$bin/bench_job" make-markers 1 "$work/draw1.tlv"

# The peer of the PDF drawing: a label document of our own with one text
# field merged from the same texts, each label framed, on pages of our
# plate's size holding as many labels as our plate holds markers in one
# row, so that both sides draw the same count of framed texts on the same
# count of pages. Ours draws the plate's and the strip's outline pictures
# besides.
seq 1 "$draw_n" | sed 's/^/X1-/' >"$work/draw.csv"
echo "X1-1" >"$work/draw1.csv"
read -r page_w page_h label_dx label_w label_x0 label_y0 < <(awk -v w="$img_w" -v h="$img_h" -v n="$per_plate" \
  'BEGIN { pw = w / 10; ph = h / 10; dx = pw / n; printf "%.2f %.2f %.3f %.3f %.3f %.2f\n", pw, ph, dx, dx * 0.9, dx * 0.05, ph / 2 - 3 }')
cat >"$work/markers.glabels" <<EOF
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Bench" part="M1" size="Other" width="${page_w}mm" height="${page_h}mm" description="Markers">
    <Label-rectangle id="0" width="${label_w}mm" height="6mm" round="0pt" x_waste="0pt" y_waste="0pt">
      <Markup-margin size="0mm"/>
      <Layout nx="$per_plate" ny="1" x0="${label_x0}mm" y0="${label_y0}mm" dx="${label_dx}mm" dy="6mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-box x="0mm" y="0mm" w="${label_w}mm" h="6mm" line_width="0.2mm" line_color="0x000000ff"
                fill_color="0x00000000" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-text x="0mm" y="0mm" w="${label_w}mm" h="6mm" justify="Center" valign="Center" auto_shrink="False"
                 a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="Liberation Sans" font_size="8" font_weight="Regular" font_italic="False"
            color="0x000000ff" line_spacing="1"><Field name="1"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma" src="$work/draw.csv"/>
</Glabels-document>
EOF

within=0
total=0
# A work that did not run, or whose texts differ from its peer's.
broken=0

measure_py="$root/scripts/bench_measure.py"
# The works' ratios of this run, for "quick record".
results="$work/results.txt"
: >"$results"

lib="$bin/bench_library"
ex="$bin/bench_expand"
jb="$bin/bench_job"

# The counts of the quick run, before any timing (they run several at a
# time: load does not move them), one line a work in $counts. Each counted
# work has a folder of its own, $work/counted/<work>, holding a copy of the
# program folder as no run has yet changed it, and what the work writes.
counts="$work/counts.txt"
: >"$counts"
if [ "$mode" = quick ]; then
  count_list="$work/counts.list"
  : >"$count_list"
  # count <work> <command> [writes]: the command as its row times it (a
  # program and its arguments, no shell); {dir} stands for the work's own
  # folder. With "writes", the bytes and syncs of the files it writes in
  # that folder are counted too.
  count() {
    local dir="$work/counted/$1"
    mkdir -p "$dir"
    cp -r "$work/program" "$dir/program"
    printf '%s\t%s\t%s\n' "$1" "${3:+$dir}" "TRL_BENCH_PROGRAM_DIR=$dir/program ${2//\{dir\}/$dir}" >>"$count_list"
  }
  count "expand-library-$expand_n" "$lib $expand_n"
  count "expand-builtin-$expand_n" "$ex builtin $expand_n"
  count "expand-bridge-$expand_n" "$ex bridge $expand_n"
  count "genrun-builtin-$gen_n" "$jb genrun builtin $gen_n"
  count "genrun-library-$gen_n" "$jb genrun library $gen_n"
  count "open-$plates-plates" "$jb open $work/job.tlv"
  count "save-$plates-plates" "$jb open-save $work/job.tlv {dir}/saved.tlv" writes
  count "spool-$plates-plates" "$jb open-spool $work/job.tlv {dir}/job.spl" writes
  count "code128-$codes128" "$bin/bench_barcode code128 $work/codes128.txt"
  count "pdf417-$codes" "$bin/bench_barcode pdf417 $work/codes.txt"
  count "draw-pdf-$draw_n" "$jb draw-pdf $work/draw.tlv {dir}/draw.pdf"
  count "draw-image-$draw_n" "$jb draw-image $work/draw.tlv"
  count "view-genrun-$tab_plates-plates" "$bin/bench_window genrun-bound $tab_plates"
  count "view-gencommand-$tab_plates-plates" "$bin/bench_window gencommand $tab_plates"
  count "view-open-$plates-plates" "$bin/bench_window open-view $work/job.tlv"
  count "start-xvfb" "DISPLAY=$display QT_QPA_PLATFORM=xcb $bin/bench_window start"
  count "start-idle-xvfb" "DISPLAY=$display QT_QPA_PLATFORM=xcb $bin/bench_window idle"
  count_start=$(date +%s)
  if ! python3 "$measure_py" count "$count_list" "$counts" "$jobs"; then broken=1; fi
  echo "bench: $(wc -l <"$counts") works counted in $(($(date +%s) - count_start)) s"
fi

# Peak resident memory of the last trial, in MiB.
peak_mib() {
  awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt"
}

# One run under the time limit, which also warms the caches and measures
# the peak memory; false when it fails or takes longer. After a run longer
# than ten seconds the command is measured twice without warm-up.
slow_runs=""
trial_status=0
trial() {
  local start end
  start=$(date +%s%N)
  trial_status=0
  /usr/bin/time -v -o "$work/time.txt" timeout "$limit" bash -c "$1" >/dev/null 2>"$work/trial.err" ||
    trial_status=$?
  if [ "$trial_status" -ne 0 ]; then return 1; fi
  end=$(date +%s%N)
  if [ $(((end - start) / 1000000)) -gt 10000 ]; then slow_runs=yes; fi
}

# The commands given measured in rounds, results in the JSON file $1.
measure() {
  local json="$1"
  shift
  local status=0
  if [ -n "$slow_runs" ]; then
    python3 "$measure_py" measure "$json" 2 0 "$@" || status=$?
  else
    python3 "$measure_py" measure "$json" "$runs" "$warmup" "$@" || status=$?
  fi
  slow_runs=""
  return "$status"
}

# pair <work> <goal> <ours> <peer> [<start of both> | <start of ours> <start of peer>]
# With peer_scale=<k> set for the call, the peer command does k times the
# peer's work.
# With note=<text> set for the call, the line ends with what each side draws
# where the two differ; with what=<text>, with what the work times where it
# leaves out part of a user's command. With clock=wall set for the call, a
# quick run takes the elapsed time of this work, as the full run does. In
# the quick run the line ends with the work's counts.
pair() {
  local name="$1" goal="$2" ours="$3" peer="$4" base="${5:-}" peer_base="${6:-}"
  total=$((total + 1))
  slow_runs=""
  if ! trial "$peer" || ! trial "$ours"; then
    if [ "$trial_status" -eq 124 ]; then
      echo "$name ours=over-${limit}s peer=- ratio=- peak=- goal=$goal"
    else
      echo "$name ours=failed peer=- ratio=- peak=- goal=$goal"
      grep -v propagateSizeHints "$work/trial.err" | tail -5 | sed 's/^/  /'
    fi
    broken=1
    return
  fi
  local peak
  peak="$(peak_mib)"
  local commands=("$ours" "$peer")
  if [ -n "$base" ]; then commands+=("$base"); fi
  if [ -n "$peer_base" ]; then commands+=("$peer_base"); fi
  local o="" p="" r=""
  if measure "$work/run.json" "${commands[@]}"; then
    read -r o p r < <(python3 "$measure_py" pair "${peer_scale:-1}" "${clock:-wall}" "$work/run.json") || true
  fi
  if [ -z "$r" ]; then
    echo "$name ours=failed peer=- ratio=- peak=$peak goal=$goal"
    broken=1
    return
  fi
  local counted
  counted="$(python3 "$measure_py" counted "$limits_file" "$counts" "$name")"
  echo "$name ours=$o peer=$p ratio=$r peak=$peak goal=$goal${counted:+ $counted}${note:+ drawn: $note}${what:+ times: $what}"
  echo "$name $r $goal" >>"$results"
  if python3 -c "import sys; sys.exit(0 if float('$r') <= float('$goal') else 1)"; then
    within=$((within + 1))
  elif [ "$r" = inf ]; then
    # The peer added no time above its start in this run (its work is within
    # the noise of the start), so there is no ratio to judge.
    echo "bench: $name peer adds no measurable time above its start; not judged in this run" >&2
  fi
}

# scale <path> <command with {N} or {K}> <N>: the times at N, 2N and 4N
# ({K} stands for 1, 2 and 4) less the time at a tiny size ({N} 2, {K} 0:
# about the program's start), and the growth of each doubling (2.0 is
# linear).
scale() {
  local name="$1" command="$2" n="$3"
  local c0="${command//\{N\}/2}" c1="${command//\{N\}/$n}" c2="${command//\{N\}/$((2 * n))}"
  local c4="${command//\{N\}/$((4 * n))}"
  c0="${c0//\{K\}/0}"; c1="${c1//\{K\}/1}"; c2="${c2//\{K\}/2}"; c4="${c4//\{K\}/4}"
  slow_runs=""
  if ! trial "$c4"; then
    echo "scale $name n=$n,$((2 * n)),$((4 * n)) failed-or-over-${limit}s (status $trial_status)"
    return
  fi
  local t1="" t2="" t4="" g1="" g2=""
  if measure "$work/scale.json" "$c0" "$c1" "$c2" "$c4"; then
    read -r t1 t2 t4 g1 g2 < <(python3 "$measure_py" scale "$work/scale.json" $clock) || true
  fi
  echo "scale $name n=$n,$((2 * n)),$((4 * n)) t=$t1,$t2,$t4 growth=x$g1,x$g2"
}

# floor <name> <ours> <floor> <start of ours> <start of floor>: our work
# against a floor program of the same work, each above its start (printed,
# not judged: a floor says how far a layout could go, not what a peer does).
floor() {
  local name="$1" ours="$2" low="$3" base="$4" low_base="$5"
  slow_runs=""
  if ! trial "$low" || ! trial "$ours"; then
    echo "floor $name failed (status $trial_status)"
    return
  fi
  local o="" p="" r=""
  if measure "$work/floor.json" "$ours" "$low" "$base" "$low_base"; then
    read -r o p r < <(python3 "$measure_py" pair 1 "${clock:-wall}" "$work/floor.json") || true
  fi
  # A floor no longer than its one-marker base is lost in the noise of the
  # machine: its ratio would mean nothing.
  if [[ "$p" == -* || "$r" == inf ]]; then r="none (the floor is within the noise)"; fi
  echo "floor $name ours=$o floor=$p ratio=$r"
}

# The expansions deliver exactly the peer's texts, or their times mean nothing.
for command in "$lib 100000" "$ex builtin 100000" "$ex bridge 100000"; do
  if ! cmp -s <(bash -c "$command") <(seq 1 100000 | sed 's/^/X1-/'); then
    echo "bench: $command writes other texts than its peer" >&2
    broken=1
  fi
done
pair "expand-library-$expand_n" 1 "$lib $expand_n" "seq 1 $expand_n | sed 's/^/X1-/'"
pair "expand-builtin-$expand_n" 1 "$ex builtin $expand_n" "seq 1 $expand_n | sed 's/^/X1-/'"
pair "expand-bridge-$expand_n" 1.05 "$ex bridge $expand_n" "$ex library $expand_n"
# The run against the expansion alone, each above its own start.
# The expansion alone takes a few milliseconds: the peer makes it forty
# times over. The generator window's whole command is view-gencommand.
run_only="the run alone; the generator window's command also compares the job before and after and redraws (view-gencommand)"
what="$run_only" peer_scale=40 pair "genrun-builtin-$gen_n" 3 "$jb genrun builtin $gen_n" "$ex builtin $gen_n 40" \
  "$jb genrun builtin 2" "$ex builtin 2"
what="$run_only" peer_scale=40 pair "genrun-library-$gen_n" 3 "$jb genrun library $gen_n" "$ex library $gen_n 40" \
  "$jb genrun library 2" "$ex library 2"
# cat copies the job's bytes in milliseconds: it copies them as many times
# as make about 512 MiB.
job_bytes=$(($(stat -c %s "$work/job.tlv") + $(stat -c %s "$work/job.TGN")))
copies=$(((512 * 1024 * 1024 + job_bytes - 1) / job_bytes))
cat_copies=""
for _ in $(seq 1 "$copies"); do cat_copies+=" $work/job.tlv $work/job.TGN"; done
peer_scale=$copies pair "open-$plates-plates" 3 "$jb open $work/job.tlv" "cat$cat_copies" \
  "$jb open $work/scale0.tlv" "cat $work/scale0.tlv $work/scale0.TGN"
# The floors of the run and the open: the same allocations, of the same
# sizes and in the same order, each block written once (and for the open
# the same bytes read), with nothing else of the work; and the run's
# markers in a compact store (fixed records and one buffer of characters).
fl="$bin/bench_floor"
"$fl" record "$work/genrun.log" genrun builtin "$gen_n" 2>/dev/null
"$fl" record "$work/genrun2.log" genrun builtin 2 2>/dev/null
"$fl" record "$work/open.log" open "$work/job.tlv" 2>/dev/null
"$fl" record "$work/open0.log" open "$work/scale0.tlv" 2>/dev/null
floor "genrun-builtin-$gen_n-allocations" "$jb genrun builtin $gen_n" "$fl replay $work/genrun.log" \
  "$jb genrun builtin 2" "$fl replay $work/genrun2.log"
floor "genrun-builtin-$gen_n-compact-store" "$jb genrun builtin $gen_n" "$fl compact $gen_n" \
  "$jb genrun builtin 2" "$fl compact 2"
floor "open-$plates-plates-allocations" "$jb open $work/job.tlv" \
  "$fl replay $work/open.log $work/job.tlv $work/job.TGN" "$jb open $work/scale0.tlv" \
  "$fl replay $work/open0.log $work/scale0.tlv $work/scale0.TGN"
# The save and the spool wait for the disk: elapsed time in either run.
clock=wall pair "save-$plates-plates" 1 "$jb open-save $work/job.tlv $work/saved.tlv" "$jb open-open $work/job.tlv" \
  "$jb open $work/job.tlv"
clock=wall pair "spool-$plates-plates" 1.5 "$jb open-spool $work/job.tlv $work/job.spl" "$jb open-open $work/job.tlv" \
  "$jb open $work/job.tlv"
# zint makes its PDF417 symbols with the data columns and error correction
# level of ours (5 columns, level 0), and the symbols of both sides decode
# to the same texts (zxing-cpp), so that both do the same work.
pdf417_options="--cols=5 --secure=0"
head -n 10 "$work/codes.txt" >"$work/decode.txt"
while IFS= read -r text; do
  "$bin/bench_barcode" image pdf417 "$text" "$work/ours417.pgm"
  zint -b 55 $pdf417_options -d "$text" -o "$work/peer417.png"
  for image in ours417.pgm peer417.png; do
    decoded="$(ZXingReader "$work/$image" | sed -n 's/^Text: *"\(.*\)"$/\1/p' || true)"
    if [ "$decoded" != "$text" ]; then
      echo "bench: the PDF417 symbol $image of $text decodes to \"$decoded\"" >&2
      broken=1
    fi
  done
done <"$work/decode.txt"
for symbology in code128:20:codes128:$codes128 pdf417:55:codes:$codes; do
  IFS=: read -r name number texts count <<<"$symbology"
  options=""
  if [ "$name" = pdf417 ]; then options="$pdf417_options"; fi
  pair "$name-$count" 0.5 "$bin/bench_barcode $name $work/$texts.txt" \
    "zint --batch --dump -b $number $options -i $work/$texts.txt" \
    "$bin/bench_barcode $name $work/code.txt" "zint --batch --dump -b $number $options -i $work/code.txt"
done
# Each side's run of draw_n markers above its run of one: the cost of the
# labels, not of the two programs' starts.
note="ours: the plate's outline picture, the strip's outline picture and the field texts; peer: framed texts" \
  pair "draw-pdf-$draw_n" 0.2 "$jb draw-pdf $work/draw.tlv $work/draw.pdf" \
  "glabels-3-batch -o $work/peer.pdf -i $work/draw.csv $work/markers.glabels" \
  "$jb draw-pdf $work/draw1.tlv $work/draw1.pdf" \
  "glabels-3-batch -o $work/peer1.pdf -i $work/draw1.csv $work/markers.glabels"
note="ours: the plate's outline picture, the strip's outline picture and the field texts; peer: framed cells and texts" \
  pair "draw-image-$draw_n" 1.1 "$jb draw-image $work/draw.tlv" \
  "$bin/bench_paint_peer $img_w $img_h $per_plate $draw_n"
# In the running program: what the run or the open adds to the started,
# idle main window, timed by the program itself from the idle window to the
# end of the work (the start's own threads vary by more than these works
# take).
what="the run into a job the view shows and one paint; the generator window's command also compares the job before and after and redraws its row list (view-gencommand)" \
  pair "view-genrun-$tab_plates-plates" 1.2 "$bin/bench_window genrun-bound $tab_plates" \
  "$bin/bench_window genrun-unbound $tab_plates"
# The generator window's run command as a user starts it, on the same job
# shown with the generator window open: the job's texts kept before the run
# and compared after it, the run, the plate view and the row list redrawn;
# against the run on a job no view is bound to.
pair "view-gencommand-$tab_plates-plates" 1.5 "$bin/bench_window gencommand $tab_plates" \
  "$bin/bench_window genrun-unbound $tab_plates"
pair "view-open-$plates-plates" 1.5 "$bin/bench_window open-view $work/job.tlv" \
  "$bin/bench_window open-alone $work/job.tlv"

# The start under the private X server.
DISPLAY="$display" QT_QPA_PLATFORM=xcb pair "start-xvfb" 1.2 "$bin/bench_window start" "$bin/bench_window_peer"
# The start to the idle main window: its remaining windows made and the
# first new-job prompt gone, against the same bare window.
DISPLAY="$display" QT_QPA_PLATFORM=xcb pair "start-idle-xvfb" 1.2 "$bin/bench_window idle" "$bin/bench_window_peer"

# Memory: a million texts through the library stay flat.
total=$((total + 1))
trial "$lib 1000000" || true
peak="$(peak_mib)"
echo "memory expand-library-1000000 peak=$peak limit=30"
if python3 -c "import sys; sys.exit(0 if float('$peak') < 30 else 1)"; then within=$((within + 1)); fi
# Memory: what a marker of a generator run of a million markers takes, above
# the peak of the same program's run of two markers (its start: libraries,
# Qt, the catalogue), then the whole process's peak, start included
# (printed, not judged).
if trial "$jb genrun builtin 2" && start_peak="$(peak_mib)" && trial "$jb genrun builtin 1000000"; then
  peak="$(peak_mib)"
  per_marker="$(python3 -c "print(f'{($peak - $start_peak) * 1048576 / 1000000:.0f}')")"
  echo "memory genrun-builtin-1000000 bytes-per-marker=$per_marker (above the started program's $start_peak MiB)"
  echo "memory genrun-builtin-1000000 peak=$peak (the whole process, its start included)"
  "$bin/bench_floor" compact 1000000
else
  echo "memory genrun-builtin-1000000 failed-or-over-${limit}s (status $trial_status)"
fi

# Growth of the paths that append plates or rebuild lists (printed, not
# held to a bound). The spool's in elapsed time, as its row.
scale "genrun" "$jb genrun builtin {N}" "$scale_run"
scale "open" "$jb open $work/scale{K}.tlv" "$scale_plates"
clock="" scale "spool" "$jb open-spool $work/scale{K}.tlv $work/scale.spl" "$scale_plates"
scale "tabs-counting" "$jb tabs {N}" "$scale_tabs"
# The calls the counting tab bar received: 2.0 a doubling when the view
# follows the plates at a constant cost each.
adds=()
for k in 1 2 4; do adds+=("$("$jb" tabs $((scale_tabs * k)) 2>&1 >/dev/null | awk '/^tabs:/ { print $2 }')"); done
echo "scale tabs-calls n=$scale_tabs,$((2 * scale_tabs)),$((4 * scale_tabs)) calls=${adds[0]},${adds[1]},${adds[2]}" \
  "growth=x$(python3 -c "print(f'{${adds[1]}/max(1,${adds[0]}):.2f},x{${adds[2]}/max(1,${adds[1]}):.2f}')")"

echo "bench: $within of $total within goal"
if [ "$mode" = quick ]; then
  over=0
  python3 "$measure_py" gate "$limits_file" "$counts" || over=1
  if [ "$record" = record ] && [ "$broken" -eq 0 ]; then
    python3 "$measure_py" record "$limits_file" "$results" "$counts"
    echo "bench: $limits_file rewritten from this run"
  elif [ "$broken" -ne 0 ]; then
    echo "bench: a work failed to run or its texts differ from its peer's (above)" >&2
    exit 1
  elif [ "$over" -ne 0 ]; then
    echo "bench: a count is over 1.5 times the one recorded, or has none recorded (above)" >&2
    # TRL_BENCH_REPORT_ONLY: the counts are printed, a work that fails to run
    # still fails, a count over its record does not.
    if [ -z "${TRL_BENCH_REPORT_ONLY:-}" ]; then exit 1; fi
  fi
fi
