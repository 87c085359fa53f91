#!/usr/bin/env bash
# Runs a command in a network namespace of its own, so that a test decides whether the machine is
# online, whatever the machine it runs on:
#   offline  only the loopback is up: the connection probe finds no active interface;
#   online   besides the loopback, a veth pair whose two ends both stay inside the namespace and a
#            default route over it: the probe finds an active interface with a default route,
#            while nothing can leave the machine.
# Web pages for such tests come from servers on the loopback. A new network namespace hides the
# abstract sockets of the X server and D-Bus outside it, so the command starts its own X server
# (xvfb-run) inside. Needs root, or unprivileged user namespaces.
set -euo pipefail

if [ "${1:-}" = --inside ]; then
    mode=$2
    shift 2
    ip link set lo up
    if [ "$mode" = online ]; then
        ip link add velnor0 type veth peer name velnor1
        ip addr add 10.213.0.1/24 dev velnor0
        ip link set velnor0 up
        ip link set velnor1 up
        ip route add default via 10.213.0.2 dev velnor0
    fi
    exec "$@"
fi

mode=${1:?usage: netns-run.sh online|offline command...}
shift
case $mode in online | offline) ;; *) echo "netns-run.sh: mod necunoscut: $mode" >&2; exit 2 ;; esac
if [ "$(id -u)" -eq 0 ]; then
    exec unshare --net "$0" --inside "$mode" "$@"
fi
exec unshare --map-root-user --net "$0" --inside "$mode" "$@"
