#!/usr/bin/env bash
# Installs every build and test dependency from Debian packages. Idempotent; run as root.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git ca-certificates
  clang llvm libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcups2-dev libssl-dev openssl libxml2-dev libplist-dev libplist-utils
  libcurl4-openssl-dev libfontconfig-dev libfreetype-dev libjpeg-dev libpng-dev
  libgtk-3-dev nlohmann-json3-dev libmicrohttpd-dev
  xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core
  # The Watermarks pane's system fonts: TrueType ones to list (DejaVu Sans is also a sample printer
  # font), and Type 1 and OpenType CFF ones it leaves out; its tests copy fonts from these.
  fonts-liberation2 fonts-urw-base35
  cups-ppdc cups-client cups
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
