#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Only missing packages are fetched, so a warm machine pays a few seconds.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git lld
  libgtest-dev libgmock-dev libbenchmark-dev
  # the runtimes of the address, undefined-behaviour and thread sanitizer builds
  libasan8 libubsan1 libtsan2
  # libraries the program links
  libcurl4-openssl-dev libssl-dev
  libprotobuf-dev protobuf-compiler
  libjsoncpp-dev libpcre2-dev libtinyxml-dev liblua5.3-dev libqrencode-dev zlib1g-dev libdeflate-dev
  libsqlite3-dev libfmt-dev
  portaudio19-dev libasound2-dev libjack-jackd2-dev libspeexdsp-dev libopencore-amrnb-dev
  # a sound server with a sink and a source of its own, whose volumes ALSA's mixer reaches through its plug-in:
  # the mixer tests' card on machines that have none
  pulseaudio pulseaudio-utils libasound2-plugins alsa-utils
  libcairo2-dev libpango1.0-dev libx11-dev libxtst-dev libgif-dev libstb-dev
  # the video player's media framework: its library, X output and the decoders of the usual video kinds
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-x gstreamer1.0-libav
  # the desktop's calculator, which the calculator tool opens
  galculator
  libcpp-httplib-dev libminizip-dev libasio-dev libbluetooth-dev
  # the program's own images, rendered from their drawings at build time
  librsvg2-bin
  # the display: monitors, icons of file types, the embedded browser engine
  libxrandr-dev libxcomposite-dev libxdamage-dev libxfixes-dev adwaita-icon-theme libgtk-3-dev libwebkit2gtk-4.1-dev
  # tools the program and its tests start
  gdb xvfb xauth x11-utils x11-xserver-utils openbox xcompmgr zenity aapt procps zbar-tools xdg-utils shared-mime-info desktop-file-utils libglib2.0-bin curl
  # a desktop input method that types Chinese, for the typing tests (with a UTF-8 locale's sources and the
  # X fonts it draws its own pre-edit in)
  uim-xim uim-data locales xfonts-base
  # the pack and unpack benchmarks' anchors
  zip unzip
  # text in every language the skins show
  fonts-noto-cjk fonts-tibetan-machine fonts-dejavu-core
  # the office suite (desktop build, so a slide show can run on a display) and its SDK
  libreoffice-impress libreoffice-dev libreoffice-dev-common
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  SUDO=sudo
else
  SUDO=
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
