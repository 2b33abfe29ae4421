#!/usr/bin/env bash
# Fails when a C++ file of the tree is not in the house style (.clang-format),
# a function of ours is not named by the README's rule for names, or nothing
# calls it.
#   tools/check-format.sh        list the files clang-format would change
# Mend them with: clang-format -i <files>
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

mapfile -t files < <(git ls-files '*.cpp' '*.h')
bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    bad+=("$f")
  fi
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: not in the house style (clang-format -i to mend):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
# Our own functions are camelCase. A capitalised function keeps its name only
# when the name was given to it (tools/given-names.txt), so that a reader
# finds it under the name its window, control or procedure was given;
# constructors and short all-capital names (UI) are not the rule's.
mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                                    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
given=$(grep -vE '^(#|$)' tools/given-names.txt)
capitalised=$(perl tools/function-names.pl "${sources[@]}" |
              awk -F'\t' '$1 ~ /^[A-Z]/ && $1 !~ /^[A-Z0-9_]+$/ { print $1 }' | sort -u)
misnamed=$(grep -vxF -f <(printf '%s\n' "$given") <<<"$capitalised" || true)
stale=$(grep -vxF -f <(printf '%s\n' "$capitalised") <<<"$given" || true)
if [ -n "$misnamed" ]; then
  echo "check-format: functions of ours are camelCase; these are not (nor in tools/given-names.txt):" >&2
  printf '  %s\n' $misnamed >&2
  exit 1
fi
if [ -n "$stale" ]; then
  echo "check-format: tools/given-names.txt keeps names no function has any more:" >&2
  printf '  %s\n' $stale >&2
  exit 1
fi
# A function nothing calls is used where it was meant to be, or goes.
uncalled=$(perl tools/function-names.pl --uncalled "${sources[@]}")
if [ -n "$uncalled" ]; then
  echo "check-format: functions of ours that nothing calls (use them or remove them):" >&2
  sed 's/^/  /' <<<"$uncalled" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files in the house style, functions named by the rule and called"
