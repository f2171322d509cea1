# The Debian packages each command needs. Where Debian 12 and 13 name a package
# differently, an entry lists the names with "|" between them, the newer first: setup.sh
# installs the first that this system's apt can install.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation2)
# The window's icon is an SVG, drawn by Qt's SVG plugins: their own package on Debian 13
# (where libqt6svg6 alone no longer brings them), part of libqt6svg6 on Debian 12.
BUILD_PACKAGES+=("qt6-svg-plugins|libqt6svg6")
# The drawing window saves SVG through Qt SVG.
BUILD_PACKAGES+=(qt6-svg-dev)
# The translations: lupdate and lrelease, and CMake's commands for them (the same names on
# Debian 12 and 13).
BUILD_PACKAGES+=(qt6-l10n-tools qt6-tools-dev)
TEST_PACKAGES=(xvfb libx11-dev)
# The sanitizer run and the fuzzing of the number reading: clang and its runtime, of the
# release's own LLVM version.
TEST_PACKAGES+=(clang libclang-rt-dev)
# The accessibility check: the AT-SPI bus, its Python client, and key presses.
TEST_PACKAGES+=(dbus-daemon at-spi2-core python3-pyatspi xdotool)
# The checks of the menu entry, the description and the Debian package (lintian: Debian's
# package checker).
TEST_PACKAGES+=(desktop-file-utils appstream dpkg-dev file lintian)
# scripts/screenshot.sh
SCREENSHOT_PACKAGES=(xvfb xdotool imagemagick xclip)
BENCH_PACKAGES=(libbenchmark-dev)
