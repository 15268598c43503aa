#!/usr/bin/env bash
# Builds the engine, analyses every project of examples/ in build/example/, and names the pages to open.
source "$(dirname "$0")/common.sh"

scripts/build.sh
engine=$PWD/build/korvcore

# The engine writes beside the project, and its pages look for the viewer in the working folder.
rm -rf build/example
mkdir -p build/example
cp examples/* viewer/* build/example/
cd build/example

echo
for project in *.kvp; do
    name=${project%.kvp}
    if ! "$engine" "$project" "$name.kvs" run_silent >/dev/null; then
        echo "The run of $project failed: see $PWD/$name.res/Korvanel_log.txt" >&2
        exit 1
    fi
    sed -n 's/^ *Title="\(.*\)"/\1/p' "$project"
    echo "    $PWD/$name.res/${name}_main.htm"
done
echo
echo "Open any of these pages in a browser."
