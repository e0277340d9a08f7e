# Sourced by the test and build scripts: `phase_done NAME` prints "== NAME: N s", the seconds since
# the previous phase ended (or since sourcing), so that a CI log shows where its time went.
phase_start=$SECONDS
phase_done() { echo "== $1: $((SECONDS - phase_start)) s"; phase_start=$SECONDS; }
