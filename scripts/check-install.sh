#!/usr/bin/env bash
# Installs a finished build into a scratch DESTDIR and checks it as a desktop sees it: the tree,
# the desktop entry, the AppStream metadata, the MIME package, the icons and the manual page
# through their validators; the .deb from CPack; and, under a private Xvfb, the installed
# launcher started with a scratch HOME: its window, the data folder it makes there, and the
# first start's install prompt accepted, whose entries are validated too.
# Usage: scripts/check-install.sh [BUILD_DIR]   (default: build)
# Prints one line for the test summary; the validators' output goes to BUILD_DIR/check-install.log.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
log=$build/check-install.log
: >"$log"
scratch=$(mktemp -d)
xvfb=
program=
cleanup() {
	[ -n "$program" ] && kill "$program" 2>/dev/null
	[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
	rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() {
	echo "FAIL: $*" >>"$log"
	failures=$((failures + 1))
}
# Runs a step with its output in the log; a non-zero status fails it.
step() {
	local name=$1
	shift
	echo "== $name: $*" >>"$log"
	"$@" >>"$log" 2>&1 || fail "$name"
}
# The same for a validator, which also fails on any output on standard error (its warnings).
check() {
	local name=$1
	shift
	echo "== $name: $*" >>"$log"
	if ! "$@" >>"$log" 2>"$scratch/stderr"; then
		cat "$scratch/stderr" >>"$log"
		fail "$name"
	elif [ -s "$scratch/stderr" ]; then
		cat "$scratch/stderr" >>"$log"
		fail "$name (warnings)"
	fi
}
# man's own warnings about the page, without the page.
manual_warnings() {
	LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" >/dev/null
}

# {==== The installed tree ====
dest=$scratch/root
step install env DESTDIR="$dest" cmake --install "$build" --prefix /usr
expected="/usr/bin/vantorel
/usr/libexec/vantorel/vantorel
/usr/share/applications/vantorel.desktop
/usr/share/icons/hicolor/128x128/apps/vantorel.png
/usr/share/icons/hicolor/16x16/apps/vantorel.png
/usr/share/icons/hicolor/256x256/apps/vantorel.png
/usr/share/icons/hicolor/32x32/apps/vantorel.png
/usr/share/icons/hicolor/48x48/apps/vantorel.png
/usr/share/icons/hicolor/64x64/apps/vantorel.png
/usr/share/man/man6/vantorel.6.gz
/usr/share/metainfo/example.vantorel.vantorel.metainfo.xml
/usr/share/mime/packages/vantorel.xml"
installed=$(cd "$dest" && find . -type f | sed 's|^\.||' | LC_ALL=C sort)
echo "== installed files:" >>"$log"
echo "$installed" >>"$log"
[ "$installed" = "$expected" ] || fail "the installed files differ from: $expected"
[ -x "$dest/usr/bin/vantorel" ] && [ -x "$dest/usr/libexec/vantorel/vantorel" ] || fail "the commands are not executable"

check desktop-file-validate desktop-file-validate "$dest/usr/share/applications/vantorel.desktop"
check appstreamcli appstreamcli validate --no-net "$dest/usr/share/metainfo/example.vantorel.vantorel.metainfo.xml"
# update-mime-database refuses a package that breaks the schema, and builds the types from it.
cp -r "$dest/usr/share/mime" "$scratch/mime"
check update-mime-database env XDG_DATA_DIRS="$scratch" update-mime-database "$scratch/mime"
for type in save stamp; do
	[ -f "$scratch/mime/application/x-vantorel-$type.xml" ] || fail "no MIME type application/x-vantorel-$type"
done
check manual-page manual_warnings "$dest/usr/share/man/man6/vantorel.6.gz"
for png in "$dest"/usr/share/icons/hicolor/*/apps/vantorel.png; do
	size=$(basename "$(dirname "$(dirname "$png")")")
	[ "$(identify -format '%wx%h' "$png" 2>>"$log")" = "$size" ] || fail "$png is not $size"
done
# }====

# {==== The Debian package ====
step cpack cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb"
deb=$(ls "$scratch"/deb/*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
	step dpkg-deb dpkg-deb -c "$deb"
	step dpkg-deb-info dpkg-deb -I "$deb"
	packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print substr($6, 2) }' | LC_ALL=C sort)
	[ "$packaged" = "$expected" ] || fail "the package's files differ from the installed ones"
	depends=$(dpkg-deb -f "$deb" Depends)
	case $depends in
		*libsdl1.2*) ;;
		*) fail "dpkg-shlibdeps gave no SDL dependency: $depends" ;;
	esac
else
	fail "CPack made no .deb"
fi
# }====

# {==== The launcher in a window, with a scratch HOME ====
home=$scratch/home
work=$scratch/work
mkdir -p "$home" "$work"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
	[ -s "$scratch/display" ] && break
	sleep 0.1
done
display=:$(head -n 1 "$scratch/display")
# Nothing of the caller's desktop: only the scratch HOME decides where files go.
run=(env -i PATH="$PATH" HOME="$home" DISPLAY="$display")
(cd "$work" && exec "${run[@]}" "$dest/usr/bin/vantorel" >"$scratch/program.log" 2>&1) &
program=$!
window=
for _ in $(seq 600); do # generous: CI runs this beside other work
	window=$("${run[@]}" xdotool search --classname '^vantorel$' 2>/dev/null | head -n 1)
	[ -n "$window" ] && break
	kill -0 "$program" 2>/dev/null || break
	sleep 0.1
done
data=$home/.local/share/vantorel
applications=$home/.local/share/applications
if [ -z "$window" ]; then
	fail "no window of class vantorel from the installed launcher"
	cat "$scratch/program.log" >>"$log"
else
	echo "== window $window of class vantorel; data folder: $(ls -d "$data" 2>&1)" >>"$log"
	[ -d "$data" ] || fail "the launcher made no data folder under the scratch HOME"
	# The first start asks to install; Return accepts, and a second closes the message after it.
	# Without a window manager the keys go to the window under the pointer.
	"${run[@]}" xdotool mousemove --window "$window" 300 200 2>/dev/null
	for _ in $(seq 60); do
		[ -f "$applications/vantorel.desktop" ] && break
		"${run[@]}" xdotool key Return 2>/dev/null
		sleep 0.5
	done
	if [ -f "$applications/vantorel.desktop" ]; then
		sleep 1
		check registered-entries desktop-file-validate "$applications/vantorel.desktop" "$applications/vantorel-vtsave.desktop"
		grep -q "^Exec=\"$dest/usr/libexec/vantorel/vantorel\" ddir \"$data\" open %f$" "$applications/vantorel.desktop" ||
			fail "the registered entry does not name the installed program and the data folder"
	else
		fail "accepting the install prompt wrote no desktop entry"
	fi
fi
kill -TERM "$program" 2>/dev/null
wait "$program" 2>/dev/null
status=$?
program=
[ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
[ -f "$data/vantorel.pref" ] || fail "no preferences in the data folder"
[ -z "$(ls -A "$work")" ] || fail "the program wrote into the folder it was started from: $(ls -A "$work")"
# }====

if [ "$failures" -eq 0 ]; then
	echo "ok ($(echo "$expected" | wc -l) files, validators clean, $(basename "$deb"), window and data folder under a scratch HOME)"
else
	grep '^FAIL' "$log" >&2
	echo "failed: $failures (see $log)"
	exit 1
fi
