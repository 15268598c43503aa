#!/usr/bin/env bash
# scripts/bench.sh [NAME...]: times the standard workloads of bench/make_workloads.py, or the named ones.
# Their input and results stay in build/bench/.
source "$(dirname "$0")/common.sh"

require python3 time
scripts/build.sh >&2
rm -rf build/bench
python3 bench/make_workloads.py build/bench "$@"
cd build/bench

status=0
printf '%-18s %8s %8s %8s\n' workload seconds 'CPU s' 'peak MB'
for project in *.kvp; do
    name=${project%.kvp}
    note=
    if ! /usr/bin/time -q -f '%e %U %S %M' -o "$name.time" \
        ../korvcore "$project" "$name.kvs" run_silent >"$name.out"; then
        note="  FAILED: see build/bench/$name.res/Korvanel_log.txt"
        status=1
    fi
    awk -v name="$name" -v note="$note" \
        '{ printf "%-18s %8.2f %8.2f %8.0f%s\n", name, $1, $2 + $3, $4 / 1024, note }' "$name.time"
done
exit $status
