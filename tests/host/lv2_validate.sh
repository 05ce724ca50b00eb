#!/usr/bin/env bash
# Checks the built LV2 bundle's description against the installed LV2 specifications with
# lv2_validate (Debian packages lv2-dev and sordi). Exit 77 (skipped) where it is missing.
# Usage: lv2_validate.sh LV2_BUNDLE
set -uo pipefail

if ! command -v lv2_validate >/dev/null || ! command -v sord_validate >/dev/null; then
    echo "lv2_validate or sord_validate is not installed (Debian packages lv2-dev, sordi): skipped"
    exit 77
fi

lv2_validate "$1"/*.ttl 2>&1 | grep -v '^Skipping file '
exit "${PIPESTATUS[0]}"
