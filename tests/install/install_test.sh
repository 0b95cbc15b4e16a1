#!/usr/bin/env bash
# cmake --install into a fresh prefix (or a tree installed already, such as the unpacked Debian
# package): the desktop entry passes desktop-file-validate, the file types build into a MIME
# database that types models and view images apart, the thumbnailer draws, the application icon
# shows the icon sheet's box icon in every size, every manual page renders without a warning and
# names the licence, and the installed modeller finds its data.
#   install_test.sh BUILD_DIR SOURCE_DIR
#   install_test.sh --installed PREFIX SOURCE_DIR
set -uo pipefail
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
if [[ $1 == --installed ]]; then
  prefix=$2
  source=$3
else
  build=$1
  source=$2
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' EXIT
  cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
fi
# An installed file, or the same compressed as a package compresses manual pages and documents.
installed() {
  if [[ -f $1 ]]; then echo "$1"; elif [[ -f $1.gz ]]; then echo "$1.gz"; fi
}
text_of() {
  local file
  file=$(installed "$1")
  [[ -n $file ]] && zcat -f "$file"
}

# ---- The desktop entry -------------------------------------------------------------------------
entry=$prefix/share/applications/vek.desktop
if [[ ! -f $entry ]]; then
  fail "no desktop entry"
else
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  [[ -z $report ]] || fail "desktop-file-validate says: $report"
  for line in "Type=Application" "Exec=vek %f" "Icon=vek" "Terminal=false" \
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

# ---- The file types -----------------------------------------------------------------------------
# The MIME package is built into a database as the desktop's trigger builds it; the desktop's own
# lookup (GIO, through xdg-mime) then types a model, a view image and an export, and names vek
# as what opens a model.
grep -qxF "MimeType=application/x-vek-model;" "$entry" || fail "the desktop entry opens no model"
mime=$prefix/share/mime/packages/vek.xml
if [[ ! -f $mime ]]; then
  fail "no MIME package"
else
  report=$(xmllint --noout "$mime" 2>&1) || fail "xmllint: $report"
  data=$(mktemp -d)
  cp -r "$prefix/share/mime" "$prefix/share/applications" "$data/"
  report=$(XDG_DATA_DIRS="$data" update-mime-database "$data/mime" 2>&1) ||
    fail "update-mime-database: $report"
  [[ -z $report ]] || fail "update-mime-database says: $report"
  update-desktop-database "$data/applications" || fail "update-desktop-database"
  # A model, a model that happens to be 11,282 bytes, a view image and an export.
  printf '\x03\x00\x00\x00\x63\x63\x63\x0a\x14\x1e\x01\x01\x02\x03\x28' >"$data/box.gis"
  { cat "$data/box.gis"; head -c 11267 /dev/zero; } >"$data/large.gis"
  for ((i = 0; i < 256; i++)); do
    grey=$(printf '\\x%02x' $((i / 4)))
    printf "$grey$grey$grey\r\n"
  done >"$data/front.gis"
  head -c 10000 /dev/zero | tr '\0' '\7' >>"$data/front.gis"
  printf '\r\n' >>"$data/front.gis"
  [[ $(stat -c %s "$data/front.gis") -eq 11282 ]] || fail "the test's view image is not 11,282 bytes"
  printf '# Image Created by VEK\r\nModelBegin\r\nModelEnd\r\n' >"$data/box.rwx"
  if command -v xdg-mime >/dev/null && command -v gio >/dev/null; then
    query() {
      XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$data:/usr/share" XDG_DATA_HOME="$data/home" \
        XDG_CONFIG_HOME="$data/home" xdg-mime query "$@" 2>/dev/null
    }
    for pair in box.gis:application/x-vek-model large.gis:application/x-vek-model \
      front.gis:application/x-vek-view-image box.rwx:model/vnd.rwx; do
      seen=$(query filetype "$data/${pair%%:*}")
      [[ $seen == "${pair#*:}" ]] || fail "${pair%%:*} is typed $seen, not ${pair#*:}"
    done
    seen=$(query default application/x-vek-model)
    [[ $seen == vek.desktop ]] || fail "a model opens with '$seen', not vek.desktop"
    seen=$(query default application/x-vek-view-image)
    [[ -z $seen ]] || fail "a view image opens with $seen"
  else
    echo "note: no xdg-mime or gio here; the file types were only built, not looked up"
  fi
  rm -rf "$data"
