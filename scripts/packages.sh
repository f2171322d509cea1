# The Debian packages each command needs.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation2)
# The window's icon is an SVG, drawn by Qt's SVG plugin.
BUILD_PACKAGES+=(libqt6svg6)
# The drawing window saves SVG through Qt SVG.
BUILD_PACKAGES+=(qt6-svg-dev)
TEST_PACKAGES=(xvfb libx11-dev)
# The sanitizer run and the fuzzing of the number reading.
TEST_PACKAGES+=(clang libclang-rt-14-dev)
# The accessibility check: the AT-SPI bus, its Python client, and key presses.
TEST_PACKAGES+=(dbus-daemon at-spi2-core python3-pyatspi xdotool)
# The checks of the menu entry, the description and the Debian package.
TEST_PACKAGES+=(desktop-file-utils appstream dpkg-dev file)
# scripts/screenshot.sh
SCREENSHOT_PACKAGES=(xvfb xdotool imagemagick)
BENCH_PACKAGES=(libbenchmark-dev)
