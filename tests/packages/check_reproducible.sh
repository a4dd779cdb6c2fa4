#!/usr/bin/env bash
# Builds the packages once more, from a clone of the checkout in another
# folder, under another umask, time zone and locale, and checks that the
# clone's build writes exactly the three packages and that each is byte for
# byte the one in PACKAGES, the checkout's own build (cmake --workflow
# --preset package, which ./test runs just before).
#   check_reproducible.sh CHECKOUT PACKAGES SCRATCH
# The clone holds the checkout's tracked files as they are now, committed or
# not; files never added to git are not in it, so a package that depends on
# one differs. SOURCE_DATE_EPOCH, when set, reaches both builds alike. SCRATCH
# is emptied first and removed when the check passes.
set -euo pipefail
checkout=$(realpath "$1")
packages=$(realpath "$2")
scratch=$(realpath -m "$3")
rm -rf "$scratch"
mkdir -p "$scratch"

# A commit of the working tree as it is, without touching it or its stash.
revision=$(git -C "$checkout" stash create)
revision=${revision:-$(git -C "$checkout" rev-parse HEAD)}

clone=$scratch/second/clone/of/daxie
git clone --quiet --shared --no-checkout "$checkout" "$clone"
git -C "$clone" checkout --quiet --detach "$revision"
started=$SECONDS
if ! (cd "$clone" && umask 077 && TZ=Asia/Shanghai LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
    nice cmake --workflow --preset package > "$scratch/clone.log" 2>&1); then
    echo "FAIL the packages of the clone did not build:"
    tail -30 "$scratch/clone.log"
    exit 1
fi
echo "(the clone's packages: $((SECONDS - started)) s in $clone)"

status=0
version=$(sed -n 's/^project(daxie VERSION \([0-9.]*\).*/\1/p' "$checkout/CMakeLists.txt")
arch=$(dpkg --print-architecture)
wanted="daxie-$version-win64-setup.exe daxie-$version-win64.zip daxie_${version}_$arch.deb "
for folder in "$packages" "$clone/build/packages"; do
    found=$(cd "$folder" && ls -A | LC_ALL=C sort | tr '\n' ' ')
    if [[ $found != "$wanted" ]]; then
        echo "FAIL $folder holds: $found; wants: $wanted"
        status=1
    fi
done
for file in "$packages"/*; do
    name=$(basename "$file")
    if cmp -s "$file" "$clone/build/packages/$name"; then
        echo "ok   $name is the same in both builds"
    else
        echo "FAIL $name differs from the clone's: $(cmp "$file" "$clone/build/packages/$name" 2>&1 | head -1)" \
            "(the checkout's packages are rebuilt by cmake --workflow --preset package)"
        status=1
    fi
done
if ((status == 0)); then
    rm -rf "$scratch"
fi
exit "$status"
