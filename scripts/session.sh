# A private session for anything that starts the application under test or measurement: HOME and
# every XDG folder in a temporary folder (no real profile is read or written), and Xvfb when there
# is no display. Source it, then call ozlyn_private_session; it cleans up when the shell exits.
# shellcheck shell=bash

ozlyn_private_session() {
  OZLYN_SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/ozlyn-session.XXXXXX")"
  OZLYN_XVFB_PID=""
  trap ozlyn_end_private_session EXIT
  export HOME="$OZLYN_SCRATCH/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
  export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
  export XDG_RUNTIME_DIR="$OZLYN_SCRATCH/runtime"
  export XDG_DATA_DIRS="/usr/local/share:/usr/share" XDG_CONFIG_DIRS="/etc/xdg"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  # No session bus here: keep GTK's settings in memory instead of warning about dconf.
  export GSETTINGS_BACKEND=memory

  if [ -z "${DISPLAY:-}" ]; then
    local display
    display=":$((90 + RANDOM % 400))"
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$OZLYN_SCRATCH/xvfb.log" 2>&1 &
    OZLYN_XVFB_PID=$!
    export DISPLAY="$display"
    local _
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X${display#:}" ] && return 0
      sleep 0.1
    done
    echo "Xvfb did not start on $display (see $OZLYN_SCRATCH/xvfb.log)" >&2
    return 1
  fi
}

ozlyn_end_private_session() {
  if [ -n "${OZLYN_XVFB_PID:-}" ]; then
    kill "$OZLYN_XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "${OZLYN_SCRATCH:-}" ]; then
    rm -rf "$OZLYN_SCRATCH"
  fi
}
