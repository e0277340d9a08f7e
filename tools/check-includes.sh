#!/bin/sh
# Includes point down: the pages reach the editor only through the interfaces in core/, the core and
# the engine draw nothing, and presets/ sits below the pages. Prints every include that points up and
# exits 1 when there is one.
#
# usage: tools/check-includes.sh [source root]

root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# folder(s) | folders they must not include
rules='grid patterns fxpanels|editor
core engine|laf editor patterns fxpanels presets
presets|editor grid patterns fxpanels
laf|editor grid patterns fxpanels presets'

found=$(echo "$rules" | while IFS='|' read -r from to; do
    pattern=$(echo "$to" | sed 's/ /|/g')
    for dir in $from; do
        [ -d "$dir" ] || continue
        grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]+[\"<]($pattern)/" "$dir"
    done
done)

if [ -n "$found" ]; then
    echo "Includes that point up:"
    echo "$found"
    exit 1
fi
echo "Includes point down."
