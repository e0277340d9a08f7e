# Sourced by the setup scripts: apt_get runs apt-get and waits for another package manager (an
# unattended upgrade at boot, a second build) to let go of its locks instead of failing at once.
# QV_APT_LOCK_WAIT sets the longest wait in seconds (default 300).
apt_lock_wait=${QV_APT_LOCK_WAIT:-300}

apt_get() {
  local deadline=$((SECONDS + apt_lock_wait)) log held told=0
  log=$(mktemp)
  # apt waits by itself for dpkg's lock only (repeating its notice every second into a pipe, hence
  # the filter); the package lists' and the downloads' locks it refuses at once, so a refusal
  # naming a lock is tried again until the deadline.
  until apt-get -o DPkg::Lock::Timeout=$((deadline - SECONDS)) "$@" 2>&1 \
        | awk '$0 != last { print; fflush() } { last = $0 }' | tee "$log"; do
    held=$(grep -m1 'Could not get lock' "$log" || true)
    if [[ -z $held ]] || ((SECONDS + 5 >= deadline)); then
      [[ -z $held ]] || echo "The package manager is still busy after $apt_lock_wait s; run this again once it has finished." >&2
      rm -f "$log"
      return 1
    fi
    if ((! told)); then
      echo "Waiting up to $apt_lock_wait s for another package manager to finish: ${held#E: }" >&2
      told=1
    fi
    sleep 5
  done
  rm -f "$log"
}
