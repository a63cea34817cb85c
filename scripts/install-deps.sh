#!/usr/bin/env bash
# Installs the Debian packages the tree needs, only those dpkg reports missing.
# The lists live in scripts/packages/*.txt, one package a line, '#' starts a comment.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

wanted=$(sed -e 's/#.*//' "$here"/packages/*.txt | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for pkg in $wanted; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# tshark asks whether ordinary users may capture; answer before it is installed.
echo "wireshark-common wireshark-common/install-setuid boolean false" | $sudo debconf-set-selections
$sudo apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Node packages that tests use as protocol peers, from committed lock files.
# npm comes with some nodejs builds and conflicts with Debian's npm there: add it only when missing.
if find "$here/.." -name package-lock.json -not -path '*/node_modules/*' 2>/dev/null | grep -q . \
   && ! command -v npm >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends npm
fi
for lock in $(find "$here/.." -name package-lock.json -not -path '*/node_modules/*' 2>/dev/null); do
  dir=$(dirname "$lock")
  [ -d "$dir/node_modules" ] || (cd "$dir" && npm ci --no-audit --no-fund -q)
done
