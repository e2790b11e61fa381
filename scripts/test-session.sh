#!/usr/bin/env bash
# Runs a command inside a private desktop session of its own: a fresh HOME, a private D-Bus
# session bus with an unlocked gnome-keyring as the Secret Service, and an Xvfb display. Tests
# never touch the developer's keyring, profile or screen.
set -euo pipefail

if [[ -z "${NIMO_TEST_SESSION:-}" ]]; then
  export NIMO_TEST_SESSION=1
  session_dir=$(mktemp -d /tmp/nimo-session.XXXXXX)
  export HOME="$session_dir/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
  export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$session_dir/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export NO_AT_BRIDGE=1 GTK_A11Y=none
  unset DISPLAY WAYLAND_DISPLAY
  status=0
  dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" "$0" "$@" || status=$?
  rm -rf "$session_dir"
  exit "$status"
fi

# Inside the bus and the display: a password creates and unlocks the login keyring (an empty
# one creates no keyring at all, and every store then waits for a prompt that cannot show). The
# keyring lives in the session's throwaway HOME, so the password protects nothing real.
eval "$(printf 'nimo-test-session' | gnome-keyring-daemon --unlock --components=secrets)" >/dev/null
eval "$(gnome-keyring-daemon --start --components=secrets)" >/dev/null
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
"$@"
