# The Debian packages each command needs.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation2)
TEST_PACKAGES=(xvfb libx11-dev)
BENCH_PACKAGES=(libbenchmark-dev)
