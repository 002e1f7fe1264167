#!/usr/bin/env bash
# Installs what the build needs where it is missing (Debian packages, the
# npm packages of the viewer page), then configures build/ and builds the two
# programs there. With "prove" it also installs what only the tests use
# (headless browsers and the driver of one, for the viewer page's tests; groff,
# for the manual pages' test; MinGW-w64 and Wine, for the Windows build and its
# tests under Wine; Neovim and the VS Code extension's npm packages, for the
# language server's tests with real clients), packs the VS Code extension and
# builds everything: the tests, the benchmark and the Windows build
# (build-windows/) too.
#   bash scripts/prepara.sh [prove]
set -euo pipefail
cd "$(dirname "$0")/.."
modo=${1:-}

pacchetti=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev time libcli11-dev
           nlohmann-json3-dev librsvg2-bin libx11-dev
           # The drawing's tests: a strict XML reader.
           libxml2-utils
           # The window's tests: a virtual X server, its fonts, synthetic input, window contents.
           xvfb xfonts-base xfonts-75dpi xfonts-100dpi libxtst-dev libxcomposite-dev)
if [ "$modo" = prove ]; then
  # The viewer page's tests: browsers and fonts for their screenshots.
  pacchetti+=(chromium firefox-esr fonts-liberation groff-base)
  # The language server's test with a real client: Neovim, headless.
  pacchetti+=(neovim)
  # The Windows build and its runs under Wine: the cross compiler with POSIX
  # threads, GoogleTest's sources, Wine, and for its window's tests synthetic
  # input and screenshots.
  pacchetti+=(g++-mingw-w64-x86-64-posix googletest wine wine64 xdotool imagemagick)
fi
mancanti=()
for p in "${pacchetti[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || mancanti+=("$p")
done
# Node.js and npm fetch the charting library the viewer page embeds; a
# machine that has them from elsewhere keeps its own.
command -v npm >/dev/null 2>&1 || mancanti+=(nodejs npm)
if [ ${#mancanti[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${mancanti[@]}"
  else
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${mancanti[@]}"
  fi
fi

bash scripts/librerie_pagina.sh $modo
# The VS Code extension, its npm packages and its .vsix, which the tests of
# its grammar and package use.
if [ "$modo" = prove ]; then
  bash scripts/pacchetto_vscode.sh
fi

cartella=${BUILD_DIR:-build}
cmake -S . -B "$cartella" -G Ninja ${CMAKE_ARGS:-} >/dev/null
if [ "$modo" = prove ]; then
  cmake --build "$cartella" -j "$(nproc)"
  # The Windows build, whose tests the Linux build's tests run under Wine.
  # Not made again for a second build of the same tree (the sanitized one).
  if [ "$cartella" = build ]; then
    cmake --preset windows >/dev/null
    cmake --build --preset windows -j "$(nproc)"
  fi
else
  cmake --build "$cartella" -j "$(nproc)" --target compattatore scenario
fi
