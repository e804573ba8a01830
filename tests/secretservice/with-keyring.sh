#!/bin/sh
# Runs a command with a fresh, unlocked GNOME Keyring on the session bus that
# dbus-run-session made, in a throw-away home folder.
set -eu
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf 'quillbrook-test' | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
QB_SECRET_SERVICE_DATA="$home/quillbrook" "$@"
