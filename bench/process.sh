#!/usr/bin/env bash
# Whole processes side by side: a bare Qt Widgets window, `tessaro-cli run` of the Volumenstrom
# example and `tessaro-cli report` of the Mechanik example to PDF. Prints median wall time, peak
# memory (from /usr/bin/time -v) and the ratios to the bare window. Run on demand:
#   bench/process.sh [RUNS]        (default 10; the build folder is build/)
# The three are run in turns, round after round, so a change in the machine's load hits all of them.
set -euo pipefail
source "$(dirname "$0")/../tools/setup-common.sh"
runs="${1:-10}"
ensure_packages "$root_dir/tools/packages-build.txt"
command -v /usr/bin/time >/dev/null 2>&1 || ensure_packages <(echo time)
build_tree "$root_dir/build" >/dev/null

cli="$root_dir/build/Tessaro/tessaro-cli"
bare="$root_dir/build/bench/cli/bench_bare_window"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" QT_QPA_PLATFORM=offscreen

run_args=(run FrameVolumenstrom set:nVSmax=1000 set:nVSmin=800 set:nDichte=1,29 set:pDruckMax=5
  set:pDruckMin=3 set:pTempMax=80 set:pTempMin=20 enter:pTempMin)
report_args=(report FrameMechanik "open:$work/Projekt.tsr" click:BtnBerechnen --pdf "$work/Mechanik.pdf")
"$cli" run FrameMechanik "set:nOProfil=V 150" set:nOWerkstoff=1.4571 "set:nSProfil=T 300" \
  set:nSWerkstoff=1.4301 set:nASS=24 set:nASR=3 set:nBSR=10 set:nAD1=219,1 set:nAD2=219,1 \
  set:nLaenge=1000 set:nSW=0,5 set:nTemp=120 set:nDruck=6 click:BtnBerechnen "save:$work/Projekt.tsr" \
  >/dev/null 2>&1

# One process: appends "milliseconds kilobytes" to the named file.
measure() {
  local out="$1"; shift
  local start end
  start=$(date +%s%N)
  if ! /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1; then
    echo "failed: $*" >&2
    exit 1
  fi
  end=$(date +%s%N)
  local kb
  kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
  echo "$(( (end - start) / 1000 )) $kb" >>"$work/$out"
}

for ((i = 0; i < runs; i++)); do
  measure bare "$bare"
  measure run "$cli" "${run_args[@]}"
  measure report "$cli" "${report_args[@]}"
done

# Median wall time in ms and peak memory in MB of one file.
figures() {
  sort -n "$work/$1" | awk '{ us[NR] = $1; if ($2 > kb) kb = $2 }
    END { m = (NR % 2) ? us[(NR + 1) / 2] : (us[NR / 2] + us[NR / 2 + 1]) / 2
          printf "%.1f %.1f\n", m / 1000, kb / 1024 }'
}
read -r bare_ms bare_mb < <(figures bare)
read -r run_ms run_mb < <(figures run)
read -r report_ms report_mb < <(figures report)

verdict() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g ? "met" : "missed") }'; }
run_ratio=$(awk -v a="$run_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", a / b }')
report_ratio=$(awk -v a="$report_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", a / b }')
printf '%-26s median %7.1f ms  peak %5.1f MB\n' "bare Qt window" "$bare_ms" "$bare_mb"
printf '%-26s median %7.1f ms  peak %5.1f MB  ratio %s (goal 2.5: %s)  memory (goal 60 MB: %s)\n' \
  "run Volumenstrom" "$run_ms" "$run_mb" "$run_ratio" "$(verdict "$run_ratio" 2.5)" "$(verdict "$run_mb" 60)"
printf '%-26s median %7.1f ms  peak %5.1f MB  ratio %s (goal 2.5: %s)  memory (goal 60 MB: %s)\n' \
  "report Mechanik to PDF" "$report_ms" "$report_mb" "$report_ratio" "$(verdict "$report_ratio" 2.5)" \
  "$(verdict "$report_mb" 60)"
echo "($runs runs each, in turns)"
