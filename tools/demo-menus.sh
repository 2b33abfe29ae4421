#!/usr/bin/env bash
# Adds what the menus of a demo working folder show and that it lacks: the
# made-up help page "Help1.Htm" (Help), the made-up logo "MasterLogo.Jpg"
# (About) and the stand-in script program "ViewScr" (the foot views'
# "Script"). A file already there is never replaced, whatever its case.
#   tools/demo-menus.sh <working folder>
# The logo is painted by solvane_make_demo_logo ($SOLVANE_MAKE_DEMO_LOGO,
# else the one built in build/ by tools/run.sh).
set -euo pipefail
if [ "$#" -ne 1 ]; then
  echo "usage: $0 <working folder>" >&2
  exit 2
fi
tools="$(cd "$(dirname "$0")" && pwd)"
dest=$(cd -- "$1" && pwd)

# The program finds these names in any case, so neither does a copy here.
present() {
  [ -n "$(find "$dest" -maxdepth 1 -iname "$1" -print -quit)" ]
}

if ! present Help1.Htm; then
  cp -- "$tools/demo-home/Help1.Htm" "$dest/Help1.Htm"
  echo "$dest/Help1.Htm"
fi
if ! present ViewScr; then
  install -m 755 -- "$tools/demo-standins/ViewScr" "$dest/ViewScr"
  echo "$dest/ViewScr"
fi
if ! present MasterLogo.Jpg; then
  maker=${SOLVANE_MAKE_DEMO_LOGO:-$tools/../build/src/app/help/solvane_make_demo_logo}
  if [ -x "$maker" ]; then
    "$maker" "$dest/MasterLogo.Jpg"
    echo "$dest/MasterLogo.Jpg"
  else
    echo "demo-menus: no solvane_make_demo_logo; About shows no logo" >&2
  fi
fi
