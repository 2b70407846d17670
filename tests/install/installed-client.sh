#!/usr/bin/env bash
# The client as a player installs it: `cmake --install` into a fresh prefix, then the installed
# program started from a folder of its own, with no option naming where its data is.
#   installed-client.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$(cd "$1" && pwd -P)"
source_as_built="$2"  # as the build names it, in the client's defaults
src="$(cd "$2" && pwd -P)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A run as a person starts it: from an unrelated folder, home and data folder of the test's own.
run() {
  local name="$1"
  shift
  mkdir -p "$work/$name/cwd"
  (cd "$work/$name/cwd" &&
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/$name/home" XDG_DATA_HOME="$work/$name/xdg" \
      SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$@") >"$work/$name/out" 2>&1
  echo $? >"$work/$name/rc"
}
rc() { cat "$work/$1/rc"; }
# The start-up, then the logo's end handing over to the login scene, in this order (the
# runs it reads log their tracing too, where these lines are).
reaches_login() {
  local out="$work/$1/out" at=0 line n
  for line in "finish ot set file path" "finish create global handler" "clear start" "clear end"; do
    n="$(grep -n -F -m1 "$line" "$out" | cut -d: -f1)"
    if [ -z "$n" ] || [ "$n" -le "$at" ]; then
      fail "$1: \"$line\" missing or out of order"
      return
    fi
    at="$n"
  done
  if grep -q "Script error" "$out"; then fail "$1: a script error"; fi
}
show() { sed 's/^/    /' "$work/$1/out" | head -40; }

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAILED: cmake --install"
  exit 1
fi

# Only the game's programs and their data: no test, fuzz target, benchmark or stand-in server.
[ -x "$prefix/bin/kq-client" ] || fail "no bin/kq-client"
for f in "$prefix"/bin/*; do
  case "$(basename "$f")" in
    kq-client | kq-battle) ;;
    *) fail "bin/$(basename "$f") installed" ;;
  esac
done
stray="$(cd "$prefix" && find . -mindepth 1 ! -path ./bin ! -path './bin/*' ! -path ./share ! -path ./share/kq-client \
  ! -path './share/kq-client/*' | head -5)"
[ -z "$stray" ] && stray="$(find "$prefix" \( -name 'test_*' -o -name 'fuzz_*' -o -name 'bench*' -o -name 'tests' \
  -o -name 'kq-server' \) | head -5)"
[ -z "$stray" ] || fail "outside the programs and their data: $stray"

data="$prefix/share/kq-client"
help="$("$prefix/bin/kq-client" --help)"
grep -q -F "(default: $data)" <<<"$help" || fail "--help does not name $data as the default root: $help"
"$build/kq-client" --help | grep -q -F "(default: $source_as_built)" ||
  fail "the build folder's client does not default to $source_as_built"

# Without its data it stops with a clear error rather than reading the sources it came from;
# --root still chooses the root.
mv "$data" "$work/data-aside"
run nodata "$prefix/bin/kq-client" --headless --frames 100
[ "$(rc nodata)" = 2 ] || { fail "without its data the installed client exited $(rc nodata), not 2"; show nodata; }
run rooted "$prefix/bin/kq-client" --headless --frames 100 --log-debug --root "$work/data-aside"
[ "$(rc rooted)" = 0 ] || { fail "with --root the installed client exited $(rc rooted)"; show rooted; }
reaches_login rooted
mv "$work/data-aside" "$data"

# Nothing is written under the prefix: its listing, sizes and times before and after the runs.
listing() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
listing >"$work/before"

run installed "$prefix/bin/kq-client" --headless --frames 100 --log-debug
[ "$(rc installed)" = 0 ] || { fail "the installed client exited $(rc installed)"; show installed; }
reaches_login installed
[ -f "$work/installed/xdg/kq-client/config.sqlite" ] || fail "the settings are not in \$XDG_DATA_HOME/kq-client"
[ -z "$(ls -A "$work/installed/cwd")" ] || fail "the client wrote into the folder it was started from"

# It does what the client of the build folder does, so none of the data it reads is missing.
# Only the memory figures of the purge and the roots' own paths may differ.
run built "$build/kq-client" --headless --frames 100 --log-debug
mask() { sed -e 's/^\(clear \(start\|end\)\) [0-9]*$/\1/' -e "s#$data#ROOT#g" -e "s#$source_as_built#ROOT#g" -e "s#$src#ROOT#g" "$work/$1/out"; }
if ! diff <(mask built) <(mask installed) >"$work/diff"; then
  fail "the installed client's output differs from the build folder's:"
  head -20 "$work/diff"
fi


# The source tree and the build folder out of reach, where the system lets a test hide them
# (a private mount namespace); the sanitizers' suppressions are read from a copy.
mkdir "$work/probe"
if unshare -rm sh -c "mount -t tmpfs none '$work/probe'" 2>/dev/null; then
  hide="mount -t tmpfs none '$src'"
  case "$(cd "$build" && pwd -P)/" in
    "$src"/*) ;;
    *) hide="$hide && mount -t tmpfs none '$(cd "$build" && pwd -P)'" ;;
  esac
  lsan="${LSAN_OPTIONS:-}"
  if [[ "$lsan" =~ suppressions=([^:]*) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
    cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
    lsan="${lsan/${BASH_REMATCH[1]}/$work/lsan.supp}"
  fi
  run hidden env LSAN_OPTIONS="$lsan" unshare -rm sh -c "$hide && test ! -e '$src/config' && exec '$prefix/bin/kq-client' --headless --frames 100 --log-debug"
  [ "$(rc hidden)" = 0 ] || { fail "with the sources out of reach the installed client exited $(rc hidden)"; show hidden; }
  reaches_login hidden
else
  echo "note: no private mount namespace here; the sources stayed in reach (the run without its data shows they are not read)"
fi

listing >"$work/after"
diff "$work/before" "$work/after" >/dev/null || fail "the runs changed the prefix: $(diff "$work/before" "$work/after" | head -5)"

# The stand-in server is a component of its own, installed when asked for.
if [ -x "$build/kq-server" ]; then
  if cmake --install "$build" --prefix "$work/server" --component server >"$work/server.log" 2>&1; then
    [ -x "$work/server/bin/kq-server" ] || fail "the server component has no bin/kq-server"
    [ ! -e "$work/server/bin/kq-client" ] || fail "the server component installs the client"
  else
    fail "cmake --install --component server: $(cat "$work/server.log")"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed client: all checks passed"
