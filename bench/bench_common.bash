# What the benchmarks that run the real binary share: the window tests'
# helpers (an X server of their own, starting the game, cleaning up), except
# that a benchmark that cannot run says so and fails instead of skipping.
source "$here/../tests/program/lib/common.bash"
skip() {
    echo "cannot measure: $*"
    exit 1
}
