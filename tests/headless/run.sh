#!/bin/bash
# Runs a command inside a private headless desktop: its own X display, PulseAudio server
# (with a null sink named "testsink"), D-Bus session and home folders. Everything is torn
# down afterwards, also on failure or interrupt. Exits with the command's exit code, or 125
# when the environment cannot be set up.
#
#   tests/headless/run.sh build/tests/zvr_ui_tests --gtest_filter='Sound*'
#
# ZVR_HEADLESS_KEEP=1 keeps the temp folder (server logs, temp files) for inspection.

# shellcheck disable=SC2317  # the functions below run from traps
set -u

readonly kStartTimeout=15  # seconds for each service to come up
readonly kStopTimeout=5    # seconds for each process to end before it is killed

log() { echo "headless: $*" >&2; }
die() {
  log "error: $*"
  exit 125
}

if [ $# -lt 1 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi
command -v "$1" >/dev/null || die "command not found: $1"
for tool in Xvfb xauth pulseaudio pactl; do
  command -v "$tool" >/dev/null || die "'$tool' not found (apt-get install xvfb xauth pulseaudio pulseaudio-utils)"
done

root=""
xvfb_pid=""
pulse_pid=""
cmd_pid=""

# Sends TERM to a process (or a process group with a negative id) and waits for it to end,
# then KILLs it.
stop_process() {
  local target=$1 pid=${1#-} i
  kill -TERM -- "$target" 2>/dev/null || return 0
  for ((i = 0; i < kStopTimeout * 10; i++)); do
    kill -0 -- "$target" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 -- "$target" 2>/dev/null && kill -KILL -- "$target" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

cleanup() {
  trap '' INT TERM HUP
  # The whole process group: a test may leave children behind (e.g. a busy web process).
  [ -n "$cmd_pid" ] && stop_process "-$cmd_pid"
  [ -n "$pulse_pid" ] && stop_process "$pulse_pid"
  [ -n "$xvfb_pid" ] && stop_process "$xvfb_pid"
  if [ -n "$root" ] && [ -d "$root" ]; then
    # A test may have mounted something (e.g. a tiny tmpfs) and died before unmounting it.
    local mnt
    while read -r mnt; do
      umount -l "$mnt" 2>/dev/null
    done < <(awk -v p="$root/" 'index($2, p) == 1 { print $2 }' /proc/self/mounts | sort -r)
    if [ "${ZVR_HEADLESS_KEEP:-0}" = 1 ]; then
      log "kept $root"
    else
      rm -rf --one-file-system -- "$root"
    fi
  fi
}
trap cleanup EXIT
on_signal() {
  local sig=$1 code=$2
  # The command runs in its own process group, so pass the signal on.
  [ -n "$cmd_pid" ] && kill "-$sig" -- "-$cmd_pid" 2>/dev/null
  exit "$code"
}
trap 'on_signal INT 130' INT
trap 'on_signal TERM 143' TERM
trap 'on_signal HUP 129' HUP

root=$(mktemp -d -t zvr-headless.XXXXXX) || die "cannot create a temp folder"
mkdir -m 0700 "$root/run" "$root/home" "$root/config" "$root/data" "$root/cache" "$root/state" \
  "$root/tmp" || die "cannot create folders in $root"

# Nothing may reach the real user's files, display, sound server or session bus.
unset WAYLAND_DISPLAY PULSE_SERVER PULSE_COOKIE PULSE_SINK DBUS_SESSION_BUS_ADDRESS \
  SESSION_MANAGER XDG_SESSION_ID DESKTOP_STARTUP_ID
export HOME="$root/home"
export XDG_RUNTIME_DIR="$root/run"
export XDG_CONFIG_HOME="$root/config"
export XDG_DATA_HOME="$root/data"
export XDG_CACHE_HOME="$root/cache"
export XDG_STATE_HOME="$root/state"
export TMPDIR="$root/tmp"
export XAUTHORITY="$root/Xauthority"
export XDG_SESSION_TYPE=x11
export GDK_BACKEND=x11
export NO_AT_BRIDGE=1

# --- X display ---
# The server accepts any cookie listed in its -auth file whatever display it names; the
# client entry for the real display number is added once the server has reported it.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
[ ${#cookie} -eq 32 ] || die "cannot read /dev/urandom"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie" 2>/dev/null || die "xauth cannot write $XAUTHORITY"

set -m  # own process group: a Ctrl-C on the terminal must not stop it before the command
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -auth "$XAUTHORITY" \
  3>"$root/displayfd" </dev/null >"$root/xvfb.log" 2>&1 &
xvfb_pid=$!
set +m

display=""
for ((i = 0; i < kStartTimeout * 10; i++)); do
  if [ -s "$root/displayfd" ]; then
    read -r display <"$root/displayfd"
    [[ "$display" =~ ^[0-9]+$ ]] && break
    display=""
  fi
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$display" ]; then
  tail -n 20 "$root/xvfb.log" >&2
  die "Xvfb did not start within ${kStartTimeout}s"
fi
export DISPLAY=":$display"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie" 2>/dev/null || die "xauth cannot write $XAUTHORITY"

# --- Sound server ---
set -m
# No CPU limiter: on a machine kept busy by other jobs it may end the server mid-run.
pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no --no-cpu-limit \
  --log-target=stderr \
  --load="module-null-sink sink_name=testsink" --load=module-native-protocol-unix \
  </dev/null >"$root/pulseaudio.log" 2>&1 &
pulse_pid=$!
set +m

pulse_ready=0
for ((i = 0; i < kStartTimeout * 10; i++)); do
  if timeout 5 pactl info >/dev/null 2>&1; then
    pulse_ready=1
    break
  fi
  kill -0 "$pulse_pid" 2>/dev/null || break
  sleep 0.1
done
if [ "$pulse_ready" != 1 ]; then
  tail -n 20 "$root/pulseaudio.log" >&2
  die "PulseAudio did not answer within ${kStartTimeout}s"
fi
timeout 5 pactl set-default-sink testsink || die "cannot make testsink the default sink"

# --- The command ---
if command -v dbus-run-session >/dev/null; then
  runner=(dbus-run-session --)
else
  # No session bus at all rather than the real one.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$root/no-session-bus"
  runner=()
fi

if [ -t 0 ]; then
  # Interactive (a debugger, say): the command keeps the terminal and gets its Ctrl-C.
  "${runner[@]}" "$@"
  exit $?
fi
# Its own process group, so that everything it leaves behind can be stopped.
set -m
"${runner[@]}" "$@" <&0 &
cmd_pid=$!
set +m
wait "$cmd_pid"
status=$?
# wait returns early (above 128) when a trapped signal arrives; the trap then exits.
exit "$status"
