# The Debian packages each command needs.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation2)
TEST_PACKAGES=(xvfb libx11-dev)
# The accessibility check: the AT-SPI bus, its Python client, and key presses.
TEST_PACKAGES+=(dbus-daemon at-spi2-core python3-pyatspi xdotool)
