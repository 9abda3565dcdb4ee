#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test, when they are missing.
set -euo pipefail

packages=(build-essential cmake pkg-config libgtk2.0-dev libpcre2-dev libgtest-dev libgmock-dev libbenchmark-dev
          libgmp-dev librsvg2-bin libglib2.0-dev-bin libgdk-pixbuf2.0-bin locales xvfb openbox xdotool xclip wmctrl x11-utils
          imagemagick xdg-utils procps)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run once more under a German locale (decimal comma) to prove number text ignores the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
