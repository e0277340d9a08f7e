# Sourced by the cross-build and cross-test scripts: turns their one argument into `targets`.
usage() { echo "usage: $0 win64|win32|linux32|all" >&2; exit 2; }
(($# == 1)) || usage
case $1 in
  win64|win32|linux32) targets=("$1") ;;
  all) targets=(win64 win32 linux32) ;;
  *) usage ;;
esac