fi

# ---- The thumbnailer --------------------------------------------------------------------------
thumbnailer=$prefix/share/thumbnailers/vek.thumbnailer
if [[ ! -f $thumbnailer ]]; then
  fail "no thumbnailer entry"
else
  for line in "[Thumbnailer Entry]" "TryExec=vek-thumbnailer" "Exec=vek-thumbnailer -s %s %i %o" \
    "MimeType=application/x-vek-model;"; do
    grep -qxF "$line" "$thumbnailer" || fail "the thumbnailer entry lacks $line"
  done
  # As a file manager runs it: the sample model as a 128-pixel PNG.
  picture=$prefix/sample.png
  "$prefix/bin/vek-thumbnailer" -s 128 "$prefix/share/vek/vek.gis" "$picture" ||
    fail "the installed thumbnailer failed"
  [[ $(identify -format "%m %w %h" "$picture" 2>/dev/null) == "PNG 128 128" ]] ||
    fail "the installed thumbnailer wrote no 128-pixel PNG"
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
  cmp -s "$icon" "$prefix/share/icons/hicolor/${size}x${size}/mimetypes/application-x-vek-model.png" ||
    fail "the ${size}x${size} icon does not stand for model files too"
done

# ---- The manual pages --------------------------------------------------------------------------
for page in "$source"/docs/man/*.1; do
  name=$(basename "$page")
  page_file=$(installed "$prefix/share/man/man1/$name")
  if [[ -z $page_file ]]; then
    fail "$name is not installed"
    continue
  fi
  warnings=$(MANWIDTH=80 man --warnings -l "$page_file" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$name: $warnings"
  text=$(MANWIDTH=200 man -l "$page_file" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT FILES "EXIT STATUS" LICENSE; do
    grep -qx "$section" <<<"$text" || fail "$name has no $section section"
  done
  grep -q "MIT" <<<"$text" || fail "$name does not name the licence"
done
for name in vek.1 picgrab.1 iconmake.1 vekconv.1 vek-thumbnailer.1; do
  [[ -n $(installed "$prefix/share/man/man1/$name") ]] || fail "no manual page $name"
done
text=$(MANWIDTH=200 man -l "$(installed "$prefix/share/man/man1/vek.1")" 2>/dev/null)
grep -q "public-domain" <<<"$text" || fail "vek.1 does not name the font's licence"

# ---- The licence and the installed programs ----------------------------------------------------
[[ $(text_of "$prefix/share/doc/vek/LICENSE" | head -1) == "MIT License" ]] ||
  fail "LICENSE is not installed"
[[ -n $(installed "$prefix/share/doc/vek/assets.md") ]] || fail "the assets' licences are not installed"
text_of "$prefix/share/doc/vek/text-font-OFL.txt" | grep -q "SIL OPEN FONT LICENSE" ||
  fail "the text font's licence is not installed"
work=$prefix/work
mkdir -p "$work"
printf 'wait 100\ntype x\n' >"$work/session.txt"
(cd "$work" && echo DEMO | env -u VEK_LOG VEK_VIDEO=headless VEK_SCRIPT=session.txt \
  "$prefix/bin/vek" >out.txt 2>err.txt)
code=$?
[[ $code -eq 0 ]] || fail "the installed vek ended with $code: $(cat "$work/err.txt")"
for program in vek picgrab iconmake vekconv vek-thumbnailer; do
  [[ -x $prefix/bin/$program ]] || fail "$program is not installed"
done

if [[ $failures -ne 0 ]]; then
  echo "$failures failures"
  exit 1
fi
echo "installed layout ok"
