#!/usr/bin/env bash
# scripts/install-deps while another program holds the package manager's locks: with apt, fuser
# and dpkg-query stood in for on PATH, it says that it waits, waits while fuser sees the locks
# held and while apt refuses the update for its lock, and then installs; any other failure of
# the update ends it at once.
#   install_deps_test.sh SOURCE_DIR
set -uo pipefail
source=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Every package is missing; fuser sees the locks held for its first $HELD calls; apt-get refuses
# the update for its lock $REFUSED times, or fails otherwise when $BROKEN is set. Each call is
# logged.
cat >"$fake/dpkg-query" <<'SH'
#!/bin/sh
exit 1
SH
cat >"$fake/fuser" <<'SH'
#!/bin/sh
n=$(cat "$FAKE/fuser.count" 2>/dev/null || echo 0)
echo $((n + 1)) >"$FAKE/fuser.count"
echo "fuser" >>"$FAKE/log"
[ "$n" -lt "$HELD" ]
SH
cat >"$fake/apt-get" <<'SH'
#!/bin/sh
echo "apt-get $*" >>"$FAKE/log"
case "$*" in *update*)
  [ -n "$BROKEN" ] && { echo "E: The repository is broken" >&2; exit 100; }
  n=$(cat "$FAKE/update.count" 2>/dev/null || echo 0)
  echo $((n + 1)) >"$FAKE/update.count"
  if [ "$n" -lt "$REFUSED" ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
  fi;;
esac
exit 0
SH
cat >"$fake/sleep" <<'SH'
#!/bin/sh
echo "sleep $*" >>"$FAKE/log"
SH
# Not root: install-deps asks sudo, which here just runs the command.
cat >"$fake/sudo" <<'SH'
#!/bin/sh
exec "$@"
SH
chmod +x "$fake"/*

run() {
  rm -f "$fake/log" "$fake/fuser.count" "$fake/update.count"
  FAKE=$fake HELD=$1 REFUSED=$2 BROKEN=${3:-} PATH="$fake:$PATH" \
    bash "$source/scripts/install-deps" >"$fake/out" 2>&1
}
waiting="Another program is installing packages; waiting for it to finish (up to 15 minutes)."

# Held, then refused twice: one message, three waits and two more tries of the update, then the
# install, which waits on the lock itself.
run 2 2
code=$?
[[ $code -eq 0 ]] || fail "held locks: exit $code: $(cat "$fake/out")"
[[ $(grep -cxF "$waiting" "$fake/out") -eq 1 ]] || fail "held locks: not one waiting line: $(cat "$fake/out")"
[[ $(grep -c "^sleep" "$fake/log") -eq 4 ]] || fail "held locks: $(grep -c "^sleep" "$fake/log") waits, not 4"
[[ $(grep -c "update" "$fake/log") -eq 3 ]] || fail "held locks: not three updates"
grep -q "^apt-get -o DPkg::Lock::Timeout=900 install -y" "$fake/log" ||
  fail "held locks: no install that waits for the lock: $(cat "$fake/log")"

# Nothing held: no message, no wait.
run 0 0
code=$?
[[ $code -eq 0 ]] || fail "free locks: exit $code"
! grep -qxF "$waiting" "$fake/out" || fail "free locks: a waiting line"
! grep -q "^sleep" "$fake/log" || fail "free locks: a wait"

# Another failure of the update: at once, with apt's message, and no install.
run 0 0 broken
code=$?
[[ $code -ne 0 ]] || fail "a broken update: exit 0"
grep -q "The repository is broken" "$fake/out" || fail "a broken update: apt's message lost"
! grep -q "^sleep" "$fake/log" || fail "a broken update: a wait"
! grep -q " install " "$fake/log" || fail "a broken update: an install"

if [[ $failures -ne 0 ]]; then
  echo "$failures failures"
  exit 1
fi
echo "install-deps waits for the package manager's locks"
