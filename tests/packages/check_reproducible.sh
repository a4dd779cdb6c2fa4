#!/usr/bin/env bash
# Builds the packages twice, from two clones of the checkout in different
# folders, under different umasks, time zones and locales but the same
# SOURCE_DATE_EPOCH, and checks that each run writes exactly the three
# packages and that they are byte for byte the same.
#   check_reproducible.sh CHECKOUT SCRATCH
# The clones hold the checkout's tracked files as they are now, committed or
# not (files never added to git are not in them). SCRATCH is emptied first
# and removed when the check passes.
set -euo pipefail
checkout=$(realpath "$1")
scratch=$(realpath -m "$2")
rm -rf "$scratch"
mkdir -p "$scratch"

# A commit of the working tree as it is, without touching it or its stash.
revision=$(git -C "$checkout" stash create)
revision=${revision:-$(git -C "$checkout" rev-parse HEAD)}
epoch=$(git -C "$checkout" log -1 --format=%ct "$revision")

# build NAME FOLDER UMASK TZ LANG
build() {
    local name=$1 folder=$2
    git clone --quiet --shared --no-checkout "$checkout" "$folder"
    git -C "$folder" checkout --quiet --detach "$revision"
    local started=$SECONDS
    if ! (cd "$folder" && umask "$3" && TZ=$4 LANG=$5 LC_ALL=$5 SOURCE_DATE_EPOCH=$epoch \
        nice cmake --workflow --preset package > "$scratch/$name.log" 2>&1); then
        echo "FAIL the packages of clone $name did not build:"
        tail -30 "$scratch/$name.log"
        exit 1
    fi
    echo "(clone $name: $((SECONDS - started)) s in $folder)"
}
build a "$scratch/a/daxie" 022 UTC C.UTF-8
build b "$scratch/second/clone/of/daxie" 077 Asia/Shanghai zh_CN.UTF-8

status=0
for clone in a/daxie second/clone/of/daxie; do
    found=$(cd "$scratch/$clone/build/packages" && ls -A | LC_ALL=C sort | tr '\n' ' ')
    version=$(sed -n 's/^project(daxie VERSION \([0-9.]*\).*/\1/p' "$scratch/$clone/CMakeLists.txt")
    arch=$(dpkg --print-architecture)
    wanted="daxie-$version-win64-setup.exe daxie-$version-win64.zip daxie_${version}_$arch.deb "
    if [[ $found != "$wanted" ]]; then
        echo "FAIL $clone/build/packages holds: $found; wants: $wanted"
        status=1
    fi
done
for file in "$scratch"/a/daxie/build/packages/*; do
    name=$(basename "$file")
    if cmp -s "$file" "$scratch/second/clone/of/daxie/build/packages/$name"; then
        echo "ok   $name is the same in both builds"
    else
        echo "FAIL $name differs between the builds: $(cmp "$file" "$scratch/second/clone/of/daxie/build/packages/$name" 2>&1 | head -1)"
        status=1
    fi
done
if ((status == 0)); then
    rm -rf "$scratch"
fi
exit "$status"
