#!/usr/bin/env bash
# Fails when an include of the tree runs against the table "Who may include whom" of
# docs/architecture.md, the one place the order is written (scripts/check-layers.py reads it).
# Run from anywhere; prints each include that runs against the order. check-layers.sh [TREE]
set -euo pipefail
exec python3 "$(dirname "$0")/check-layers.py" "$@"
