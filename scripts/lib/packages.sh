# Debian packages for the scripts, in one place. Source it, then:
#   liftconv_install_missing PACKAGE...   installs those that are not installed yet
#   liftconv_add_architecture ARCH...     enables foreign architectures (multiarch)
#   liftconv_read_package_lists           reads the lists, for a question to apt-cache first
# A PACKAGE may name an architecture and a version (libc6:armhf=2.36-9+deb12u14); only the name
# decides whether it is there. apt-get runs without questions and without recommended packages,
# through sudo when not root, waits for a dpkg lock that another apt-get holds, and reads the
# package lists once per run (exported, so ./test.sh's stages share it; again after an
# architecture is added).

liftconv_sudo=()
[ "$(id -u)" -eq 0 ] || liftconv_sudo=(sudo)

liftconv_apt_get() {
  "${liftconv_sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -qq -o DPkg::Lock::Timeout=600 "$@"
}

# True when the package (NAME or NAME:ARCH) is installed.
liftconv_installed() {
  [[ "$(dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null)" == *"install ok installed"* ]]
}

liftconv_read_package_lists() {
  [ -z "${LIFTCONV_APT_LISTS_READ:-}" ] || return 0
  liftconv_apt_get update
  export LIFTCONV_APT_LISTS_READ=1
}

liftconv_install_missing() {
  local missing=() package
  for package in "$@"; do
    liftconv_installed "${package%%=*}" || missing+=("$package")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  liftconv_read_package_lists
  liftconv_apt_get install -y --no-install-recommends "${missing[@]}"
}

liftconv_add_architecture() {
  local arch
  for arch in "$@"; do
    [ "$arch" != "$(dpkg --print-architecture)" ] || continue
    [[ $'\n'"$(dpkg --print-foreign-architectures)"$'\n' != *$'\n'"$arch"$'\n'* ]] || continue
    "${liftconv_sudo[@]}" dpkg --add-architecture "$arch"
    # Lists read before know nothing of its packages.
    unset LIFTCONV_APT_LISTS_READ
  done
}
