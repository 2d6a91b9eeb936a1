#!/usr/bin/env bash
# Fails when code compares or passes an element type as a bare number instead of naming it with ElementType
# (game/world/ElementType.hpp), e.g. "getIdType() == 5" or "createAndAddElement(3, 0, ...)". The numbers themselves
# live in that one enum; everything else says which type it means.
set -u
root=$1
calls='createAndAddElement|createElementInstance|getFileNameFromElementType|getNbSubTypesFromElementType|countElementsOfType|withEntry|oneEntryLevel|appendElement\(bytes,'
patterns=(
    "getIdType\(\)[[:space:]]*[!=<>]=?[[:space:]]*[0-9]"
    "[0-9]u?[[:space:]]*[!=]=[[:space:]]*[A-Za-z_>.-]*getIdType\(\)"
    "\.idType[[:space:]]*[!=]=[[:space:]]*[0-9]"
    "(${calls})\([[:space:]]*[0-9]"
    "(${calls})\([[:space:]]*$"
    "const unsigned int [A-Za-z]*(TypeNumber|[^b]Type)[[:space:]]*=[[:space:]]*[0-9]"
    "const unsigned int type[A-Z][A-Za-z0-9]*[[:space:]]*=[[:space:]]*[0-9]"
    "getIdType\(\),[[:space:]]*[0-9]"
)
status=0
for pattern in "${patterns[@]}"; do
    found=$(grep -rnE "$pattern" "$root/game" "$root/tools" "$root/tests" --include='*.cpp' --include='*.hpp')
    if [ -n "$found" ]; then
        echo "bare element type numbers (name them with ElementType):"
        echo "$found"
        status=1
    fi
done
[ $status -eq 0 ] && echo "no bare element type number in game, tools or tests"
exit $status
