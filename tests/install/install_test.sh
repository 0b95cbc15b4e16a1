#!/usr/bin/env bash
# cmake --install into a fresh prefix: the desktop entry passes desktop-file-validate, the
# application icon shows the icon sheet's box icon in every size, every manual page renders
# without a warning and names the licence, and the installed modeller finds its data.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

# ---- The desktop entry -------------------------------------------------------------------------
entry=$prefix/share/applications/vek.desktop
if [[ ! -f $entry ]]; then
  fail "no desktop entry"
else
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  [[ -z $report ]] || fail "desktop-file-validate says: $report"
  for line in "Type=Application" "Exec=vek" "Icon=vek" "Terminal=false" \
    "Categories=Graphics;3DGraphics;"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
  done
  grep -q "MIT" "$entry" || fail "the desktop entry does not name the licence"
fi
metainfo=$prefix/share/metainfo/org.example.vek.metainfo.xml
grep -q "<project_license>MIT" "$metainfo" || fail "the metadata does not name the licence"
grep -q "<launchable type=\"desktop-id\">vek.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not name the desktop entry"
if command -v appstreamcli >/dev/null; then
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
fi

# ---- The application icon: icon 5 of the sheet, drawing white on black -------------------------
# The sheet's rows of icon 5 as a plain PBM body (1 black, 0 white), read from the text picture.
expected=$(awk '/^icon 5:/ { on = 1; next } on && n < 32 { gsub(/\./, "1 "); gsub(/#/, "0 ");
  sub(/ $/, ""); print; n++ }' "$source/assets/icons/icons3.txt")
[[ $(wc -l <<<"$expected") -eq 32 ]] || fail "icon 5 not found in the sheet"
for size in 32 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/vek.png
  if [[ ! -f $icon ]]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  [[ $(identify -format "%m %w %h" "$icon") == "PNG $size $size" ]] ||
    fail "the ${size}x${size} icon is $(identify -format "%m %w %h" "$icon")"
  seen=$(convert "$icon" -sample 32x32 -threshold 50% -compress none pbm:- |
    tr -s ' \n' '\n\n' | grep -E '^[01]$' | paste -sd' ' | fold -w 64 | sed 's/ $//')
  [[ $seen == "$expected" ]] || fail "the ${size}x${size} icon is not the sheet's box icon"
done

# ---- The manual pages --------------------------------------------------------------------------
for page in "$source"/docs/man/*.1; do
  name=$(basename "$page")
  installed=$prefix/share/man/man1/$name
  if [[ ! -f $installed ]]; then
    fail "$name is not installed"
    continue
  fi
  warnings=$(MANWIDTH=80 man --warnings -l "$installed" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$name: $warnings"
  text=$(MANWIDTH=200 man -l "$installed" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT FILES "EXIT STATUS" LICENSE; do
    grep -qx "$section" <<<"$text" || fail "$name has no $section section"
  done
  grep -q "MIT" <<<"$text" || fail "$name does not name the licence"
done
for name in vek.1 picgrab.1 iconmake.1; do
  [[ -f $prefix/share/man/man1/$name ]] || fail "no manual page $name"
done
text=$(MANWIDTH=200 man -l "$prefix/share/man/man1/vek.1" 2>/dev/null)
grep -q "public-domain" <<<"$text" || fail "vek.1 does not name the font's licence"

# ---- The licence and the installed programs ----------------------------------------------------
[[ $(head -1 "$prefix/share/doc/vek/LICENSE" 2>/dev/null) == "MIT License" ]] ||
  fail "LICENSE is not installed"
[[ -f $prefix/share/doc/vek/assets.md ]] || fail "the assets' licences are not installed"
grep -q "SIL OPEN FONT LICENSE" "$prefix/share/doc/vek/text-font-OFL.txt" 2>/dev/null ||
  fail "the text font's licence is not installed"
work=$prefix/work
mkdir -p "$work"
printf 'wait 100\ntype x\n' >"$work/session.txt"
(cd "$work" && echo DEMO | env -u VEK_LOG VEK_VIDEO=headless VEK_SCRIPT=session.txt \
  "$prefix/bin/vek" >out.txt 2>err.txt)
code=$?
[[ $code -eq 0 ]] || fail "the installed vek ended with $code: $(cat "$work/err.txt")"
for program in vek picgrab iconmake; do
  [[ -x $prefix/bin/$program ]] || fail "$program is not installed"
done

if [[ $failures -ne 0 ]]; then
  echo "$failures failures"
  exit 1
fi
echo "installed layout ok"
