#!/usr/bin/env bash
# Installs the game into a temporary prefix, checks the desktop integration files,
# starts the installed binary from an unrelated folder, and builds the Debian package.
# usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh test installs it)"
done

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
app=org.mindgym.MindGym
for f in bin/mindgym share/mindgym/fonts/DejaVuSans.ttf share/mindgym/sprites/bg_home.svg \
         share/mindgym/sounds/tap.wav share/mindgym/sounds/tick.wav \
         share/applications/$app.desktop share/icons/hicolor/scalable/apps/$app.svg \
         share/metainfo/$app.metainfo.xml; do
  [ -f "$prefix/$f" ] || fail "install left out $f"
done
# The sound comes from a module the binary loads from the library folder.
compgen -G "$prefix/lib*/mindgym/libmindgym_audio.so" >/dev/null || fail "install left out the audio module"
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/as.txt" 2>&1 ||
  { cat "$work/as.txt" >&2; fail "metainfo invalid"; }

# The installed binary, started elsewhere, must use the installed art.
mkdir "$work/elsewhere" "$work/data"
printf 'wait 6\ndump\nscreenshot home.png\n' >"$work/elsewhere/script.txt"
(cd "$work/elsewhere" && env -u MINDGYM_ASSETS "$prefix/bin/mindgym" --headless --seed 1 \
   --script script.txt --data-dir "$work/data" >dump.json) || fail "installed binary failed"
grep -q '"scene":"HomeScene"' "$work/elsewhere/dump.json" || fail "home screen did not come up"
[ -s "$work/elsewhere/home.png" ] || fail "no screenshot"
grep -q "assets from $prefix/share/mindgym" "$work/data/mindgym.log" ||
  { grep "assets from" "$work/data/mindgym.log" >&2; fail "installed binary used other assets"; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.txt" 2>&1 ||
  { cat "$work/cpack.txt" >&2; fail "cpack failed"; }
deb=$(ls "$work"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
# SDL2_image's SVG loader is linked in; screenshots are written with libpng.
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libbox2d libc6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/mindgym ./usr/share/mindgym/fonts/DejaVuSans.ttf ./usr/share/mindgym/sounds/win.wav \
         ./usr/share/applications/$app.desktop ./usr/share/icons/hicolor/scalable/apps/$app.svg \
         ./usr/share/metainfo/$app.metainfo.xml; do
  grep -q " $f\$" <<<"$files" || fail "package lacks $f"
done
grep -q "/mindgym/libmindgym_audio.so\$" <<<"$files" || fail "package lacks the audio module"
echo "install test passed: $(basename "$deb")"
