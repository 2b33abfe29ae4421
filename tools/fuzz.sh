#!/usr/bin/env bash
# Fuzzes every reader of outside bytes with libFuzzer in its own tree,
# build-fuzz/, built with clang and AddressSanitizer/UBSan: the scans (STL,
# OBJ, VRML, Lcf), drawings (.Vec), soft and rigid script records, option,
# help-link and size tables, settings files and name lists, scanner settings
# and drop files, texture preparation and the job archive import
# (fuzz/README.md).
#   tools/fuzz.sh SECONDS          each target runs SECONDS, all at once
#   tools/fuzz.sh --seeds SECONDS  each target runs SECONDS from its seeds
#                                  alone, as many at once as there are cores
# The seed corpus comes from the test generators, the program's writers
# (fuzz_seeds), fuzz/seeds/ and the demo's and tests' own files; what a run
# finds is kept in build-fuzz/corpus/<reader>/ for the next run, crashes and
# hangs in build-fuzz/findings/<reader>/, each run's log in build-fuzz/logs/.
# A run --seeds (CI's) starts from the seeds alone and keeps its corpus,
# findings and logs in build-fuzz/seed-run/, which the next such run clears.
# Exits non-zero when a target does not build, cannot start or found
# something.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: tools/fuzz.sh [--seeds] SECONDS"
from_seeds=0
if [ "${1:-}" = "--seeds" ]; then
  from_seeds=1
  shift
fi
seconds="${1:?$usage}"
readers=(stl obj vrml lcf vec soft_record rigid_record tables config scanner texprepare archive)
# The longest input a target is given: 16 KB unless named here. A drawing's
# cost is in its tables, which only long files fill (tens of thousands of
# layers), so the vec target takes inputs up to 1 MB.
declare -A max_len=(
  [vec]=1048576
)
# Hand-made files the tests and the demo read, as further seeds.
declare -A extra_seeds=(
  [tables]="tools/demo-home"
  [texprepare]="tests/scan_intake/fixtures"
  [vrml]="tests/scan_intake/fixtures"
)

bash tools/install-deps.sh

build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz_seeds" "$seeds"

# Where this run keeps what it finds, and how many targets run at once: a
# run from the seeds alone gives each target a core, so that no input of
# theirs waits for the processor past the hang limit on a small machine.
run="$build"
at_once=${#readers[@]}
if [ "$from_seeds" = 1 ]; then
  run="$build/seed-run"
  rm -rf "$run"
  at_once=$(nproc)
fi
mkdir -p "$run/logs"

declare -A reader_of=()
failed=()
running=0
# Waits for one target to end, notes it when it failed, and removes what it
# left in the temporary folders: the working folder of one that stopped on a
# finding, the scan readers' scratch files.
reap() {
  local pid=""
  if ! wait -n -p pid; then
    failed+=("${reader_of[$pid]}")
  fi
  rm -rf /dev/shm/solvane-fuzz-"$pid"-* "${TMPDIR:-/tmp}"/solvane-fuzz-"$pid"-*
  running=$((running - 1))
}

for r in "${readers[@]}"; do
  mkdir -p "$run/corpus/$r" "$run/findings/$r"
  # -timeout: one input taking longer is a hang; -rss_limit_mb: a file must
  # never make a reader take gigabytes.
  mkdir -p "$seeds/$r"
  corpora=("$run/corpus/$r" "$seeds/$r")
  [ -d "fuzz/seeds/$r" ] && corpora+=("fuzz/seeds/$r")
  [ -n "${extra_seeds[$r]:-}" ] && corpora+=("${extra_seeds[$r]}")
  while [ "$running" -ge "$at_once" ]; do reap; done
  "$build/fuzz_$r" "${corpora[@]}" \
      -max_total_time="$seconds" -max_len="${max_len[$r]:-16384}" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$run/findings/$r/" \
      >"$run/logs/$r.log" 2>&1 &
  reader_of[$!]=$r
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do reap; done

status=0
[ ${#failed[@]} -eq 0 ] || status=1

# A target that stopped (a finding, or it could not start) has no "Done"
# line; its row shows what its log holds.
stat_of() { grep -o "$1" "$2" | awk "{print \$$3}" | tail -1 || true; }
printf '| reader | minutes | executions | execs/s | corpus | findings |\n|---|---:|---:|---:|---:|---:|\n'
for r in "${readers[@]}"; do
  log="$run/logs/$r.log"
  runs=$(stat_of 'stat::number_of_executed_units:[[:space:]]*[0-9]*' "$log" 2)
  rate=$(stat_of 'stat::average_exec_per_sec:[[:space:]]*[0-9]*' "$log" 2)
  corpus=$(find "$run/corpus/$r" -type f | wc -l)
  found=$(find "$run/findings/$r" -type f | wc -l)
  ran=$(stat_of 'Done [0-9]* runs in [0-9]* second' "$log" 5)
  printf '| %s | %s | %s | %s | %s | %s |\n' "$r" "$(awk "BEGIN{printf \"%.1f\", ${ran:-0}/60}")" \
      "${runs:-?}" "${rate:-?}" "$corpus" "$found"
  if [ "$found" -gt 0 ]; then
    status=1
  fi
done
# What stopped a target, where a reader of the output (CI's log) sees it.
# libFuzzer's progress lines and the sanitizer's shadow-byte map left out.
for r in "${failed[@]}"; do
  echo "fuzz: $r stopped; from $run/logs/$r.log:" >&2
  awk '/^(INFO:|#[0-9]+[[:space:]])/ { next }
       /^Shadow bytes around/ { map = 1 }
       /^==[0-9]+==ABORTING/ { map = 0 }
       !map' "$run/logs/$r.log" | head -n 120 >&2
  for f in "$run/findings/$r"/*; do
    if [ -e "$f" ]; then echo "fuzz: replay with $build/fuzz_$r $f" >&2; fi
  done
done
exit "$status"
